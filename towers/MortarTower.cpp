/*
 * Lobs exploding shells at the point where the target is expected to be. A repeating call finds
 * the target; updateLogic leads it, turns the two barrel parts and calls fire, which signals the
 * keeper, launches the shell and plays the muzzle blast.
 */
#include "towers/MortarTower.h"

#include <algorithm>

#include "enemies/EnemyBase.h"
#include "enemies/EnemyManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "towers/BuilderTowerManager.h"
#include "towers/Bullets.h"

namespace skerry {

void MortarTower::Start() {
    TowerBase::Start();
    if (!HasRow()) {
        return;
    }
    if (ParticleSystem) {
        // Emission stays off until the first shot; fire switches it on through this pointer into
        // the component.
        ParticleSystemEmit = &ParticleSystem->emission.enabled;
        *ParticleSystemEmit = false;
    }
    InvokeRepeating(kUpdateTargetCall, 0.0f, kTargetPeriod, [this] { UpdateTargetEnemy(); });
}

void MortarTower::updateLogic(float dt) {
    TowerBase::updateLogic(dt);
    EnemyBase* target = _targetEnemy.get();
    if (target == nullptr) {
        return;
    }
    // Computed on each update, not just when firing, because the barrel follows the led point
    // rather than the enemy.
    const Lead lead = LeadTarget(*target);
    if (RotatePart_H && RotatePart_V) {
        TurnSplit(*RotatePart_H, *RotatePart_V, *RotatePart_H, lead.point, RotateSpeed, dt);
    }
    if (_canFire) {
        // With no target, at the path end, the shell reserves nothing but still explodes there.
        fire(lead.pathEnd ? nullptr : target, lead.distance, lead.time, lead.point);
    }
}

void MortarTower::fire(EnemyBase* enemy, float distance, float bulletMoveTotalTime,
                       const glm::vec3& hitPosition) {
    TowerBase::fire();
    if (BuilderTowerManager* keeper = Keeper()) {
        keeper->OnMortarShot.Invoke();
    }
    if (const PrefabDatabase* prefabs = Prefabs()) {
        if (auto* shell = MakeBullet<Bullet_Tower_Mortar>(prefabs->Bullet_Tower_Mortar)) {
            shell->SetAttackTarget(enemy, bulletMoveTotalTime, hitPosition, ArcHeight(distance),
                                   Damage(), BulletRadius());
        }
    }
    if (ParticleSystemEmit != nullptr) {
        *ParticleSystemEmit = true;
        ParticleSystem->Play();
    }
}

}  // namespace skerry
