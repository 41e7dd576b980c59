/*
 * Keeps a beam on the current target and hurts it every frame. The repeating search from Start
 * sets the target; updateLogic turns the parts, places the line and hides it when the target is
 * gone.
 */
#include "towers/BeamTower.h"

#include <algorithm>

#include "enemies/EnemyBase.h"
#include "enemies/EnemyManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "towers/BuilderTowerManager.h"
#include "towers/TowerParts.h"

namespace skerry {

using namespace towerparts;

void BeamTower::Start() {
    TowerBase::Start();
    if (!HasRow()) {
        return;
    }
    InvokeRepeating(kUpdateTargetCall, 0.0f, kTargetPeriod, [this] { UpdateTargetEnemy(); });
}

void BeamTower::updateLogic(float dt) {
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
    if (beam != nullptr && !Shown(beam)) {
        Show(beam, true);
        // Runs once each time the beam appears, not every frame.
        fire();
    }
    // Drawn even without a line, so the random sequence advances alike.
    const float jitter = runtime().random().Range(-0.06f, 0.06f);
    if (beam != nullptr) {
        beam->useWorldSpace = true;
        beam->SetPositions({MuzzlePosition(), aim + glm::vec3(0.0f, jitter, 0.0f)});
        beam->endWidth *= 0.5f;
    }
    // Scaled by frame time: 20 a second over 0.05 s is 1.
    target->OnHit(DamageSec() * dt, this);
}

}  // namespace skerry
