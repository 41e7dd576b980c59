/*
 * Gives each numbered tower kind its own way to aim and deal its effect on top of the base step.
 * Kinds that track a target start a repeating search in Start, and their updateLogic runs the base
 * step first, then reads `_targetEnemy`, which that step may just have emptied. Some kinds launch
 * a projectile when `_canFire` is set, others hurt their targets a little in every step, and one
 * slows whatever is in range on a timed pulse. A Start without a row returns early, so nothing is
 * scheduled that would read a missing stat.
 */
#include "towers/TowerKinds.h"

#include <algorithm>

#include "enemies/EnemyBase.h"
#include "enemies/EnemyManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "towers/BuilderTowerManager.h"

namespace skerry {

namespace {

// Null counts as hidden, so callers can pass an optional part unchecked. Only the object's own
// flag is read, not that of its parents.
bool Shown(const engine::Component* part) {
    return part != nullptr && part->gameObject().activeSelf();
}

// Switches the whole object that carries the part, and only on a real change, so it can be called
// in every step.
void Show(engine::Component* part, bool shown) {
    if (part != nullptr && part->gameObject().activeSelf() != shown) {
        part->gameObject().SetActive(shown);
    }
}

glm::vec3 LocalPosition(const engine::Ref<engine::GameObject>& point) {
    return point ? point->transform().localPosition : glm::vec3(0.0f);
}

}  // namespace

// Kind 1.

void Tower_1::Start() {
    TowerBase::Start();
    if (!HasRow()) {
        return;
    }
    // The slide in updateLogic ends when time × FillAnimSpeed reaches 1, so it takes 0.4 /
    // ShotRateSec() seconds: a value of 2 gives a speed of 5 and a slide of 0.2 s.
    FillAnimSpeed = ShotRateSec() / 0.4f;
    FillBullet();
    InvokeRepeating(kUpdateTargetCall, 0.0f, kTargetPeriod, [this] { UpdateTargetEnemy(); });
}

// Lets the bow line spring back and schedules the next arrow. The delay is the shorter of two
// times: with a ShotRateSec() of 1 and a bullet speed of 10 it is min(0.9, 0.25), so 0.25 s. Point
// 1 of the line is the one that moves, hence the check for at least two points.
void Tower_1::FillBullet() {
    if (BowLine && BowLine->positionCount() > 1) {
        BowLine->SetPosition(1, LocalPosition(BowLinePos_Shot));
    }
    const float delay = std::min(ShotRateSec() * 0.9f, (1.0f / BulletSpeed()) * 2.5f);
    Invoke(kFillCall, delay, [this] { MakeLoadedArrow(); });
}

void Tower_1::MakeLoadedArrow() {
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
    // The radius bonus is written once, as the arrow is made; an arrow already loaded does not
    // follow later changes, which is why Refresh replaces it.
    arrow->SetBulletExplodeRadius(EventBulletRadius());
    if (FillStartPos) {
        arrow->transform().SetPosition(FillStartPos->transform().position());
        arrow->transform().SetRotation(FillStartPos->transform().rotation());
    }
    // The timer must restart together with the state, or the new arrow would begin its slide
    // partway along.
    _bulletReadyTimer = 0.0f;
    State = TowerState::FILL_BULLET;
}

void Tower_1::updateLogic(float dt) {
    TowerBase::updateLogic(dt);
    // While the arrow slides into place the tower neither turns nor shoots, but the base step
    // above keeps charging the shot, so `_canFire` may already be set when the slide ends.
    if (State == TowerState::FILL_BULLET) {
        _bulletReadyTimer += dt;
        Bullet_Tower_Arrow* arrow = _bullet.get();
        if (arrow == nullptr) {
            return;
        }
        const float k = _bulletReadyTimer * FillAnimSpeed;
        // The clamp puts the arrow exactly on the muzzle in the last step, even when k overshoots:
        // 1.05 still gives 1.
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
    // A target for which IsMustDie() holds stays in `_targetEnemy` but is neither followed nor
    // shot at.
    if (target == nullptr || target->IsMustDie()) {
        return;
    }
    const Lead lead = LeadTarget(*target);
    if (RotatePart) {
        TurnYawOnly(*RotatePart, lead.point, RotateSpeed, dt);
    }
    // Comes after the turn so that the waiting arrow takes the muzzle's new place and direction in
    // the same step.
    if (Bullet_Tower_Arrow* arrow = _bullet.get(); arrow != nullptr && ShotStartPos) {
        arrow->transform().SetPosition(ShotStartPos->transform().position());
        arrow->transform().SetRotation(ShotStartPos->transform().rotation());
    }
    if (_canFire) {
        // When the lead reaches the end of the path the arrow gets only the point and no enemy.
        fire(lead.pathEnd ? nullptr : target, lead.distance, lead.time, lead.point);
    }
}

void Tower_1::fire(EnemyBase* enemy, float distance, float bulletMoveTotalTime,
                   const glm::vec3& hitPosition) {
    Bullet_Tower_Arrow* arrow = _bullet.get();
    // Returning before the base fire leaves `_canFire` set, so the shot is not lost and goes off
    // once an arrow is loaded.
    if (arrow == nullptr) {
        return;
    }
    TowerBase::fire();
    arrow->SetAttackTarget(enemy, bulletMoveTotalTime, hitPosition, ArcHeight(distance), Damage());
    // The arrow in flight must be let go before the reload: MakeLoadedArrow and OnDestroy destroy
    // whatever `_bullet` still holds.
    _bullet = nullptr;
    FillBullet();
}

// Does nothing until there is a radius bonus. A tower caught in mid-slide stays in FILL_BULLET
// without an arrow and waits there until MakeLoadedArrow restarts the slide.
void Tower_1::Refresh() {
    if (EventBulletRadius() <= 0.0f) {
        return;
    }
    if (Mesh_Tower_1_Bottom && MeshList_Tower_1_Bottom.size() > 1) {
        Mesh_Tower_1_Bottom->mesh = MeshList_Tower_1_Bottom[1];
    }
    if (Mesh_Tower_1_RotatePart && MeshList_Tower_1_RotatePart.size() > 1) {
        Mesh_Tower_1_RotatePart->mesh = MeshList_Tower_1_RotatePart[1];
    }
    if (Bullet_Tower_Arrow* arrow = _bullet.get()) {
        runtime().Destroy(arrow->gameObject());
    }
    _bullet = nullptr;
    FillBullet();
}

// The loaded arrow is an object of its own and has to be destroyed along with the tower; arrows
// already fired are no longer held here.
void Tower_1::OnDestroy() {
    if (Bullet_Tower_Arrow* arrow = _bullet.get()) {
        runtime().Destroy(arrow->gameObject());
    }
}

// Kind 2.

void Tower_2::Start() {
    TowerBase::Start();
    if (!HasRow()) {
        return;
    }
    InvokeRepeating(kUpdateTargetCall, 0.0f, kTargetPeriod, [this] { UpdateTargetEnemy(); });
}

void Tower_2::updateLogic(float dt) {
    TowerBase::updateLogic(dt);
    EnemyBase* target = _targetEnemy.get();
    engine::LineRenderer* beam = ConnectLineRender.get();
    if (target == nullptr) {
        if (Shown(beam)) {
            Show(beam, false);
        }
        return;
    }
    const glm::vec3 aim = AimPoint(*target);
    if (RotatePart_H && RotatePart_V) {
        TurnSplit(*RotatePart_H, *RotatePart_V, *RotatePart_V, aim, RotateSpeed, dt);
    }
    // The base fire runs only when the beam comes on, so the feedback starts once per lighting of
    // the beam and not in every step. `_canFire` plays no part in this kind.
    if (beam != nullptr && !Shown(beam)) {
        Show(beam, true);
        fire();
    }
    // The shake moves only the drawn end of the beam, by up to 0.06 up or down; the hit does not
    // depend on it.
    const float jitter = runtime().random().Range(-0.06f, 0.06f);
    if (beam != nullptr) {
        beam->useWorldSpace = true;
        beam->SetPositions({MuzzlePosition(), aim + glm::vec3(0.0f, jitter, 0.0f)});
        beam->endWidth *= 0.5f;
    }
    // Damage per second is spread over the steps: 20 at 0.02 s takes 0.4 each time.
    target->OnHit(DamageSec() * dt, this);
}

// Kind 3.

void Tower_3::updateLogic(float dt) {
    // Two states alternate here: IDLE waits for a ready shot and an enemy in range, SHOT_BULLET
    // waits out the delay and then strikes. The target only triggers the blast; if it leaves
    // during the delay the blast still happens.
    TowerBase::updateLogic(dt);
    if (State == TowerState::SHOT_BULLET) {
        _shotAnimTimer += dt;
        if (_shotAnimTimer >= kBlastDelaySeconds) {
            if (const EnemyManager* enemies = Enemies()) {
                // Enemies are gathered when the blast lands, not when it was fired, so those who
                // arrived during the delay are hit and those who left are not.
                for (EnemyBase* enemy :
                     enemies->GetRadiusEnemies(Position(), Radius() * kBlastReach)) {
                    if (enemy->IsAlive()) {
                        enemy->OnHit(Damage(), this);
                    }
                }
            }
            if (Shockwave) {
                Shockwave->Play();
            }
            State = TowerState::IDLE;
        }
    } else if (State == TowerState::IDLE && _canFire) {
        // The search runs here, when a shot is ready, and returns at once if a target is still
        // held.
        UpdateTargetEnemy();
        if (_targetEnemy) {
            fire();
        }
    }
}

void Tower_3::fire() {
    TowerBase::fire();
    _shotAnimTimer = 0.0f;
    State = TowerState::SHOT_BULLET;
}

// Kind 4.

void Tower_4::Start() {
    TowerBase::Start();
    if (!HasRow()) {
        return;
    }
    InvokeRepeating(kUpdateTargetCall, 0.0f, kTargetPeriod, [this] { UpdateTargetEnemy(); });
    InvokeRepeating(kAroundCall, 0.0f, kAroundPeriod, [this] { UpdateTargetEnemyAroundList(); });
    Burn(false);
}

// Collects the enemies within BulletRadius() of the target, not of the tower. Without a target it
// leaves the old list alone; updateLogic empties it.
void Tower_4::UpdateTargetEnemyAroundList() {
    EnemyBase* target = _targetEnemy.get();
    const EnemyManager* enemies = Enemies();
    if (target == nullptr || enemies == nullptr) {
        return;
    }
    _attackEnemiesList.clear();
    for (EnemyBase* enemy :
         enemies->GetRadiusEnemies(target->transform().position(), BulletRadius())) {
        _attackEnemiesList.emplace_back(*enemy);
    }
}

// Asks for the present state first, since updateLogic calls this in every step and should not
// restart a burning flame.
void Tower_4::Burn(bool on) {
    if (engine::ParticleSystem* flame = Flame.get()) {
        if (on && !flame->isPlaying()) {
            flame->Play();
        } else if (!on && flame->isPlaying()) {
            flame->Stop();
        }
    }
}

void Tower_4::updateLogic(float dt) {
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
    // Called in every step without asking `_canFire`: it plays the feedback and keeps the shot
    // timer at zero, while the harm comes from the loop below.
    fire();
    Burn(true);
    // Fills the list at once for a new target instead of waiting for the next repeating call.
    if (_attackEnemiesList.empty()) {
        UpdateTargetEnemyAroundList();
    }
    for (const engine::Ref<EnemyBase>& ref : _attackEnemiesList) {
        // The list outlives the step that made it, so each reference is checked again before the
        // hit. The target itself is hurt only as a member of this list.
        if (EnemyBase* enemy = ref.get()) {
            enemy->OnHit(DamageSec() * dt, this);
        }
    }
}

// Kind 5.

void Tower_5::Start() {
    TowerBase::Start();
    if (!HasRow()) {
        return;
    }
    if (ParticleSystem) {
        // Points into the particle system itself, so it is valid only as long as that component
        // lives. A non-null pointer also tells fire that `ParticleSystem` was set.
        ParticleSystemEmit = &ParticleSystem->emission.enabled;
        *ParticleSystemEmit = false;
    }
    InvokeRepeating(kUpdateTargetCall, 0.0f, kTargetPeriod, [this] { UpdateTargetEnemy(); });
}

void Tower_5::updateLogic(float dt) {
    TowerBase::updateLogic(dt);
    EnemyBase* target = _targetEnemy.get();
    if (target == nullptr) {
        return;
    }
    const Lead lead = LeadTarget(*target);
    if (RotatePart_H && RotatePart_V) {
        // Aims at the lead point, where the target will be, and starts the blend from the
        // horizontal part.
        TurnSplit(*RotatePart_H, *RotatePart_V, *RotatePart_H, lead.point, RotateSpeed, dt);
    }
    if (_canFire) {
        fire(lead.pathEnd ? nullptr : target, lead.distance, lead.time, lead.point);
    }
}

void Tower_5::fire(EnemyBase* enemy, float distance, float bulletMoveTotalTime,
                   const glm::vec3& hitPosition) {
    TowerBase::fire();
    if (BuilderTowerManager* keeper = Keeper()) {
        // Signals the shot whether or not a shell can be made below.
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

// Kind 6.

void Tower_6::Start() {
    TowerBase::Start();
    if (!HasRow()) {
        return;
    }
    InvokeRepeating(kUpdateTargetCall, 0.0f, kTargetPeriod, [this] { UpdateTargetEnemy(); });
}

// Replaces the row's targeting rule: first the enemy closest to the home that is not slowed yet,
// then any enemy in range, so that the tower still shoots when all are slowed.
void Tower_6::UpdateTargetEnemy() {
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

void Tower_6::Refresh() {
    if (EventBulletRadius() > 0.0f && Mesh_Tower_1_RotatePart &&
        MeshList_Tower_1_RotatePart.size() > 1) {
        Mesh_Tower_1_RotatePart->mesh = MeshList_Tower_1_RotatePart[1];
    }
}

void Tower_6::updateLogic(float dt) {
    TowerBase::updateLogic(dt);
    if (!_targetEnemy) {
        return;
    }
    // Tries to move on from a target that is already slowed. The target has to be emptied first,
    // because UpdateTargetEnemy returns early while one is held, and it is put back if the search
    // finds nobody.
    if (_targetEnemy->IsSlowMoving()) {
        const engine::Ref<EnemyBase> remembered = _targetEnemy;
        _targetEnemy = nullptr;
        UpdateTargetEnemy();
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
        if (lead.pathEnd) {
            fire(nullptr, lead.distance, lead.time, lead.point);
        } else {
            // Leads in x and z but keeps the height of the aim point: a lead of (4, 0, 7) with an
            // aim height of 1.2 becomes (4, 1.2, 7).
            fire(target, lead.distance, lead.time, glm::vec3(lead.point.x, aim.y, lead.point.z));
        }
    }
}

void Tower_6::fire(EnemyBase* enemy, float, float bulletMoveTotalTime,
                   const glm::vec3& hitPosition) {
    TowerBase::fire();
    if (const PrefabDatabase* prefabs = Prefabs()) {
        if (auto* ball = MakeBullet<Bullet_Tower_IceBall>(prefabs->Bullet_Tower_IceBall)) {
            // Passes only the radius bonus, not BulletRadius(), so without a bonus the ball gets
            // 0.
            ball->SetAttackTarget(enemy, bulletMoveTotalTime, hitPosition, Damage(),
                                  EffectDuration(), SlowSpeedPercent(), EventBulletRadius());
        }
    }
}

// Kind 7.

void Tower_7::Start() {
    TowerBase::Start();
    if (!HasRow()) {
        return;
    }
    _shownRadius = Radius();
    if (ParticleSystem) {
        ParticleSystem->shape.radius = _shownRadius;
    }
    if (AuraRing) {
        // Stretches the ring flat, leaving its height alone: a radius of 6 scales it by (6, 1, 6).
        AuraRing->transform().localScale = glm::vec3(_shownRadius, 1.0f, _shownRadius);
    }
    InvokeRepeating(kPulseCall, 0.0f, kTargetPeriod, [this] { UpdateRadiusEnemies(); });
}

// Runs on the repeating pulse and reads the radius and slow stats afresh, so a changed bonus
// counts from the next pulse. Enemies still in range get SlowDown again each time; one that has
// left gets no further call.
void Tower_7::UpdateRadiusEnemies() {
    const EnemyManager* enemies = Enemies();
    if (enemies == nullptr) {
        return;
    }
    _radiusEnemies.clear();
    for (EnemyBase* enemy : enemies->GetRadiusEnemies(Position(), Radius())) {
        _radiusEnemies.emplace_back(*enemy);
    }
    for (const engine::Ref<EnemyBase>& ref : _radiusEnemies) {
        if (EnemyBase* enemy = ref.get()) {
            enemy->SlowDown(EffectDuration(), SlowSpeedPercent());
        }
    }
}

// Kind 8.

void Tower_8::Start() {
    TowerBase::Start();
    if (!HasRow()) {
        return;
    }
    Show(AimLineRender.get(), false);
    InvokeRepeating(kUpdateTargetCall, 0.0f, kTargetPeriod, [this] { UpdateTargetEnemy(); });
}

void Tower_8::updateLogic(float dt) {
    TowerBase::updateLogic(dt);
    EnemyBase* target = _targetEnemy.get();
    engine::LineRenderer* line = AimLineRender.get();
    if (target != nullptr) {
        // Only turning and the line wait for the pause; the shot below depends on `_canFire`
        // alone.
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
        // The line is not hidden here but in the next step, if no new target has been found by
        // then.
        _targetEnemy = nullptr;
    }
}

void Tower_8::fire(EnemyBase* enemy, float, float bulletMoveTotalTime,
                   const glm::vec3& hitPosition) {
    TowerBase::fire();
    if (const PrefabDatabase* prefabs = Prefabs()) {
        if (auto* bullet = MakeBullet<Bullet_Tower_Snipe>(prefabs->Bullet_Tower_Snipe)) {
            bullet->SetAttackTarget(enemy, bulletMoveTotalTime, hitPosition, Damage());
        }
    }
    // A ShotRateSec() of 1.5 gives a pause of 0.15 s, counted only while a target is held.
    _coolTimer = ShotRateSec() / 10.0f;
}

}  // namespace skerry
