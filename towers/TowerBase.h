#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "config/GameConfigData.h"
#include "config/PrefabDatabase.h"
#include "enemies/EnemyBase.h"
#include "engine/audio/FeedbackPlayer.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "world/Node.h"

namespace skerry {

class BuilderTowerManager;
class EnemyBase;
class EnemyManager;

enum class TowerState : int { IDLE = 0, FILL_BULLET = 1, SHOT_BULLET = 2 };

// The names of the targeting rules a tower row may give. Only the first two are told apart;
// any other text picks any enemy in range.
struct GET_TARGET_ENEMY_LIKE {
    static constexpr const char* ClosestToUserHome = "ClosestToUserHome";
    static constexpr const char* ClosestToThisTower = "ClosestToThisTower";
    static constexpr const char* AnyOne = "AnyOne";
    static constexpr const char* InRadius = "InRadius";
};

// The part every tower kind shares: its row and the bonuses that events and its cell's height
// give it, the effective stats derived from them at every use, the shot timer, the held target
// and the choice of a new one, and the shot feedback. Each kind derives from it, runs the base
// steps and adds its own aiming, firing and effects.
//
// Beyond the rules, a tower counts the enemies it killed and the health it took, for the
// statistics of the match.
class TowerBase : public engine::Component, public DamageCredit {
public:
    static constexpr const char* kUpdateTargetCall = "UpdateTargetEnemy";
    static constexpr float kTargetPeriod = 0.1f;
    static constexpr float kDefaultRotateSpeed = 30.0f;

    // Set on the tower template.
    engine::Ref<engine::GameObject> ShotStartPos;
    engine::Ref<engine::FeedbackPlayer> Player_Shot;  // may be absent
    TowerState State = TowerState::IDLE;

    const GameConfigDataEntity_Tower* ConfigData() const { return _configData; }
    void SetConfigData(const GameConfigDataEntity_Tower* row) { _configData = row; }

    bool IsSelected() const { return _isSelected; }
    void SetIsSelected(bool selected);

    float NodeAddRadius() const { return _nodeAddRadius; }
    void SetNodeAddRadius(float value) { _nodeAddRadius = value; }
    float EventDamageSec() const { return _eventDamageSec; }
    void SetEventDamageSec(float value) { _eventDamageSec = value; }
    float EventDamage() const { return _eventDamage; }
    void SetEventDamage(float value) { _eventDamage = value; }
    float EventRadius() const { return _eventRadius; }
    void SetEventRadius(float value) { _eventRadius = value; }
    float EventShotRate() const { return _eventShotRate; }
    void SetEventShotRate(float value) { _eventShotRate = value; }
    float EventBulletRadius() const { return _eventBulletRadius; }
    void SetEventBulletRadius(float value) { _eventBulletRadius = value; }
    float EventSlowSpeedPercent() const { return _eventSlowSpeedPercent; }
    void SetEventSlowSpeedPercent(float value) { _eventSlowSpeedPercent = value; }
    float EventEffectDuration() const { return _eventEffectDuration; }
    void SetEventEffectDuration(float value) { _eventEffectDuration = value; }

    // The effective stats: the row with the bonuses, worked out at every use.
    const std::string& NameEN() const { return _configData->NameEN; }
    const std::string& NameCN() const { return _configData->NameCN; }
    const std::string& Info() const { return _configData->Info; }
    const std::string& GetTargetEnemyLike() const { return _configData->GetTargetEnemyLike; }
    float ShotRateSec() const { return _configData->ShotRateSec; }
    float BulletSpeed() const { return _configData->BulletSpeed; }
    float BulletTopHeight() const { return _configData->BulletTopHeight; }
    float DamageSec() const { return _configData->DamageSec + _eventDamageSec; }
    float Damage() const { return _configData->Damage + _eventDamage; }
    float Radius() const { return _configData->Radius + _eventRadius + _nodeAddRadius; }
    float ShotRate() const;
    float BulletRadius() const { return _configData->BulletRadius + _eventBulletRadius; }
    float SlowSpeedPercent() const {
        return _configData->SlowSpeedPercent + _eventSlowSpeedPercent;
    }
    float EffectDuration() const { return _configData->EffectDuration + _eventEffectDuration; }

    EnemyBase* TargetEnemy() const;
    // The cell it stands on, set by the builder.
    Node* Cell() const;
    void SetCell(Node* cell);
    // The keeper that built it: through it the tower finds the enemies, the templates it
    // clones and the signals of its effects. Set by the builder.
    BuilderTowerManager* Keeper() const { return _keeper.get(); }
    void SetKeeper(BuilderTowerManager* keeper);
    float ShotTimer() const { return _shotTimer; }
    bool CanFire() const { return _canFire; }

