#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/TrailRenderer.h"

namespace skerry {

class BuilderTowerManager;
class EnemyBase;
class EnemyManager;
class TowerBase;

// A projectile: made at a tower's muzzle and started with SetAttackTarget, it flies on its own,
// one fixed step at a time, to a hit point in a set time, straight or on an arc, and on arrival
// damages its target or the enemies around the impact. While it flies it reserves its damage on
// the target, so towers can tell an enemy that is sure to die. It outlives its tower.
class BulletBase : public engine::Component {
public:
    using ListedAs = BulletBase;

    float Damage() const { return _damage; }
    // The tower that fired it, credited with the health its hits take; its keeper stays the
    // projectile's after the tower is gone.
    void SetSource(TowerBase* tower);
    // The keeper of a projectile made without a tower (tests, benchmarks).
    void SetKeeper(BuilderTowerManager* keeper);
    EnemyBase* TargetEnemy() const;
    bool Flying() const { return _canMove; }
    // Game seconds since it was fired, and the whole time its flight was given.
    double Age() const;
    float FlightTime() const { return _moveTotalTime; }

protected:
    // The flight from the current position to `hit` in `seconds`; reserves the damage.
    void StartFlight(EnemyBase* enemy, float seconds, const glm::vec3& hit, float damage);
    // One step of the flight along the straight line: the progress c (not clamped) and the
    // point P for this step. A straight flight (`straight`) ends exactly on the hit point.
    float Advance(float dt, bool straight = false);
    void Hit(EnemyBase& enemy) const;
    void Unlock(EnemyBase& enemy) const;
    // The explosion effect at `position`, at `scale` of the template's size, gone after 2 s.
    void ShowExplosion(const glm::vec3& position, float scale) const;
    EnemyManager* Enemies() const;

    float _damage = 0.0f;
    engine::Ref<EnemyBase> _targetEnemy;
    float _moveTotalTime = 0.0f;
    glm::vec3 _hitPosition{0.0f};
    glm::vec3 _moveFromPosition{0.0f};
    float _moveSpeed = 0.0f;
    float _moveTimer = 0.0f;
    float _totalDistance = 0.0f;
    glm::vec3 _tmpMovePosition{0.0f};
    bool _canMove = false;
    bool _arrived = false;
    double _firedAt = 0.0;
    engine::Ref<TowerBase> _source;
    engine::Ref<BuilderTowerManager> _keeper;
};

// An arrow of the arrow tower, on an arc; with an explosion radius it splashes on arrival.
class Bullet_Tower_Arrow : public BulletBase {
public:
    engine::Ref<engine::TrailRenderer> Trail;
    engine::Ref<engine::MeshFilter> MeshFilter;
    std::vector<engine::MeshRef> MeshList;  // entry 1: the explosive arrow

    float BulletExplodeRadius() const { return _bulletExplodeRadius; }
    void SetBulletExplodeRadius(float radius);
    void SetAttackTarget(EnemyBase* enemy, float bulletMoveTotalTime, const glm::vec3& hitPosition,
                         float bulletMoveTopHeight, float damage);

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void Arrive();
    void Explode();

    float _moveTopHeight = 0.0f;
    float SpeedY = 0.0f;
    float Gy = 0.0f;
    float Vy = 0.0f;
    float _bulletExplodeRadius = 0.0f;
};

// An ice ball of the frost tower, straight: it slows and damages its target, or with a splash
// radius every enemy around the impact.
class Bullet_Tower_IceBall : public BulletBase {
public:
    static constexpr float kFadeSeconds = 1.0f;

    engine::Ref<engine::ParticleSystem> ParticleSystem;
    engine::Ref<engine::GameObject> DisplayObject;

    void SetAttackTarget(EnemyBase* enemy, float bulletMoveTotalTime, const glm::vec3& hitPosition,
                         float damage, float durationSlowMove, float slowSpeedPercent,
                         float bulletRadius);

protected:
    void Start() override;
    void FixedUpdate() override;

private:
    void Arrive();
    void Explode();

    bool* ParticleSystemEmit = nullptr;
    float _durationSlowMove = 0.0f;
    float _slowSpeedPercent = 0.0f;
    float _bulletRadius = 0.0f;
};

// A mortar shell, on an arc; it always explodes where it lands.
class Bullet_Tower_Mortar : public BulletBase {
public:
    void SetAttackTarget(EnemyBase* enemy, float bulletMoveTotalTime, const glm::vec3& hitPosition,
                         float bulletMoveTopHeight, float damage, float bulletExplodeRadius);

protected:
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    float _moveTopHeight = 0.0f;
    float SpeedY = 0.0f;
    float Gy = 0.0f;
    float Vy = 0.0f;
    float _bulletExplodeRadius = 0.0f;
};

// A sniper bullet, fast and straight.
class Bullet_Tower_Snipe : public BulletBase {
public:
    void SetAttackTarget(EnemyBase* enemy, float bulletMoveTotalTime, const glm::vec3& hitPosition,
                         float damage);

protected:
    void FixedUpdate() override;
    void OnDestroy() override;
};

}  // namespace skerry
