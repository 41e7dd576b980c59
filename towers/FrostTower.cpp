/*
 * Shoots ice balls and spreads the slowing over many enemies. A repeating call picks a target, and
 * updateLogic swaps it for another once it is slowed, then aims, leads the target and fires when
 * _canFire allows. The splash radius from EventBulletRadius changes both the ball and, through
 * Refresh, the tower's mesh.
 */
#include "towers/FrostTower.h"

#include <algorithm>

#include "enemies/EnemyBase.h"
#include "enemies/EnemyManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "towers/BuilderTowerManager.h"
#include "towers/Bullets.h"

namespace skerry {

void FrostTower::Start() {
    TowerBase::Start();
    if (!HasRow()) {
        return;
    }
    InvokeRepeating(kUpdateTargetCall, 0.0f, kTargetPeriod, [this] { UpdateTargetEnemy(); });
}

// Keeps a target it already has, so a caller that wants a new search must clear _targetEnemy
// first. When no unslowed enemy is in range, one that is already slowed will do.
void FrostTower::UpdateTargetEnemy() {
    if (_targetEnemy) {
        return;
    }
    const EnemyManager* enemies = Enemies();
    if (enemies == nullptr) {
        return;
    }
    _targetEnemy = enemies->GetClosestToUserHomeEnemyButNotSlowMove(Position(), Radius());
    if (!_targetEnemy) {
        _targetEnemy = enemies->GetAnyOneEnemy(Position(), Radius());
    }
}

void FrostTower::Refresh() {
    if (EventBulletRadius() > 0.0f && Mesh_Tower_1_RotatePart &&
        MeshList_Tower_1_RotatePart.size() > 1) {
        Mesh_Tower_1_RotatePart->mesh = MeshList_Tower_1_RotatePart[1];
    }
}

void FrostTower::updateLogic(float dt) {
    TowerBase::updateLogic(dt);
    if (!_targetEnemy) {
        return;
    }
    if (_targetEnemy->IsSlowMoving()) {
        // Its target is slowed already: it looks for another, again only once something near
        // changed.
        const engine::Ref<EnemyBase> remembered = _targetEnemy;
        // The memo spares a full search on each update while the target stays slowed. If neither
        // the memo nor the search gives an enemy, the old target is kept, so the tower goes on
        // firing.
        if (StillAnswered(_unslowed)) {
            _targetEnemy = _unslowed.answer;
        } else {
            _targetEnemy = nullptr;
            UpdateTargetEnemy();
            Remember(_unslowed, _targetEnemy.get());
        }
        if (!_targetEnemy) {
            _targetEnemy = remembered;
        }
    }
    EnemyBase* target = _targetEnemy.get();
    if (target == nullptr) {
        return;
    }
    const glm::vec3 aim = AimPoint(*target);
    if (RotatePart) {
        TurnPitchAndYaw(*RotatePart, aim, RotateSpeed, dt);
    }
    if (_canFire) {
        const Lead lead = LeadTarget(*target);
        // At the path end the ball gets no target: it reserves no damage and arrives by time.
        // Otherwise it flies to the led x and z at the target's aim height.
        if (lead.pathEnd) {
            fire(nullptr, lead.distance, lead.time, lead.point);
        } else {
            fire(target, lead.distance, lead.time, glm::vec3(lead.point.x, aim.y, lead.point.z));
        }
    }
}

// The distance goes unused because the ball flies straight and needs no arc height.
void FrostTower::fire(EnemyBase* enemy, float, float bulletMoveTotalTime,
                      const glm::vec3& hitPosition) {
    TowerBase::fire();
    if (const PrefabDatabase* prefabs = Prefabs()) {
        if (auto* ball = MakeBullet<Bullet_Tower_IceBall>(prefabs->Bullet_Tower_IceBall)) {
            ball->SetAttackTarget(enemy, bulletMoveTotalTime, hitPosition, Damage(),
                                  EffectDuration(), SlowSpeedPercent(), EventBulletRadius());
        }
    }
}

}  // namespace skerry
