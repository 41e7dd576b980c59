#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/gfx/LineRenderer.h"
#include "towers/TowerBase.h"

namespace skerry {

// Kind 8, the sniper: one fast bullet per target, then a pause without turning.
class SniperTower : public TowerBase {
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
