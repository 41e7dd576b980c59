#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "config/GameConfigData.h"
#include "engine/audio/FeedbackPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/gfx/InterpolatedTransform.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/widgets/Bar.h"
#include "engine/widgets/TextLabel.h"

namespace skerry {

class EnemyManager;
class HitFlash;

// What hurts enemies and keeps count of it: credited with the health each hit takes and with
// the kill when the hit ends the enemy. What slows enemies is also credited with the health
// that others' hits take from an enemy it holds slowed, in the share the slow adds: at half
// speed an enemy stays twice as long in reach, so half of what it then takes is the slow's.
class DamageCredit {
public:
    virtual void NoteDamage(float healthTaken, bool killed) = 0;
    virtual void NoteHelp(float extraHealthTaken) { (void)extraHealthTaken; }

protected:
    ~DamageCredit() = default;
};

enum class EnemyState : int {
    Wait = 0,        // placed beyond an outlet, waiting for the wave to start
    WaitMoving = 1,  // walking from its waiting place to the outlet's door
    Idle = 2,        // no behaviour; nothing sets it
    Moving = 3,      // walking the path to the home
    Dead = 4,        // killed; paid and removed at the next fixed step
    WaitGod = 5,     // finished; waiting to be removed
    KnockDoor = 6,   // reached the end of the path; damages the home at the next fixed step
};

// The state's name as the simulator's dump writes it: "Wait", "WaitMoving", ...
const char* EnemyStateName(EnemyState state);

// One enemy of a wave. It waits beyond an outlet, walks to the outlet's door in a planned time
// when the wave starts, then along the path to the home at MoveSpeed path segments a second
// whatever their length, turning by heading only. It can be slowed, takes damage, pays its coins
// when killed and damages the home when it arrives. All motion is worked out in fixed steps by
// interpolation between path points, so towers can predict where it will be.
//
// A waiting enemy has nothing to do until the wave starts, so it sleeps from its first step
// until then: a map with a thousand of them waiting costs nothing per frame.
class EnemyBase : public engine::Component {
public:
    static constexpr const char* kRemoveCall = "__RemoveAfterKnock__";
    static constexpr float kRemoveAfterKnockSeconds = 0.1f;
    static constexpr float kCoinEffectSeconds = 2.0f;

    // Set on the enemy template.
    bool NeedDebug = false;
    engine::Ref<engine::GameObject> HitPos;
    engine::Ref<engine::TextLabel> HPText;
    engine::Ref<engine::Bar> HPBar;
    engine::Ref<engine::ParticleSystem> ParticleSystem_Ripple;  // may be absent
    engine::Ref<engine::FeedbackPlayer> FxPlayer_OnHit;         // may be absent
    engine::Ref<engine::FeedbackPlayer> FxPlayer_OnDead;        // may be absent
    // What an enemy needs only once it sets off or is hurt (the hit point, and with `looks` the
    // health bar and its text, the ripple and the feedback): the template may leave it to
    // this, built then, so the crowds waiting beyond the outlets are only their bodies. Looks
    // are asked for only where something draws the match. None: all is there at once.
    using GearBuilder = std::function<void(engine::GameObject& root, EnemyBase& enemy, bool looks)>;
    std::shared_ptr<const GearBuilder> Gear;
    bool dressed() const { return _dressed; }

    // The manager that placed it: it joins its active enemies when it sets off, and tells it of
    // its kill and of its arrival. Set by the wave spawner.
    engine::Ref<EnemyManager> Manager;

    // Set by the wave spawner right after cloning the template.
    void init(const GameConfigDataEntity_Enemy* row);
    // Walks from where it stands to `door` in `seconds`, then along `path`.
    void StartWaitMove(const glm::vec3& door, float seconds, std::vector<glm::vec3> path);
    // Starts the walk along `path` from its first point; joins the manager's active enemies.
    void StartMove(std::vector<glm::vec3> path);

    const GameConfigDataEntity_Enemy* ConfigData() const { return _configData; }
    const std::string& NameEN() const { return _configData->NameEN; }
    const std::string& NameCN() const { return _configData->NameCN; }
    float HPMax() const { return static_cast<float>(_configData->HPMax); }
    // 64-bit, so that the row's drop and the event's bonus add up without overflow.
    std::int64_t CoinDrop() const { return _configData->CoinDrop; }
    float MoveSpeed() const { return _configData->MoveSpeed; }
    float RotateSpeed() const { return _configData->RotateSpeed; }
    int Damage() const { return _configData->Damage; }
    const std::string& Info() const { return _configData->Info; }
    const std::string& PrefabPath() const { return _configData->PrefabPath; }

    EnemyState State() const { return _state; }
    float Hp() const { return _hp; }
    // Never stored below 0; at 0 or less the dead feedback plays and the state becomes Dead,
    // whatever it was. The health bar follows in every case.
    void SetHp(float value);
    float HpMaybeLoss() const { return _hpMaybeLoss; }
    float EventMoveSpeed() const { return _eventMoveSpeed; }
    void SetEventMoveSpeed(float value) { _eventMoveSpeed = value; }
    float MoveSpeedAfterEvent() const { return MoveSpeed() * _eventMoveSpeed; }
    int EventCoinDrop() const { return _eventDropCoin; }
    void SetEventCoinDrop(int value) { _eventDropCoin = value; }
    // The speed now, in path segments a second: MoveSpeed × event factor × slow factor.
    float CurrentSpeed() const { return MoveSpeed() * _eventMoveSpeed * _slowTimeScalePercent; }
    const std::vector<glm::vec3>& MoveList() const { return _moveList; }
    // The planned duration of the walk to the door, in seconds.
    float WaitMovingSeconds() const { return waitMovingSpeed; }
    // The speed factor of the slow, 1 when not slowed.
    float SlowTimeScalePercent() const { return _slowTimeScalePercent; }

