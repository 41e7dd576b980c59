#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/gfx/LineRenderer.h"
#include "towers/TowerBase.h"

namespace skerry {

// Kind 2, the beam tower: a beam on its target, DamageSec a second.
class BeamTower : public TowerBase {
public:
    engine::Ref<engine::GameObject> RotatePart_H;
    engine::Ref<engine::GameObject> RotatePart_V;
    float RotateSpeed = kDefaultRotateSpeed;
    engine::Ref<engine::LineRenderer> ConnectLineRender;

protected:
    void Start() override;
    void updateLogic(float dt) override;
};

}  // namespace skerry
