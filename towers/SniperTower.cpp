/*
 * Turns the tower toward its held target, draws the aim line and fires one bullet per lock. Start
 * sets up the repeating search that fills `_targetEnemy`; updateLogic runs the base step first, so
 * a target out of range is gone before any aiming or firing. fire starts `_coolTimer`, which holds
 * back turning and the line but not the next shot.
 */
#include "towers/SniperTower.h"

#include <algorithm>

#include "enemies/EnemyBase.h"
#include "enemies/EnemyManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "towers/BuilderTowerManager.h"
#include "towers/Bullets.h"
#include "towers/TowerParts.h"

namespace skerry {

using namespace towerparts;

void SniperTower::Start() {
    TowerBase::Start();
    if (!HasRow()) {
        return;
    }
    Show(AimLineRender.get(), false);
    InvokeRepeating(kUpdateTargetCall, 0.0f, kTargetPeriod, [this] { UpdateTargetEnemy(); });
}

void SniperTower::updateLogic(float dt) {
    TowerBase::updateLogic(dt);
    EnemyBase* target = _targetEnemy.get();
    engine::LineRenderer* line = AimLineRender.get();
    if (target != nullptr) {
        // The pause counts down only in steps that hold a target.
        if (_coolTimer > 0.0f) {
            _coolTimer -= dt;
        } else {
            const glm::vec3 aim = AimPoint(*target);
            if (RotatePart) {
                TurnPitchAndYaw(*RotatePart, aim, RotateSpeed, dt);
            }
            if (line != nullptr) {
                Show(line, true);
                line->useWorldSpace = true;
                line->SetPositions({MuzzlePosition(), aim});
            }
        }
    } else if (Shown(line)) {
        Show(line, false);
    }
    if (_canFire && target != nullptr) {
        const Lead lead = LeadTarget(*target);
        if (lead.pathEnd) {
            fire(nullptr, lead.distance, lead.time, lead.point);
        } else {
            const glm::vec3 aim = AimPoint(*target);
            fire(target, lead.distance, lead.time, glm::vec3(lead.point.x, aim.y, lead.point.z));
        }
        // UpdateTargetEnemy returns early while a target is held, so it must be dropped here for
        // the search to choose again.
        _targetEnemy = nullptr;
    }
}

void SniperTower::fire(EnemyBase* enemy, float, float bulletMoveTotalTime,
                       const glm::vec3& hitPosition) {
    TowerBase::fire();
    if (const PrefabDatabase* prefabs = Prefabs()) {
        if (auto* bullet = MakeBullet<Bullet_Tower_Snipe>(prefabs->Bullet_Tower_Snipe)) {
            bullet->SetAttackTarget(enemy, bulletMoveTotalTime, hitPosition, Damage());
        }
    }
    // With a ShotRateSec() of 2 the pause is 0.2 s.
    _coolTimer = ShotRateSec() / 10.0f;
}

}  // namespace skerry
