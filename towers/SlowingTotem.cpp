/*
 * Slows the enemies in range by a repeating pulse, without a target or projectiles. Start sizes
 * the drawn aura once and starts the pulse, which gathers the enemies afresh each time.
 */
#include "towers/SlowingTotem.h"

#include <algorithm>

#include "enemies/EnemyBase.h"
#include "enemies/EnemyManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "towers/BuilderTowerManager.h"

namespace skerry {

void SlowingTotem::Start() {
    TowerBase::Start();
    if (!HasRow()) {
        return;
    }
    // Only the drawing keeps this value: the pulse reads Radius() anew, so a later bonus widens
    // the effect but not the aura.
    _shownRadius = Radius();
    if (ParticleSystem) {
        ParticleSystem->shape.radius = _shownRadius;
    }
    if (AuraRing) {
        AuraRing->transform().localScale = glm::vec3(_shownRadius, 1.0f, _shownRadius);
    }
    InvokeRepeating(kPulseCall, 0.0f, kTargetPeriod, [this] { UpdateRadiusEnemies(); });
}

void SlowingTotem::UpdateRadiusEnemies() {
    const EnemyManager* enemies = Enemies();
    if (enemies == nullptr) {
        return;
    }
    _radiusEnemies.clear();
    for (EnemyBase* enemy : enemies->GetRadiusEnemies(Position(), Radius())) {
        _radiusEnemies.emplace_back(*enemy);
    }
    // Goes through refs, so an enemy removed during the loop is skipped.
    for (const engine::Ref<EnemyBase>& ref : _radiusEnemies) {
        if (EnemyBase* enemy = ref.get()) {
            enemy->SlowDown(EffectDuration(), SlowSpeedPercent(), this);
        }
    }
}

}  // namespace skerry
