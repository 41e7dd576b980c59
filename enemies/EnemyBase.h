#pragma once

#include "config/GameConfigData.h"
#include "engine/core/Component.h"

namespace skerry {

enum class EnemyState : int {
    Idle = 0,
    Wait = 1,        // placed beyond an outlet, waiting for the wave to start
    WaitMoving = 2,  // walking to the outlet's door
    Moving = 3,      // walking the path to the home
    Dead = 4,        // killed; paid and removed at the next fixed step
    WaitGod = 5,     // finished; waiting to be removed
    KnockDoor = 6,   // reached the end of the path; damages the home at the next fixed step
};

// One enemy of a wave. Holds its type row, shared and read only.
class EnemyBase : public engine::Component {
public:
    void init(const GameConfigDataEntity_Enemy* row) {
        _configData = row;
        _state = EnemyState::Wait;
    }

    const GameConfigDataEntity_Enemy* ConfigData() const { return _configData; }
    EnemyState State() const { return _state; }

private:
    const GameConfigDataEntity_Enemy* _configData = nullptr;
    EnemyState _state = EnemyState::Idle;
};

}  // namespace skerry
