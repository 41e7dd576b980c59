/*
 * Waits for an enemy in range, then hits everything around the tower after a delay. fire restarts
 * the timer and enters SHOT_BULLET; updateLogic deals the damage once the delay has passed and
 * returns to IDLE.
 */
#include "towers/BlastTower.h"

#include <algorithm>

#include "enemies/EnemyBase.h"
#include "enemies/EnemyManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "towers/BuilderTowerManager.h"

namespace skerry {

void BlastTower::updateLogic(float dt) {
    TowerBase::updateLogic(dt);
    if (State == TowerState::SHOT_BULLET) {
        _shotAnimTimer += dt;
        if (_shotAnimTimer >= kBlastDelaySeconds) {
            if (const EnemyManager* enemies = Enemies()) {
                for (EnemyBase* enemy :
                     enemies->GetRadiusEnemies(Position(), Radius() * kBlastReach)) {
                    // The list was gathered before the first hit, so each enemy is tested again at
                    // its turn.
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
        // Ready, and waiting for an enemy in range: it looks again only once something near
        // changed.
        if (!_targetEnemy) {
            // Reuses the remembered search result, which may be that nobody is in range, while it
            // still holds.
            if (StillAnswered(_waiting)) {
                _targetEnemy = _waiting.answer;
            } else {
                UpdateTargetEnemy();
                Remember(_waiting, _targetEnemy.get());
            }
        }
        if (_targetEnemy) {
            fire();
        }
    }
}

void BlastTower::fire() {
    TowerBase::fire();
    _shotAnimTimer = 0.0f;
    State = TowerState::SHOT_BULLET;
}

}  // namespace skerry
