/*
 * Runs the steps common to the towers: charging the shot timer, dropping a target that left the
 * range, choosing a new one and working out the aim. FixedUpdate drives updateLogic, which raises
 * `_canFire`; fire clears it and restarts the timer. The target search is a separate call that
 * fills `_targetEnemy` only when it is empty. Enemies and templates are reached through the
 * keeper, so without one the lookups give nullptr and the search finds nothing.
 */
#include "towers/TowerBase.h"

#include <algorithm>

#include "enemies/EnemyBase.h"
#include "enemies/EnemyManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/math/Saturating.h"
#include "towers/BuilderTowerManager.h"
#include "world/Node.h"

namespace skerry {

// The cap covers row and bonus together: a row of 2, a bonus of 1.5 and a maximum of 3 give 3, not
// 3.5.
float TowerBase::ShotRate() const {
    return std::min(_configData->ShotRateMax, _configData->ShotRate + _eventShotRate);
}

// The hook runs before the flag changes, so inside SetSelect or SetUnSelect IsSelected() still
// gives the old value.
void TowerBase::SetIsSelected(bool selected) {
    if (selected) {
        SetSelect();
    } else {
        SetUnSelect();
    }
    _isSelected = selected;
}

Node* TowerBase::Cell() const {
    return _cell.get();
}

void TowerBase::SetCell(Node* cell) {
    _cell = cell;
}

void TowerBase::SetKeeper(BuilderTowerManager* keeper) {
    _keeper = keeper;
}

EnemyBase* TowerBase::TargetEnemy() const {
    return _targetEnemy.get();
}

void TowerBase::NoteDamage(float healthTaken, bool killed) {
    _damageDealt += healthTaken;
    _kills = engine::SaturatingAdd(_kills, killed ? 1 : 0);
}

// Logs a missing row but goes on, so a kind must ask HasRow() after this call before it reads a
// stat.
void TowerBase::Start() {
    if (_configData == nullptr) {
        runtime().log().Error("还没有设置塔的配置信息！！！");
    }
}

void TowerBase::FixedUpdate() {
    // The stats dereference the row unchecked, so no step may run without one.
    if (_configData != nullptr) {
        updateLogic(engine::Time::fixedDeltaTime);
    }
}

void TowerBase::updateLogic(float dt) {
    // The timer counts in shots: a rate of 2 adds 0.04 in a step of 0.02 s, so the next shot is
    // ready after about 25 steps. Its huge starting value makes the first shot ready at once.
    _shotTimer += ShotRate() * dt;
    if (_shotTimer >= 1.0f && !_canFire) {
        _canFire = true;
    }
    if (EnemyBase* target = _targetEnemy.get()) {
        // A target at exactly Radius() is kept. The step that drops one leaves the feedback
        // playing; a later step that begins without a target stops it.
        if (glm::distance(Position(), target->transform().position()) > Radius()) {
            _targetEnemy = nullptr;
        }
    } else if (Player_Shot && Player_Shot->IsPlaying()) {
        Player_Shot->Stop();
    }
}

void TowerBase::fire() {
    if (Player_Shot) {
        Player_Shot->Play();
    }
    _canFire = false;
    // Charge beyond 1 is thrown away, so a long wait does not save up extra shots.
    _shotTimer = 0.0f;
}

void TowerBase::UpdateTargetEnemy() {
    if (_targetEnemy) {
        return;
    }
    const EnemyManager* enemies = Enemies();
    if (enemies == nullptr || _configData == nullptr) {
        return;
    }
    const std::string& rule = GetTargetEnemyLike();
    if (rule == GET_TARGET_ENEMY_LIKE::ClosestToUserHome) {
        _targetEnemy = enemies->GetClosestToUserHomeEnemy(Position(), Radius());
    } else if (rule == GET_TARGET_ENEMY_LIKE::ClosestToThisTower) {
        _targetEnemy = enemies->GetClosestToThisTowerEnemy(Position(), Radius());
    } else {
        _targetEnemy = enemies->GetAnyOneEnemy(Position(), Radius());
    }
}

// Compares exactly, without tolerance: a moved tower or a changed radius bonus makes the memo
// stale just as a change among the enemies does.
bool TowerBase::StillAnswered(const SearchMemo& memo) const {
    const EnemyManager* enemies = Enemies();
    return memo.kept && enemies != nullptr && memo.centre == Position() &&
           memo.radius == Radius() &&
           enemies->LatestChangeNear(memo.centre, memo.radius) == memo.change;
}

// Call it straight after the search, since the change number is read here and not when the search
// ran. Without a manager `kept` is false, so StillAnswered refuses the memo.
void TowerBase::Remember(SearchMemo& memo, EnemyBase* answer) const {
    const EnemyManager* enemies = Enemies();
    memo.kept = enemies != nullptr;
    memo.centre = Position();
    memo.radius = Radius();
    memo.change = enemies != nullptr ? enemies->LatestChangeNear(memo.centre, memo.radius) : 0;
    memo.answer = answer;
}

EnemyManager* TowerBase::Enemies() const {
    const BuilderTowerManager* keeper = _keeper.get();
    return keeper != nullptr ? keeper->Enemies.get() : nullptr;
}

engine::GameObject* TowerBase::InstantiateAtMuzzle(const engine::TemplateRef& source) {
    engine::GameObject* object = runtime().Instantiate(source);
    if (object != nullptr) {
        object->transform().SetPosition(MuzzlePosition());
    }
    return object;
}

const PrefabDatabase* TowerBase::Prefabs() const {
    const BuilderTowerManager* keeper = _keeper.get();
    return keeper != nullptr ? keeper->Prefabs.get() : nullptr;
}

glm::vec3 TowerBase::Position() const {
    return transform().position();
}

glm::vec3 TowerBase::MuzzlePosition() const {
    return ShotStartPos ? ShotStartPos->transform().position() : Position();
}

namespace {

// The blend toward the look at `point` from `part`, as heading and pitch (roll dropped).
engine::EulerAngles Turned(const engine::GameObject& part, const glm::vec3& point,
                           float rotateSpeed, float dt) {
    const engine::Transform& t = part.transform();
    const glm::quat look = engine::LookRotation(point - t.position());
    // The blend takes a share of the turn still left, so the part slows as it nears the aim: speed
    // 30 at 0.02 s gives 0.6. From about 0.033 s the clamp makes it reach the look in one step.
    const glm::quat r = engine::Nlerp(t.rotation(), look, std::clamp(rotateSpeed * dt, 0.0f, 1.0f));
    return engine::ToEuler(r);
}

}  // namespace

void TowerBase::TurnYawOnly(engine::GameObject& part, const glm::vec3& point, float rotateSpeed,
                            float dt) const {
    const engine::EulerAngles e = Turned(part, point, rotateSpeed, dt);
    part.transform().SetRotation(engine::FromHeading(e.heading));
}

void TowerBase::TurnSplit(engine::GameObject& horizontal, engine::GameObject& vertical,
                          engine::GameObject& part, const glm::vec3& point, float rotateSpeed,
                          float dt) const {
    const engine::EulerAngles e = Turned(part, point, rotateSpeed, dt);
    horizontal.transform().SetRotation(engine::FromHeading(e.heading));
    vertical.transform().localRotation = engine::FromEuler({0.0f, e.pitch, 0.0f});
}

void TowerBase::TurnPitchAndYaw(engine::GameObject& part, const glm::vec3& point, float rotateSpeed,
                                float dt) const {
    const engine::EulerAngles e = Turned(part, point, rotateSpeed, dt);
    part.transform().SetRotation(engine::FromEuler({e.heading, e.pitch, 0.0f}));
}

glm::vec3 TowerBase::AimPoint(const EnemyBase& enemy) {
    return enemy.HitPos ? enemy.HitPos->transform().position() : enemy.transform().position();
}

TowerBase::Lead TowerBase::LeadTarget(const EnemyBase& target) const {
    Lead lead;
    lead.distance = glm::distance(MuzzlePosition(), AimPoint(target));
    // The time is measured to where the target is now, not to where it will be: 12 units at speed
    // 24 give 0.5 s, and the point is the target's place 0.5 s on. BulletSpeed() must be above
    // zero.
    lead.time = lead.distance / BulletSpeed();
    lead.point = target.GetTimeSetMove(lead.time);
    lead.pathEnd = target.IsThisPositionMoveEnd(lead.point);
    return lead;
}

float TowerBase::ArcHeight(float distance) const {
    // The arc grows with distance up to its top: with a top of 4 and a radius of 10, a target 5
    // away gives 2 and one 12 away still 4, each added to the muzzle's height.
    return std::min(BulletTopHeight() * distance / Radius(), BulletTopHeight()) +
           MuzzlePosition().y;
}

}  // namespace skerry
