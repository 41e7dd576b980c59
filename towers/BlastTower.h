#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/gfx/ParticleSystem.h"
#include "towers/TowerBase.h"

namespace skerry {

// Kind 3, the blast tower: a blast around itself, 1 s after the shot, 10 % beyond its range.
class BlastTower : public TowerBase {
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
    SearchMemo _waiting;
};

}  // namespace skerry
