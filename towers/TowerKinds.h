#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/gfx/LineRenderer.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/ParticleSystem.h"
#include "towers/Bullets.h"
#include "towers/TowerBase.h"

namespace skerry {

// Kind 1, the arrow tower: loads an arrow, then shoots it on an arc at where the target will be.
class Tower_1 : public TowerBase {
public:
    // The scheduler key of the reload.
    static constexpr const char* kFillCall = "__FillBullet__";

    engine::Ref<engine::GameObject> RotatePart;
    float RotateSpeed = kDefaultRotateSpeed;
    engine::Ref<engine::GameObject> FillStartPos;
    engine::Ref<engine::LineRenderer> BowLine;  // point 1: the middle of the string
    engine::Ref<engine::GameObject> BowLinePos_L;
    engine::Ref<engine::GameObject> BowLinePos_R;
    engine::Ref<engine::GameObject> BowLinePos_Ready;
    engine::Ref<engine::GameObject> BowLinePos_Shot;
    engine::Ref<engine::MeshFilter> Mesh_Tower_1_Bottom;
    engine::Ref<engine::MeshFilter> Mesh_Tower_1_RotatePart;
    std::vector<engine::MeshRef> MeshList_Tower_1_Bottom;      // entry 1: upgraded
    std::vector<engine::MeshRef> MeshList_Tower_1_RotatePart;  // entry 1: upgraded

    Bullet_Tower_Arrow* LoadedArrow() const { return _bullet.get(); }
    void Refresh() override;
    // Draws the string back and schedules the next arrow.
    void FillBullet();
    // The reload: a new arrow lies on the string.
    void MakeLoadedArrow();

protected:
    void Start() override;
    void updateLogic(float dt) override;
    void OnDestroy() override;

private:
    using TowerBase::fire;  // overloaded, not hidden: the shot below runs the base step first
    void fire(EnemyBase* enemy, float distance, float bulletMoveTotalTime,
              const glm::vec3& hitPosition);

    engine::Ref<Bullet_Tower_Arrow> _bullet;
    float FillAnimSpeed = 0.0f;
    float _bulletReadyTimer = 0.0f;
};

// Kind 2, the beam tower: a beam on its target, DamageSec a second.
class Tower_2 : public TowerBase {
public:
    engine::Ref<engine::GameObject> RotatePart_H;
    engine::Ref<engine::GameObject> RotatePart_V;
    float RotateSpeed = kDefaultRotateSpeed;
    engine::Ref<engine::LineRenderer> ConnectLineRender;

protected:
    void Start() override;
    void updateLogic(float dt) override;
};

// Kind 3, the blast tower: a blast around itself, 1 s after the shot, 10 % beyond its range.
class Tower_3 : public TowerBase {
public:
    static constexpr float kBlastDelaySeconds = 1.0f;
    static constexpr float kBlastReach = 1.1f;

    engine::Ref<engine::ParticleSystem> Shockwave;  // the ring of the blast; may be absent

    float ShotAnimTimer() const { return _shotAnimTimer; }

protected:
    void updateLogic(float dt) override;
    void fire() override;

private:
    float _shotAnimTimer = 0.0f;
};

// Kind 4, the flame tower: burns its target and the enemies around it, DamageSec a second.
class Tower_4 : public TowerBase {
public:
    static constexpr const char* kAroundCall = "UpdateTargetEnemyAroundList";
    static constexpr float kAroundPeriod = 0.3f;

    engine::Ref<engine::GameObject> RotatePart;
    float RotateSpeed = kDefaultRotateSpeed;
    engine::Ref<engine::ParticleSystem> Flame;  // shown while it burns; may be absent

    const std::vector<engine::Ref<EnemyBase>>& Burning() const { return _attackEnemiesList; }
    void UpdateTargetEnemyAroundList();

protected:
    void Start() override;
    void updateLogic(float dt) override;

private:
    void Burn(bool on);

    std::vector<engine::Ref<EnemyBase>> _attackEnemiesList;
};

// Kind 5, the mortar: shells on an arc, exploding where they land.
class Tower_5 : public TowerBase {
public:
    engine::Ref<engine::GameObject> RotatePart_H;
    engine::Ref<engine::GameObject> RotatePart_V;
    float RotateSpeed = kDefaultRotateSpeed;
    engine::Ref<engine::ParticleSystem> ParticleSystem;  // the muzzle blast

protected:
    void Start() override;
    void updateLogic(float dt) override;

private:
    using TowerBase::fire;
    void fire(EnemyBase* enemy, float distance, float bulletMoveTotalTime,
              const glm::vec3& hitPosition);

    bool* ParticleSystemEmit = nullptr;
};

// Kind 6, the frost tower: ice balls that slow; it prefers enemies not slowed yet.
class Tower_6 : public TowerBase {
public:
    engine::Ref<engine::GameObject> RotatePart;
    float RotateSpeed = kDefaultRotateSpeed;
    engine::Ref<engine::MeshFilter> Mesh_Tower_1_RotatePart;
    std::vector<engine::MeshRef> MeshList_Tower_1_RotatePart;  // entry 1: upgraded

    void UpdateTargetEnemy() override;
    void Refresh() override;

protected:
    void Start() override;
    void updateLogic(float dt) override;

private:
    using TowerBase::fire;
    void fire(EnemyBase* enemy, float distance, float bulletMoveTotalTime,
              const glm::vec3& hitPosition);
};

// Kind 7, the slowing totem: every 0.1 s it slows every enemy within its range.
class Tower_7 : public TowerBase {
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

// Kind 8, the sniper: one fast bullet per target, then a pause without turning.
class Tower_8 : public TowerBase {
public:
    engine::Ref<engine::GameObject> RotatePart;
    float RotateSpeed = kDefaultRotateSpeed;
    engine::Ref<engine::LineRenderer> AimLineRender;

    float CoolTimer() const { return _coolTimer; }

protected:
    void Start() override;
    void updateLogic(float dt) override;

private:
    using TowerBase::fire;
    void fire(EnemyBase* enemy, float distance, float bulletMoveTotalTime,
              const glm::vec3& hitPosition);

    float _coolTimer = 0.0f;
};

}  // namespace skerry
