/*
 * Turns the enemy once per drawn frame through its EnemyBase, and skips frames in which the model
 * was not seen lately.
 */
#include "enemies/EnemyTurning.h"

#include "enemies/EnemyBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace skerry {

void EnemyTurning::Awake() {
    _enemy = GetComponent<EnemyBase>();
}

void EnemyTurning::LateUpdate() {
    EnemyBase* enemy = _enemy.get();
    if (enemy == nullptr) {
        return;
    }
    const engine::MeshRenderer* model = Model.get();
    if (model != nullptr && !model->SeenLately()) {
        _turnedInView = false;
        return;
    }
    // True on the first frame back in view, false while it stays visible.
    enemy->TurnTowardItsWay(runtime().time().deltaTime(), !_turnedInView);
    _turnedInView = true;
}

}  // namespace skerry
