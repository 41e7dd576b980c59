#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/gfx/ParticleSystem.h"
#include "towers/TowerBase.h"

namespace skerry {

// Kind 4, the flame tower: burns its target and the enemies around it, DamageSec a second.
class FlameTower : public TowerBase {
public:
    static constexpr const char* kAroundCall = "UpdateTargetEnemyAroundList";
    static constexpr float kAroundPeriod = 0.3f;

    engine::Ref<engine::GameObject> RotatePart;
    float RotateSpeed = kDefaultRotateSpeed;
    engine::Ref<engine::ParticleSystem> Flame;  // shown while it burns; may be absent

    const std::vector<engine::Ref<EnemyBase>>& Burning() const { return _attackEnemiesList; }
    void UpdateTargetEnemyAroundList();

protected:
    void Start() override;
    void updateLogic(float dt) override;

private:
    void Burn(bool on);

    std::vector<engine::Ref<EnemyBase>> _attackEnemiesList;
};

}  // namespace skerry
