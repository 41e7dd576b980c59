/*
 * Burns a group of enemies continuously instead of firing projectiles. One repeating call finds
 * the target, another lists the enemies around it, and updateLogic turns the tower and damages
 * that list on each update. Losing the target empties the list and stops the flame.
 */
#include "towers/FlameTower.h"

#include <algorithm>

#include "enemies/EnemyBase.h"
#include "enemies/EnemyManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "towers/BuilderTowerManager.h"

namespace skerry {

void FlameTower::Start() {
    TowerBase::Start();
    if (!HasRow()) {
        return;
    }
    InvokeRepeating(kUpdateTargetCall, 0.0f, kTargetPeriod, [this] { UpdateTargetEnemy(); });
    InvokeRepeating(kAroundCall, 0.0f, kAroundPeriod, [this] { UpdateTargetEnemyAroundList(); });
    Burn(false);
}

void FlameTower::UpdateTargetEnemyAroundList() {
    EnemyBase* target = _targetEnemy.get();
    const EnemyManager* enemies = Enemies();
    if (target == nullptr || enemies == nullptr) {
        return;
    }
    // The circle is centred on the target, not on the tower, so listed enemies may stand outside
    // the tower's own range.
    _attackEnemiesList.clear();
    for (EnemyBase* enemy :
         enemies->GetRadiusEnemies(target->transform().position(), BulletRadius())) {
        _attackEnemiesList.emplace_back(*enemy);
    }
}

void FlameTower::Burn(bool on) {
    if (engine::ParticleSystem* flame = Flame.get()) {
        // Called on each update, so it acts only on a change and does not restart a playing flame.
        if (on && !flame->isPlaying()) {
            flame->Play();
        } else if (!on && flame->isPlaying()) {
            flame->Stop();
        }
    }
}

void FlameTower::updateLogic(float dt) {
    TowerBase::updateLogic(dt);
    EnemyBase* target = _targetEnemy.get();
    if (target == nullptr) {
        _attackEnemiesList.clear();
        Burn(false);
        return;
    }
    if (RotatePart) {
        TurnPitchAndYaw(*RotatePart, AimPoint(*target), RotateSpeed, dt);
    }
    fire();
    Burn(true);
    // A new target burns at once instead of waiting up to 0.3 s for the next repeating call.
    if (_attackEnemiesList.empty()) {
        UpdateTargetEnemyAroundList();
    }
    for (const engine::Ref<EnemyBase>& ref : _attackEnemiesList) {
        if (EnemyBase* enemy = ref.get()) {
            // Scaled by the step: 10 a second over 0.02 s takes 0.2.
            enemy->OnHit(DamageSec() * dt, this);
        }
    }
}

}  // namespace skerry
