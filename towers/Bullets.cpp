/*
 * Flies projectiles to a hit point in fixed steps and deals their damage on arrival. The source or
 * keeper is set first, then SetAttackTarget calls StartFlight, which reserves the damage on the
 * target; from then on FixedUpdate moves the projectile through Advance until it arrives. Arrival
 * gives the reservation back if the target still exists. The arrow and the ice ball deal their
 * damage in Arrive, the mortar shell and the sniper bullet in OnDestroy, guarded by _arrived.
 * Splash looks up enemies through the keeper, so without one it hits nobody.
 */
#include "towers/Bullets.h"

#include <cmath>

#include "enemies/EnemyBase.h"
#include "enemies/EnemyManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "towers/BuilderTowerManager.h"
#include "towers/TowerBase.h"

namespace skerry {

namespace {

constexpr float kExplosionSeconds = 2.0f;
constexpr float kArrowStaySeconds = 0.2f;

// Keeps the old rotation for a step shorter than about 1e-6, which gives no usable direction.
void Face(engine::Transform& transform, const glm::vec3& step) {
    if (glm::dot(step, step) > 1e-12f) {
        transform.SetRotation(engine::LookRotation(step));
    }
}

}  // namespace

// Takes the keeper along with the tower, so a null tower clears both; a separate SetKeeper has to
// come after this call.
void BulletBase::SetSource(TowerBase* tower) {
    _source = tower;
    _keeper = tower != nullptr ? tower->Keeper() : nullptr;
}

void BulletBase::SetKeeper(BuilderTowerManager* keeper) {
    _keeper = keeper;
}

EnemyManager* BulletBase::Enemies() const {
    const BuilderTowerManager* keeper = _keeper.get();
    return keeper != nullptr ? keeper->Enemies.get() : nullptr;
}

EnemyBase* BulletBase::TargetEnemy() const {
    return _targetEnemy.get();
}

// The flight starts wherever the object stands now, so it must be placed first. A null enemy is
// allowed: the projectile flies to the point and reserves nothing. BulletLock takes the same
// _damage that Unlock later gives back, so _damage has to stay unchanged in flight.
void BulletBase::StartFlight(EnemyBase* enemy, float seconds, const glm::vec3& hit, float damage) {
    _targetEnemy = enemy;
    _moveTotalTime = seconds;
    _hitPosition = hit;
    _damage = damage;
    _moveFromPosition = transform().position();
    _totalDistance = glm::distance(_moveFromPosition, _hitPosition);
    _moveSpeed = _totalDistance / _moveTotalTime;
    _moveTimer = 0.0f;
    _firedAt = runtime().time().time();
    if (EnemyBase* target = _targetEnemy.get()) {
        target->BulletLock(_damage);
    }
}

double BulletBase::Age() const {
    return runtime().time().time() - _firedAt;
}

float BulletBase::Advance(float dt, bool straight) {
    _moveTimer += dt;
    // The distance cancels out, leaving elapsed time over flight time: 0.2 s into a flight of 0.5
    // s, c is 0.4. The caller gets c unclamped to see the time run out, while a keeps the point
    // from passing the hit point.
    const float c = _moveTimer * _moveSpeed / _totalDistance;
    const float a = std::clamp(c, 0.0f, 1.0f);
    // At the end of a straight flight the projectile stands on the hit point itself: in floats
    // S + (H - S) x 1 can land a hair above H, where the height test would never pass.
    _tmpMovePosition = straight && a >= 1.0f
                           ? _hitPosition
                           : _moveFromPosition + (_hitPosition - _moveFromPosition) * a;
    return c;
}

void BulletBase::Hit(EnemyBase& enemy) const {
    enemy.BulletHit(_damage, _source.get());
}

void BulletBase::Unlock(EnemyBase& enemy) const {
    enemy.BulletUnLock(_damage);
}

void BulletBase::ShowExplosion(const glm::vec3& position, float scale) const {
    const BuilderTowerManager* keeper = _keeper.get();
    if (keeper == nullptr || !keeper->Prefabs || !runtime().presenting()) {
        return;  // a look: only where something draws the match
    }
    if (engine::GameObject* effect =
            runtime().Instantiate(keeper->Prefabs->Explode_Bullet_Tower_Mortar)) {
        effect->transform().SetPosition(position);
        effect->transform().localScale *= scale;
        // Particles live in world space: their sizes follow the scale by hand.
        if (auto* particles = effect->GetComponentInChildren<engine::ParticleSystem>()) {
            particles->main.startSize *= scale;
            particles->main.startSpeed *= scale;
            particles->shape.radius *= scale;
        }
        runtime().Destroy(*effect, kExplosionSeconds);
    }
}

// The arrow.

void Bullet_Tower_Arrow::Start() {
    // SetAttackTarget may run before Start; the trail it switched on must then stay on.
    if (Trail && !_canMove) {
        Trail->gameObject().SetActive(false);
    }
}

// A radius of zero keeps the plain mesh and the single-target hit.
void Bullet_Tower_Arrow::SetBulletExplodeRadius(float radius) {
    _bulletExplodeRadius = radius;
    if (radius > 0.0f && MeshFilter && MeshList.size() > 1) {
        MeshFilter->mesh = MeshList[1];
    }
}

void Bullet_Tower_Arrow::SetAttackTarget(EnemyBase* enemy, float bulletMoveTotalTime,
                                         const glm::vec3& hitPosition, float bulletMoveTopHeight,
                                         float damage) {
    StartFlight(enemy, bulletMoveTotalTime, hitPosition, damage);
    _moveTopHeight = bulletMoveTopHeight;
    // The arc peaks at 45% of the flight time. With 1 s and a top height of 2, rise is 0.45, Gy
    // about 19.75 and Vy about 8.89; the arrow is back at launch height at 0.9 s and ends about 1
    // below it. StartFlight must come first, as it sets _moveTotalTime.
    const float rise = 0.45f * _moveTotalTime;
    Gy = 2.0f * _moveTopHeight / (rise * rise);
    Vy = std::sqrt(2.0f * Gy * _moveTopHeight);
    if (Trail) {
        Trail->gameObject().SetActive(true);
    }
    _canMove = true;
}

void Bullet_Tower_Arrow::FixedUpdate() {
    if (!_canMove) {
        return;
    }
    const float dt = engine::Time::fixedDeltaTime;
    const float c = Advance(dt);
    // Height is integrated from the vertical speed, positive before the peak and negative after
    // it; only x and z come from the straight line of Advance.
    SpeedY = dt * (Vy - Gy * _moveTimer);
    const glm::vec3 here = transform().position();
    const glm::vec3 step(_tmpMovePosition.x - here.x, SpeedY, _tmpMovePosition.z - here.z);
    transform().SetPosition(here + step);
    Face(transform(), step);
    if (c > 1.0f) {
        Arrive();
    }
}

// With splash the target takes its damage only through Explode, so it is not hit twice. With
// neither target nor splash the arrow just stays a moment where it came down.
void Bullet_Tower_Arrow::Arrive() {
    _canMove = false;
    _arrived = true;
    EnemyBase* target = _targetEnemy.get();
    if (target != nullptr) {
        if (_bulletExplodeRadius > 0.0f) {
            Unlock(*target);
            Explode();
        } else {
            Hit(*target);
            Unlock(*target);
        }
        runtime().Destroy(gameObject());
    } else if (_bulletExplodeRadius > 0.0f) {
        Explode();
        runtime().Destroy(gameObject());
    } else {
        runtime().Destroy(gameObject(), kArrowStaySeconds);
    }
}

void Bullet_Tower_Arrow::Explode() {
    const glm::vec3 at = transform().position();
    if (const EnemyManager* enemies = Enemies()) {
        // IsAlive is asked as the loop reaches each enemy, so one that died after the list was
        // made is skipped.
        for (EnemyBase* enemy : enemies->GetRadiusEnemies(at, _bulletExplodeRadius)) {
            if (enemy->IsAlive()) {
                Hit(*enemy);
            }
        }
    }
    ShowExplosion(at, 0.5f);
}

// The ice ball.

void Bullet_Tower_IceBall::Start() {
    // Points into the particle component, so that Arrive can switch emission off; stays null
    // without a particle system.
    if (ParticleSystem) {
        ParticleSystemEmit = &ParticleSystem->emission.enabled;
    }
}

void Bullet_Tower_IceBall::SetAttackTarget(EnemyBase* enemy, float bulletMoveTotalTime,
                                           const glm::vec3& hitPosition, float damage,
                                           float durationSlowMove, float slowSpeedPercent,
                                           float bulletRadius) {
    StartFlight(enemy, bulletMoveTotalTime, hitPosition, damage);
    _durationSlowMove = durationSlowMove;
    _slowSpeedPercent = slowSpeedPercent;
    _bulletRadius = bulletRadius;
    // The scale is multiplied, so a second call on the same splashing ball would double its size
    // again.
    if (_bulletRadius > 0.0f) {
        transform().localScale *= 2.0f;
    }
    _canMove = true;
}

void Bullet_Tower_IceBall::FixedUpdate() {
    if (!_canMove) {
        return;
    }
    const float c = Advance(engine::Time::fixedDeltaTime, true);
    transform().SetPosition(_tmpMovePosition);
    // With a target, height decides, and the test passes at c = 1 at the latest, because Advance
    // then returns the hit point itself. Once the target is gone, the ball flies on until its time
    // is over.
    const bool arrived = _targetEnemy ? transform().position().y <= _hitPosition.y : c > 1.0f;
    if (arrived) {
        Arrive();
    }
}

void Bullet_Tower_IceBall::Arrive() {
    _canMove = false;
    _arrived = true;
    EnemyBase* target = _targetEnemy.get();
    // With splash, the target is slowed and hit only as one of the enemies in range. With neither
    // splash nor target, no enemy is affected.
    if (_bulletRadius > 0.0f) {
        Explode();
        if (target != nullptr) {
            Unlock(*target);
        }
    } else if (target != nullptr) {
        target->SlowDown(_durationSlowMove, _slowSpeedPercent);
        Hit(*target);
        Unlock(*target);
    }
    if (ParticleSystemEmit != nullptr) {
        *ParticleSystemEmit = false;
    }
    if (DisplayObject) {
        DisplayObject->SetActive(false);
    }
    // The object outlives its hidden model so that particles already emitted can fade.
    runtime().Destroy(gameObject(), kFadeSeconds);
}

void Bullet_Tower_IceBall::Explode() {
    const glm::vec3 at = transform().position();
    if (const EnemyManager* enemies = Enemies()) {
        for (EnemyBase* enemy : enemies->GetRadiusEnemies(at, _bulletRadius)) {
            if (enemy->IsAlive()) {
                enemy->SlowDown(_durationSlowMove, _slowSpeedPercent);
                Hit(*enemy);
            }
        }
    }
    ShowExplosion(at, 0.5f);
}

// The mortar shell.

void Bullet_Tower_Mortar::SetAttackTarget(EnemyBase* enemy, float bulletMoveTotalTime,
                                          const glm::vec3& hitPosition, float bulletMoveTopHeight,
                                          float damage, float bulletExplodeRadius) {
    StartFlight(enemy, bulletMoveTotalTime, hitPosition, damage);
    _bulletExplodeRadius = bulletExplodeRadius;
    _moveTopHeight = bulletMoveTopHeight;
    // Same arc as the arrow's: up for 45% of the time, then down to about half the top height
    // below the launch point at the end.
    const float rise = 0.45f * _moveTotalTime;
    Gy = 2.0f * _moveTopHeight / (rise * rise);
    Vy = std::sqrt(2.0f * Gy * _moveTopHeight);
    _canMove = true;
}

void Bullet_Tower_Mortar::FixedUpdate() {
    if (!_canMove) {
        return;
    }
    const float dt = engine::Time::fixedDeltaTime;
    const float c = Advance(dt);
    SpeedY = dt * (Vy - Gy * _moveTimer);
    const glm::vec3 here = transform().position();
    const glm::vec3 step(_tmpMovePosition.x - here.x, SpeedY, _tmpMovePosition.z - here.z);
    transform().SetPosition(here + step);
    Face(transform(), step);
    // While the target exists the shell lands by height, whatever time is left; otherwise it lands
    // when its time is over.
    const bool arrived = _targetEnemy ? transform().position().y <= _hitPosition.y : c > 1.0f;
    if (arrived) {
        _canMove = false;
        _arrived = true;
        runtime().Destroy(gameObject());
    }
}

// The impact happens here; FixedUpdate only sets _arrived and asks for the removal. The target's
// reservation is released even when the target stands outside the blast.
void Bullet_Tower_Mortar::OnDestroy() {
    if (!_arrived) {
        return;  // removed with its scene, not landed
    }
    if (BuilderTowerManager* keeper = _keeper.get()) {
        keeper->OnMortarShellHit.Invoke();
    }
    if (EnemyBase* target = _targetEnemy.get()) {
        Unlock(*target);
    }
    const glm::vec3 at = transform().position();
    if (const EnemyManager* enemies = Enemies()) {
        for (EnemyBase* enemy : enemies->GetRadiusEnemies(at, _bulletExplodeRadius)) {
            if (enemy->IsAlive()) {
                Hit(*enemy);
            }
        }
    }
    ShowExplosion(at, 1.0f);
}

// The sniper bullet.

void Bullet_Tower_Snipe::SetAttackTarget(EnemyBase* enemy, float bulletMoveTotalTime,
                                         const glm::vec3& hitPosition, float damage) {
    StartFlight(enemy, bulletMoveTotalTime, hitPosition, damage);
    _canMove = true;
}

void Bullet_Tower_Snipe::FixedUpdate() {
    if (!_canMove) {
        return;
    }
    const float c = Advance(engine::Time::fixedDeltaTime, true);
    const glm::vec3 before = transform().position();
    transform().SetPosition(_tmpMovePosition);
    Face(transform(), _tmpMovePosition - before);
    const bool arrived = _targetEnemy ? transform().position().y <= _hitPosition.y : c > 1.0f;
    if (arrived) {
        _canMove = false;
        _arrived = true;
        runtime().Destroy(gameObject());
    }
}

// Only the target can be hurt: if it is gone on arrival, nothing is hit.
void Bullet_Tower_Snipe::OnDestroy() {
    if (!_arrived) {
        return;
    }
    if (EnemyBase* target = _targetEnemy.get()) {
        Hit(*target);
        Unlock(*target);
    }
}

}  // namespace skerry