    // The enemies this tower killed and the health its hits took; and the health others' hits
    // took because it slowed their targets (DamageCredit).
    int Kills() const { return _kills; }
    float DamageDealt() const { return _damageDealt; }
    float DamageHelped() const { return _damageHelped; }
    void NoteDamage(float healthTaken, bool killed) override;
    void NoteHelp(float extraHealthTaken) override { _damageHelped += extraHealthTaken; }

    // Called after the bullet radius or slow bonus is written; kinds 1 and 6 show an upgrade.
    virtual void Refresh() {}
    virtual void UpdateTargetEnemy();

protected:
    void Start() override;
    void FixedUpdate() override;
    // One step of the tower; every kind runs the base step first.
    virtual void updateLogic(float dt);
    virtual void fire();
    virtual void SetSelect() {}
    virtual void SetUnSelect() {}
    // False (after the error line) when the tower has no row: a kind then sets up nothing.
    bool HasRow() const { return _configData != nullptr; }

    EnemyManager* Enemies() const;
    glm::vec3 Position() const;
    glm::vec3 MuzzlePosition() const;

    // The turning part `part` toward `point` by `rotateSpeed` × dt: yaw only; split (the
    // horizontal part the yaw, the vertical part's local rotation the pitch); or pitch and yaw.
    void TurnYawOnly(engine::GameObject& part, const glm::vec3& point, float rotateSpeed,
                     float dt) const;
    void TurnSplit(engine::GameObject& horizontal, engine::GameObject& vertical,
                   engine::GameObject& part, const glm::vec3& point, float rotateSpeed,
                   float dt) const;
    void TurnPitchAndYaw(engine::GameObject& part, const glm::vec3& point, float rotateSpeed,
                         float dt) const;

    // Where to shoot at the target: the distance from the muzzle to its aim point, the flight
    // time, the point on its path after that time, and whether that is its path's end.
    struct Lead {
        float distance = 0.0f;
        float time = 0.0f;
        glm::vec3 point{0.0f};
        bool pathEnd = false;
    };
    Lead LeadTarget(const EnemyBase& target) const;
    // The top of an arc to a target `distance` away, in world height.
    float ArcHeight(float distance) const;
    static glm::vec3 AimPoint(const EnemyBase& enemy);
    // A new projectile from `source`, at the muzzle, crediting this tower; nullptr (after an
    // error line) when the template is missing or is not a `Bullet`.
    template <class Bullet>
    Bullet* MakeBullet(const engine::TemplateRef& source) {
        engine::GameObject* object = InstantiateAtMuzzle(source);
        Bullet* bullet = object != nullptr ? object->GetComponent<Bullet>() : nullptr;
        if (bullet != nullptr) {
            bullet->SetSource(this);
        }
        return bullet;
    }
    engine::GameObject* InstantiateAtMuzzle(const engine::TemplateRef& source);
    const PrefabDatabase* Prefabs() const;

    // The answer of a search the tower repeats while it waits (for an enemy in range, or for
    // one not slowed yet), kept with where and how far it looked and the latest change of the
    // enemies there: until one enters, leaves, moves or changes near it, the search would
    // give the same answer, and is not run again.
    struct SearchMemo {
        bool kept = false;
        glm::vec3 centre{0.0f};
        float radius = 0.0f;
        std::uint64_t change = 0;
        engine::Ref<EnemyBase> answer;
    };
    // The kept answer, if nothing near changed since it was found.
    bool StillAnswered(const SearchMemo& memo) const;
    // Keeps `answer` as the search's answer now.
    void Remember(SearchMemo& memo, EnemyBase* answer) const;

    float _shotTimer = 2147483648.0f;
    bool _canFire = false;
    engine::Ref<EnemyBase> _targetEnemy;

private:
    const GameConfigDataEntity_Tower* _configData = nullptr;
    bool _isSelected = false;
    float _nodeAddRadius = 0.0f;
    float _eventDamageSec = 0.0f;
    float _eventDamage = 0.0f;
    float _eventRadius = 0.0f;
    float _eventShotRate = 0.0f;
    float _eventBulletRadius = 0.0f;
    float _eventSlowSpeedPercent = 0.0f;
    float _eventEffectDuration = 0.0f;
    CellRef _cell;
    engine::Ref<BuilderTowerManager> _keeper;
    int _kills = 0;
    float _damageDealt = 0.0f;
    float _damageHelped = 0.0f;
};

}  // namespace skerry
