/*
 * Runs the load, aim and shoot cycle of the arrow tower. FillBullet schedules MakeLoadedArrow,
 * which puts the tower into FILL_BULLET; updateLogic then draws arrow and string back until the
 * state is IDLE, after which it aims and fires. A shot hands the arrow over and starts the next
 * reload. _bullet refers to an arrow only while it is still on the tower.
 */
#include "towers/ArrowTower.h"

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

void ArrowTower::Start() {
    TowerBase::Start();
    if (!HasRow()) {
        return;
    }
    // Fixed once here: a ShotRateSec of 2 gives 5 a second, so the draw takes 0.2 s.
    FillAnimSpeed = ShotRateSec() / 0.4f;
    FillBullet();
    InvokeRepeating(kUpdateTargetCall, 0.0f, kTargetPeriod, [this] { UpdateTargetEnemy(); });
}

void ArrowTower::FillBullet() {
    if (BowLine && BowLine->positionCount() > 1) {
        BowLine->SetPosition(1, LocalPosition(BowLinePos_Shot));
    }
    // The shorter of two waits: with ShotRateSec 1 and BulletSpeed 5 it is min(0.9, 0.5) = 0.5 s.
    const float delay = std::min(ShotRateSec() * 0.9f, (1.0f / BulletSpeed()) * 2.5f);
    Invoke(kFillCall, delay, [this] { MakeLoadedArrow(); });
}

void ArrowTower::MakeLoadedArrow() {
    const PrefabDatabase* prefabs = Prefabs();
    if (prefabs == nullptr) {
        return;
    }
    // A reload that was already pending when Refresh scheduled another makes its arrow first:
    // the later one replaces it rather than leaving it standing beside the tower.
    if (Bullet_Tower_Arrow* stale = _bullet.get()) {
        runtime().Destroy(stale->gameObject());
    }
    _bullet = MakeBullet<Bullet_Tower_Arrow>(prefabs->Bullet_Tower_Arrow);
    Bullet_Tower_Arrow* arrow = _bullet.get();
    if (arrow == nullptr) {
        return;
    }
    arrow->SetBulletExplodeRadius(EventBulletRadius());
    if (FillStartPos) {
        arrow->transform().SetPosition(FillStartPos->transform().position());
        arrow->transform().SetRotation(FillStartPos->transform().rotation());
    }
    _bulletReadyTimer = 0.0f;
    State = TowerState::FILL_BULLET;
}

void ArrowTower::updateLogic(float dt) {
    TowerBase::updateLogic(dt);
    if (State == TowerState::FILL_BULLET) {
        _bulletReadyTimer += dt;
        Bullet_Tower_Arrow* arrow = _bullet.get();
        if (arrow == nullptr) {
            return;
        }
        const float k = _bulletReadyTimer * FillAnimSpeed;
        // The clamp stops a long frame from carrying the arrow past the muzzle; the unclamped k
        // decides when the draw is over.
        const float a = std::clamp(k, 0.0f, 1.0f);
        const glm::vec3 from =
            FillStartPos ? FillStartPos->transform().position() : MuzzlePosition();
        arrow->transform().SetPosition(from + (MuzzlePosition() - from) * a);
        if (BowLine && BowLine->positionCount() > 1) {
            const glm::vec3 shot = LocalPosition(BowLinePos_Shot);
            BowLine->SetPosition(1, shot + (LocalPosition(BowLinePos_Ready) - shot) * a);
        }
        if (k >= 1.0f) {
            State = TowerState::IDLE;
        }
        return;
    }
    EnemyBase* target = _targetEnemy.get();
    if (target == nullptr || target->IsMustDie()) {
        return;
    }
    const Lead lead = LeadTarget(*target);
    if (RotatePart) {
        TurnYawOnly(*RotatePart, lead.point, RotateSpeed, dt);
    }
    // After the turn, so that the arrow lies along the bow's new direction.
    if (Bullet_Tower_Arrow* arrow = _bullet.get(); arrow != nullptr && ShotStartPos) {
        arrow->transform().SetPosition(ShotStartPos->transform().position());
        arrow->transform().SetRotation(ShotStartPos->transform().rotation());
    }
    if (_canFire) {
        // When the lead reaches the end of the path, the shot goes to the point without an enemy.
        fire(lead.pathEnd ? nullptr : target, lead.distance, lead.time, lead.point);
    }
}

void ArrowTower::fire(EnemyBase* enemy, float distance, float bulletMoveTotalTime,
                      const glm::vec3& hitPosition) {
    Bullet_Tower_Arrow* arrow = _bullet.get();
    // Tested before the base step, so nothing is spent while the reload is still pending.
    if (arrow == nullptr) {
        return;
    }
    TowerBase::fire();
    arrow->SetAttackTarget(enemy, bulletMoveTotalTime, hitPosition, ArcHeight(distance), Damage());
    // The arrow is in flight now; letting go keeps the next reload, Refresh and OnDestroy from
    // destroying it.
    _bullet = nullptr;
    FillBullet();
}

void ArrowTower::Refresh() {
    if (EventBulletRadius() <= 0.0f) {
        return;
    }
    if (Mesh_Tower_1_Bottom && MeshList_Tower_1_Bottom.size() > 1) {
        Mesh_Tower_1_Bottom->mesh = MeshList_Tower_1_Bottom[1];
    }
    if (Mesh_Tower_1_RotatePart && MeshList_Tower_1_RotatePart.size() > 1) {
        Mesh_Tower_1_RotatePart->mesh = MeshList_Tower_1_RotatePart[1];
    }
    // A loaded arrow got its explosion radius when it was made, so it is replaced by one with the
    // new radius.
    if (Bullet_Tower_Arrow* arrow = _bullet.get()) {
        runtime().Destroy(arrow->gameObject());
    }
    _bullet = nullptr;
    FillBullet();
}

void ArrowTower::OnDestroy() {
    if (Bullet_Tower_Arrow* arrow = _bullet.get()) {
        runtime().Destroy(arrow->gameObject());
    }
}

}  // namespace skerry
