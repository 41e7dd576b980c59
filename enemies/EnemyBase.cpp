/*
 * Walks an enemy from its waiting place to the home and settles its health, its slow and its
 * removal. FixedUpdate runs a state machine: StartWaitMove leads to the door, StartMove takes over
 * on the path, FixedMoving goes from point to point until KnockDoor, and health falling to 0 leads
 * to PayAndRemove. Progress is a timer times the current speed, counted in path segments, and
 * GetTimeSetMove predicts from the same numbers. OnHit and BulletHit both end in SetHp. The row
 * must be set by init before Start, and Dress must run before the ripple, bar or feedback is used,
 * since the gear may build them only then.
 */
#include "enemies/EnemyBase.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "enemies/EnemyManager.h"
#include "enemies/HitFlash.h"
#include "engine/core/Format.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/math/Saturating.h"
#include "engine/widgets/Canvas.h"

namespace skerry {

// The switch has no default, so a compiler that checks enum switches can point out a new state
// without a name. A value outside the enum gives "?".
const char* EnemyStateName(EnemyState state) {
    switch (state) {
        case EnemyState::Wait:
            return "Wait";
        case EnemyState::WaitMoving:
            return "WaitMoving";
        case EnemyState::Idle:
            return "Idle";
        case EnemyState::Moving:
            return "Moving";
        case EnemyState::Dead:
            return "Dead";
        case EnemyState::WaitGod:
            return "WaitGod";
        case EnemyState::KnockDoor:
            return "KnockDoor";
    }
    return "?";
}

// A null row is accepted here with 0 health; Start reports it and puts the enemy to sleep.
void EnemyBase::init(const GameConfigDataEntity_Enemy* row) {
    _configData = row;
    _state = EnemyState::Wait;
    _hp = row != nullptr ? static_cast<float>(row->HPMax) : 0.0f;  // set again when it starts
}

void EnemyBase::Awake() {
    HoldRipple();
    _interpolation = GetComponent<engine::InterpolatedTransform>();
    _flash = GetComponent<HitFlash>();
    if (_interpolation) {
        _interpolation->SetEnabled(false);  // nothing to smooth while it waits
    }
}

void EnemyBase::Start() {
    // This must come before any use of HPMax, which reads through the row without a check.
    if (_configData == nullptr) {
        runtime().log().Error("EnemyBase on \"" + gameObject().name() +
                              "\": no enemy row; it takes no part in the wave");
        Sleep();
        return;
    }
    // Equal to what init stored, so SetHp does not take it for a wound and a waiting enemy stays
    // without its gear.
    SetHp(HPMax());
    // A waiting enemy puts its gear on when it sets off (its debug text, when asked for, shows
    // from the start).
    if (_state != EnemyState::Wait || NeedDebug || !Gear) {
        Dress();
    }
    // The ripple shows where the enemy walks through the water, and the health bar what it
    // has left, from the wave's start on: a crowd waiting beyond the outlets, all at full
    // health, shows neither.
    if (_state == EnemyState::Wait) {
        ShowUnderway(false);
        Sleep();  // until StartWaitMove: a waiting enemy has nothing to do
    } else {
        ShowUnderway(true);
    }
}

void EnemyBase::SetHp(float value) {
    // The gear comes first because the bar and the dead feedback used below may not exist until
    // Dress has built them.
    if (value < _hp) {
        Dress();  // hurt: its bar and its feedback are needed now
        if (_flash) {
            _flash->Flash();
        }
    }
    _hp = value;
    Changed();
    if (value <= 0.0f) {
        _hp = 0.0f;
        if (FxPlayer_OnDead) {
            FxPlayer_OnDead->Play();
        }
        _state = EnemyState::Dead;
        Wake();  // the next fixed step pays and removes it
    }
    if (HPBar) {
        HPBar->SetValue(_hp);
        // At full health the bar is left as it is, so the call from Start does not uncover a
        // waiting enemy's bar.
        if (_hp < HPMax()) {
            ShowBar(true);  // hurt: shown whatever it is doing
        }
    }
}

void EnemyBase::HoldRipple() {
    // Off until the enemy is under way; its emission is switched while it walks.
    if (engine::ParticleSystem* ripple = ParticleSystem_Ripple.get()) {
        ParticleSystem_Ripple_emission = &ripple->emission.enabled;
        ripple->gameObject().SetActive(false);
    }
}

void EnemyBase::Dress() {
    if (_dressed) {
        return;
    }
    // Set before the builder runs, so that a call back into Dress returns at once instead of
    // building twice.
    _dressed = true;
    if (Gear && *Gear) {
        // Every field set before any new part wakes, as when a template is cloned.
        engine::Runtime::ConstructionScope building(runtime());
        (*Gear)(gameObject(), *this, runtime().presenting() || NeedDebug);
    }
    // Repeated after Awake because the gear may only now have brought the ripple. It switches the
    // ripple off, which is why callers run ShowUnderway after Dress and not before.
    HoldRipple();
    if (HPBar) {
        HPBar->SetMaxValue(HPMax());
        HPBar->SetValue(_hp);
    }
    if (HPText) {
        HPText->gameObject().SetActive(NeedDebug);
    }
}

void EnemyBase::ShowUnderway(bool underway) {
    if (ParticleSystem_Ripple) {
        ParticleSystem_Ripple->gameObject().SetActive(underway);
    }
    ShowBar(underway);
}

void EnemyBase::ShowBar(bool shown) {
    if (!HPBar) {
        return;
    }
    HPBar->gameObject().SetActive(shown);
    // With nothing else on it (the debug text is off), the bar's canvas goes too: hundreds of
    // waiting enemies' canvases need no projecting or sorting each frame.
    engine::GameObject* canvas = HPBar->gameObject().parent();
    if (canvas != nullptr && canvas->GetComponent<engine::Canvas>() != nullptr && !NeedDebug) {
        canvas->SetActive(shown);
    }
}

void EnemyBase::OnHit(float damage, DamageCredit* by) {
    TakeDamage(damage, by);
}

void EnemyBase::BulletHit(float damage, DamageCredit* by) {
    // The hit feedback may be part of the gear, so it has to be built before the check below.
    Dress();
    if (FxPlayer_OnHit) {
        FxPlayer_OnHit->Play();
    }
    TakeDamage(damage, by);
}

// Credits the health really lost, not the damage dealt: a hit of 25 on an enemy with 10 left
// counts as 10 and as the kill. A hit on one already Dead counts as 0 and no kill.
void EnemyBase::TakeDamage(float damage, DamageCredit* by) {
    const float before = _hp;
    const bool wasDead = _state == EnemyState::Dead;
    SetHp(_hp - damage);
    const float taken = std::max(0.0f, before - _hp);
    if (by != nullptr) {
        by->NoteDamage(taken, !wasDead && before > 0.0f && _hp <= 0.0f);
    }
    // The slower's share is what its factor adds: at factor 0.5 a hit that takes 10 credits it
    // with 5. It gets nothing for its own hits, nor once the slow's time has run out, even if the
    // factor still holds until the segment's end.
    if (IsSlowMoving() && _slowTimeScalePercent < 1.0f && taken > 0.0f) {
        if (auto* slower = dynamic_cast<DamageCredit*>(_slowedBy.get()); slower && slower != by) {
            slower->NoteHelp(taken * (1.0f - std::max(_slowTimeScalePercent, 0.0f)));
        }
    }
}

void EnemyBase::StartWaitMove(const glm::vec3& door, float seconds, std::vector<glm::vec3> path) {
    waitMovingStartPos = transform().position();
    waitMovingToPos = door;
    waitMovingSpeed = seconds;
    waitMovingMoveList = std::move(path);
    // On this walk the timer is a fraction from 0 to 1, not seconds: with 2 seconds planned, a
    // step of 0.02 s adds 0.01. Speed and slow factors play no part in it.
    _moveTimer = 0.0f;
    _state = EnemyState::WaitMoving;
    Wake();
    if (_interpolation) {
        _interpolation->SetEnabled(true);
    }
    Dress();
    ShowUnderway(true);
}

void EnemyBase::StartMove(std::vector<glm::vec3> path) {
    _moveList = std::move(path);
    _moveListIndex = 0;
    _movedDistance = 0.0f;
    const int n = static_cast<int>(_moveList.size());
    if (n > 0) {
        transform().SetPosition(_moveList[0]);
    }
    // With five points it walks from point 0 to point 1, so the distance starts at 0 and the next
    // index is 2. With one point or none the target is where it stands, and it still spends one
    // segment's time there before KnockDoor.
    const int k = n > 1 ? 1 : 0;
    const glm::vec3 target =
        n > 0 ? _moveList[static_cast<std::size_t>(k)] : transform().position();
    const glm::vec3 direction = target - transform().position();
    // A target on the spot gives no direction to head in, so the rotation is kept.
    if (glm::dot(direction, direction) >= 1e-10f) {
        transform().SetRotation(engine::FromHeading(engine::HeadingOfDirection(direction)));
    }
    _moveFromPosition = transform().position();
    _moveToPosition = target;
    _state = EnemyState::Moving;
    Wake();
    Dress();
    ShowUnderway(true);
    _moveTimer = 0.0f;
    _movedDistance = static_cast<float>(k - 1);
    _moveListIndex = k + 1;
    // Told last, when position, path, index and state already describe the walk.
    if (EnemyManager* manager = Manager.get()) {
        manager->OnStartMove(*this);
    }
}

void EnemyBase::FixedUpdate() {
    const float dt = engine::Time::fixedDeltaTime;
    switch (_state) {
        case EnemyState::Wait:
            _moveTimer = 0.0f;
            break;
        case EnemyState::WaitMoving:
            // Tested before the timer advances, so the enemy stands at the door for one step and
            // starts the path on the next.
            if (_moveTimer >= 1.0f) {
                StartMove(waitMovingMoveList);
                break;
            }
            _moveTimer += dt / waitMovingSpeed;
            transform().SetPosition(waitMovingStartPos + (waitMovingToPos - waitMovingStartPos) *
                                                             std::clamp(_moveTimer, 0.0f, 1.0f));
            break;
        case EnemyState::Moving:
            FixedMoving(dt);
            break;
        case EnemyState::Dead:
            PayAndRemove();
            break;
        case EnemyState::KnockDoor:
            KnockDoor();
            break;
        case EnemyState::Idle:
        case EnemyState::WaitGod:
            break;
    }
    if (NeedDebug) {
        WriteDebugText();
    }
}

void EnemyBase::FixedMoving(float dt) {
    // Compared before and after the countdown, so the manager is told on the one step in which the
    // slow ends. The countdown runs only here, while the enemy walks the path.
    const bool slowed = IsSlowMoving();
    _timeRemainingForSlowMove -= dt;
    if (slowed && !IsSlowMoving()) {
        Changed();  // the slow ended: the queries that skip slowed enemies see it
    }
    _moveTimer += dt;
    const float v = CurrentSpeed();
    // The share of the segment covered so far, worked out from the segment's start: a timer of 0.5
    // s at speed 1.5 gives 0.75. At 1 or more the point is reached, and the clamp below lands
    // exactly on it.
    moveDistanceThisFrame = _moveTimer * v;
    MoveTo(_moveFromPosition +
           (_moveToPosition - _moveFromPosition) * std::clamp(moveDistanceThisFrame, 0.0f, 1.0f));
    _movedDistance += dt * v;
    if (moveDistanceThisFrame < 1.0f) {
        return;
    }
    // The factor outlasts the slow's time until a point is reached, because the whole timer is
    // multiplied by the present speed. At base speed 1 and factor 0.5, a timer of 1 s means
    // halfway; restoring the factor there would jump the enemy to the segment's end.
    if (_slowTimeScalePercent != 1.0f && _timeRemainingForSlowMove <= 0.0f) {
        _timeRemainingForSlowMove = 0.0f;
        _slowTimeScalePercent = 1.0f;
        _moveFromPosition = transform().position();
    }
    const int n = static_cast<int>(_moveList.size());
    if (_moveListIndex >= n) {
        _state = EnemyState::KnockDoor;
        return;
    }
    _moveFromPosition = transform().position();
    _moveToPosition = _moveList[static_cast<std::size_t>(_moveListIndex)];
    // Set afresh at each point, so neither overshoot nor rounding from the steps builds up. On
    // reaching point 1 the index is 2 and the distance becomes exactly 1.
    _movedDistance = static_cast<float>(_moveListIndex - 1);
    _moveListIndex += 1;
    _moveTimer = 0.0f;
}

glm::vec3 EnemyBase::StandingPosition() const {
    // Straight from the transform for the usual enemy at the root of the scene: the queries
    // read it for many enemies.
    return gameObject().parent() == nullptr ? transform().localPosition : transform().position();
}

void EnemyBase::MoveTo(const glm::vec3& position) {
    transform().SetPosition(position);
    if (EnemyManager* manager = Manager.get()) {
        manager->OnEnemyMoved(*this);
    }
}

// Only the transform and the manager's grid change. The segment's ends stay, so the next fixed
// step puts a walking enemy back on its way.
void EnemyBase::PlaceAt(const glm::vec3& position) {
    MoveTo(position);
}

void EnemyBase::Changed() {
    if (EnemyManager* manager = Manager.get()) {
        manager->OnEnemyChanged(*this);
    }
}

// Lock and unlock must be paired with the same damage, or IsMustDie goes wrong. With 30 health,
// two projectiles of 15 in flight make it true; when one is unlocked without hitting, it is false
// again.
void EnemyBase::BulletLock(float damage) {
    _hpMaybeLoss += damage;
    Changed();
}

void EnemyBase::BulletUnLock(float damage) {
    _hpMaybeLoss -= damage;
    Changed();
}

// Turns only in the two walking states. A slow scales the turning on the path as it does the walk,
// and nothing turns between reaching a point and the next fixed step.
void EnemyBase::TurnTowardItsWay(float dt, bool atOnce) {
    const glm::vec3* towards = nullptr;
    float rate = 0.0f;
    if (_state == EnemyState::WaitMoving) {
        towards = &waitMovingToPos;
        rate = RotateSpeed();
    } else if (_state == EnemyState::Moving && moveDistanceThisFrame < 1.0f) {
        towards = &_moveToPosition;
        rate = RotateSpeed() * _slowTimeScalePercent;
    }
    if (towards != nullptr) {
        TurnToward(*towards, atOnce ? 1.0f : dt * rate);
    }
}

void EnemyBase::TurnToward(const glm::vec3& target, float factor) {
    const glm::vec3 position = transform().position();
    if (position == target) {
        return;
    }
    const glm::vec3 d = target - position;
    const float lengthSquared = glm::dot(d, d);
    if (lengthSquared < 1e-10f) {
        return;
    }
    transform().SetRotation(engine::TurnHeadingToward(transform().rotation(), d, factor));
}

void EnemyBase::PayAndRemove() {
    if (EnemyManager* manager = Manager.get()) {
        // Listeners get the enemy while it still stands in place, before its removal is asked for.
        manager->OnEnemyKilled.Invoke(*this);
        // The coin effect is only a look, so it is left out where nothing draws the match.
        if (manager->Prefabs && runtime().presenting()) {
            if (engine::GameObject* effect =
                    runtime().Instantiate(manager->Prefabs->Effect_EnemyDropCoin)) {
                effect->transform().SetPosition(transform().position());
                runtime().Destroy(*effect, kCoinEffectSeconds);
            }
        }
    }
    _state = EnemyState::WaitGod;
    // Taken off before the enemy is destroyed, so that the ripple can outlive it and fade.
    DetachRipple();
    runtime().Destroy(gameObject());
}

void EnemyBase::KnockDoor() {
    if (EnemyManager* manager = Manager.get()) {
        manager->OnEnemyReachedHome.Invoke(*this);
    }
    // Removal waits a moment after the arrival is reported. The state set below keeps the
    // following fixed steps from reporting it again.
    Invoke(kRemoveCall, kRemoveAfterKnockSeconds, [this] {
        DetachRipple();
        runtime().Destroy(gameObject());
    });
    _state = EnemyState::WaitGod;
}

void EnemyBase::DetachRipple() {
    engine::ParticleSystem* ripple = ParticleSystem_Ripple.get();
    if (ripple == nullptr) {
        return;
    }
    ripple->gameObject().SetParent(nullptr, true);
    if (ParticleSystem_Ripple_emission != nullptr) {
        *ParticleSystem_Ripple_emission = false;
    }
    runtime().Destroy(ripple->gameObject(), ripple->main.duration);
    ParticleSystem_Ripple = nullptr;
    // This points into the particle system, so it must be dropped together with the reference. A
    // second call then finds no ripple and returns.
    ParticleSystem_Ripple_emission = nullptr;
}

void EnemyBase::OnDestroy() {
    if (EnemyManager* manager = Manager.get()) {
        manager->OnDestroyEnemy(*this);
    }
}

// A slow of 0.5 that meets one of 0.3 for 3 seconds stays at 0.5 with 3 seconds left, even if more
// remained. Once the time has run out, a new slow sets its own factor, although the old one may
// still hold until the segment's end.
void EnemyBase::SlowDown(float duration, float slowTimeScalePercent, engine::Component* by) {
    if (_timeRemainingForSlowMove <= 0.0f) {
        _slowTimeScalePercent = slowTimeScalePercent;
        _moveFromPosition = transform().position();
        // Replaced even by null, so the slower of an earlier slow is not credited for this one.
        _slowedBy = by;
    } else if (by != nullptr && !_slowedBy) {
        _slowedBy = by;  // it keeps a slow going that nothing else is credited for
    }
    _timeRemainingForSlowMove = duration;
    Changed();
}

int EnemyBase::DistanceToUserHome() const {
    // Of five points, the first segment leaves the index at 2 and gives 3; on the last segment it
    // is 5 and gives 0. The floor covers an empty path, whose index is already 1.
    return std::max(0, static_cast<int>(_moveList.size()) - _moveListIndex);
}

glm::vec3 EnemyBase::GetTimeSetMove(float movedTime) const {
    const int n = static_cast<int>(_moveList.size());
    if (n == 0) {
        return transform().position();
    }
    // In path points: 1.5 covered, at speed 2 for 1 second, gives 3.5, halfway between points 3
    // and 4. The present speed is taken for the whole time, so a slow ending on the way is not
    // foreseen.
    const float ahead = _movedDistance + CurrentSpeed() * movedTime;
    // A huge or infinite speed or time goes to the path's end; NaN (an infinite speed for no
    // time) stands where it is now.
    const float p = std::isnan(ahead) ? _movedDistance : ahead;
    const int i = engine::ClampToInt<int>(p, 0, n - 1, 0);
    // Returns the stored point itself rather than an interpolated one, so that the exact
    // comparison in IsThisPositionMoveEnd holds for it.
    if (i >= n - 1) {
        return _moveList.back();
    }
    const glm::vec3& from = _moveList[static_cast<std::size_t>(i)];
    const glm::vec3& to = _moveList[static_cast<std::size_t>(i) + 1];
    return from + (to - from) * std::clamp(p - static_cast<float>(i), 0.0f, 1.0f);
}

bool EnemyBase::IsThisPositionMoveEnd(const glm::vec3& position) const {
    return !_moveList.empty() && position == _moveList.back();
}

void EnemyBase::WriteDebugText() {
    if (HPText) {
        HPText->SetText(engine::FormatNumber(_hp) + "," + engine::FormatNumber(_hpMaybeLoss) + "," +
                        (IsSlowMoving() ? "Y" : "N"));
    }
}

}  // namespace skerry
