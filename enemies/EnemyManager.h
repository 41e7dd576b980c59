#pragma once

#include "engine/core/Component.h"

namespace skerry {

// The scene-wide manager of the enemies: places each wave's enemies at the outlets.
class EnemyManager : public engine::Component {
public:
    // Places the waiting enemies of the current wave at every outlet. The map has no outlets
    // until the islands exist, so there is nothing to place yet.
    void GenerateAllWaitEnemy() {}
};

}  // namespace skerry
