#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/gfx/ParticleSystem.h"
#include "towers/TowerBase.h"

namespace skerry {

// Kind 5, the mortar: shells on an arc, exploding where they land.
class MortarTower : public TowerBase {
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

}  // namespace skerry