    // Damage of beam, blast and flame towers; `by` (if any) is credited with the health taken
    // and, when this hit made it Dead, with the kill.
    void OnHit(float damage, DamageCredit* by = nullptr);
    // A projectile of `damage` hits: the hit feedback, then the health drops; pending damage is
    // left to BulletUnLock.
    void BulletHit(float damage, DamageCredit* by = nullptr);
    // A projectile of `damage` is fired at this enemy, or leaves (hits or is destroyed).
    void BulletLock(float damage);
    void BulletUnLock(float damage);
    // The projectiles already in flight will kill it.
    bool IsMustDie() const { return _hp <= _hpMaybeLoss; }

    // Slows to `slowTimeScalePercent` of its speed for `duration` seconds. A slow that arrives
    // while slowed only replaces the remaining time; the first factor stays until the first
    // segment end after the time has run out. `by`, a component that is a DamageCredit (a
    // slowing totem), is credited with the share of later hits that the slow adds, while the
    // enemy stays slowed; the first such slower of a slow keeps the credit.
    void SlowDown(float duration, float slowTimeScalePercent, engine::Component* by = nullptr);
    bool IsSlowMoving() const { return _timeRemainingForSlowMove > 0.0f; }
    // Path points beyond the one it walks to: smaller is nearer the home; 0 on the last segment.
    int DistanceToUserHome() const;
    // Where it will be after `movedTime` seconds at the current speed, along the path points;
    // the last path point exactly once past the end.
    glm::vec3 GetTimeSetMove(float movedTime) const;
    // `position` is the last path point, all three coordinates equal.
    bool IsThisPositionMoveEnd(const glm::vec3& position) const;

    // Turns the model toward where it walks, by its turning speed over `dt`, or `atOnce`: a
    // look, which its turning part runs in drawn frames (EnemyTurning).
    void TurnTowardItsWay(float dt, bool atOnce);

    // Where it stands, as the target queries read it.
    glm::vec3 StandingPosition() const;
    // Puts it somewhere else at once (tests, tools): the manager's queries find it there.
    void PlaceAt(const glm::vec3& position);
    // Its place in the manager's list of active enemies: an earlier one has a smaller number; 0
    // until it sets off.
    std::uint64_t ListOrder() const { return _listOrder; }

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void OnDestroy() override;

private:
    friend class EnemyGrid;
    friend class EnemyManager;

    // The ripple and the health bar: shown once it is under way, hidden while it waits.
    void ShowUnderway(bool underway);
    // Builds the gear, once, and sets it up as the first step would have.
    void Dress();
    void HoldRipple();
    void ShowBar(bool shown);

    void TurnToward(const glm::vec3& target, float factor);
    // Moves it, telling the manager's grid.
    void MoveTo(const glm::vec3& position);
    // Tells the manager's grid that something its queries read changed.
    void Changed();
    void TakeDamage(float damage, DamageCredit* by);
    void FixedMoving(float dt);
    void PayAndRemove();
    void KnockDoor();
    // Leaves the ripple in the world where it is, to fade out on its own.
    void DetachRipple();
    void WriteDebugText();

    const GameConfigDataEntity_Enemy* _configData = nullptr;
    float _hp = 0.0f;
    float _hpMaybeLoss = 0.0f;
    std::vector<glm::vec3> _moveList;
    int _moveListIndex = 0;
    EnemyState _state = EnemyState::Wait;
    glm::vec3 _moveToPosition{0.0f};
    glm::vec3 _moveFromPosition{0.0f};
    float _moveTimer = 0.0f;
    float _movedDistance = 0.0f;
    float _eventMoveSpeed = 1.0f;
    int _eventDropCoin = 0;
    glm::vec3 waitMovingStartPos{0.0f};
    glm::vec3 waitMovingToPos{0.0f};
    float waitMovingSpeed = 0.0f;
    std::vector<glm::vec3> waitMovingMoveList;
    float _timeRemainingForSlowMove = 0.0f;
    float _slowTimeScalePercent = 1.0f;
    engine::Ref<engine::Component> _slowedBy;  // credited with the slow's share of hits
    float moveDistanceThisFrame = 0.0f;
    bool* ParticleSystem_Ripple_emission = nullptr;
    bool _dressed = false;
    engine::Ref<engine::InterpolatedTransform> _interpolation;
    engine::Ref<HitFlash> _flash;  // the model's flash when hurt, where the template has one
    std::uint64_t _listOrder = 0;
    std::int32_t _gridCell = -1;  // where the manager's grid keeps it (EnemyGrid)
    std::int32_t _gridSlot = -1;
    glm::vec3 _gridPosition{0.0f};
    glm::vec2 _gridCellCorner{0.0f};
};

}  // namespace skerry
