#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/gfx/ParticleSystem.h"
#include "towers/TowerBase.h"

namespace skerry {

// Kind 7, the slowing totem: every 0.1 s it slows every enemy within its range.
class SlowingTotem : public TowerBase {
public:
    static constexpr const char* kPulseCall = "UpdateRadiusEnemies";

    engine::Ref<engine::ParticleSystem> ParticleSystem;  // the aura
    // The aura drawn on the ground, scaled to the radius at activation; may be absent.
    engine::Ref<engine::GameObject> AuraRing;

    void UpdateRadiusEnemies();
    float ShownRadius() const { return _shownRadius; }

protected:
    void Start() override;

private:
    std::vector<engine::Ref<EnemyBase>> _radiusEnemies;
    float _shownRadius = 0.0f;
};

}  // namespace skerry
