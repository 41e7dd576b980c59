#pragma once

#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "config/GameConfigData.h"
#include "engine/core/Component.h"
#include "world/IslandOutletData.h"

namespace skerry {

class EnemyBase;

// The scene-wide manager of the enemies: places each wave's enemies in the empty squares beyond
// the outlets, sends them off one after another when the wave starts, keeps the list of the
// active (walking) enemies, declares the wave won when that list runs empty, and answers the
// target queries of towers and projectiles.
class EnemyManager : public engine::Component {
public:
    // A rectangle of the ground plane: x from minX to maxX, z from minZ to maxZ.
    struct Area {
        float minX = 0.0f;
        float maxX = 0.0f;
        float minZ = 0.0f;
        float maxZ = 0.0f;
    };

    static constexpr const char* kAllWaitEnemyStartCall = "_AllWaitEnemyStart";
    static constexpr int kMaxEnemiesPerOutlet = 12;
    // Events read at a wave start: half health, half speed and extra coins for the enemies of
    // one wave; coins, or a chance of health, for the player.
    static constexpr int kEventHalfHealth = 32;
    static constexpr int kEventHalfSpeed = 33;
    static constexpr int kEventExtraCoin = 34;
    static constexpr int kEventWaveCoin = 36;
    static constexpr int kEventWaveHeal = 43;

    // The value of a stored event, nothing when it is not stored; and its removal. Unset, no
    // event counts as stored (the event store is wired in by the game scene).
    std::function<std::optional<float>(int eventId)> StoredEventNum;
    std::function<void(int eventId)> RemoveStoredEvent;

    const std::vector<EnemyBase*>& allEnemiesList() const { return _allEnemiesList; }
    // Enemies sent off at the last wave start that are still walking to their doors, in the order
    // they were sent.
    std::vector<EnemyBase*> EnemiesWalkingToDoors() const;
    bool IsAllWaitEnemyStart() const { return _isAllWaitEnemyStart; }

    // Places the waiting enemies of the current wave at every outlet (adding to those already
    // waiting there).
    void GenerateAllWaitEnemy();
    EnemyBase* GenerateEnemy(const Area& area, IslandOutletData& outlet,
                             const GameConfigDataEntity_Enemy& row);
    // Starts the wave: every waiting enemy walks to its outlet's door, the nearest first, and
    // the others after it so that they enter the path about 1.5 segments apart.
    void AllWaitEnemyStart();
    void OnStartMove(EnemyBase& enemy);
    void _AllWaitEnemyStart();
    void OnDestroyEnemy(EnemyBase& enemy);

    // The enemy types of wave `wave`: the ordinary types and the special (boss) types.
    static std::vector<int> OrdinaryTypes(int wave);
    static std::vector<int> SpecialTypes(int wave);

    // Target queries over the active enemies, in list order. The distance of an enemy is from
    // (centre.x, 0, centre.z) to its position; in range means at most `radius`. Valid enemies
    // are those not already doomed by the projectiles in flight (IsMustDie). Ties go to the
    // earliest in the list.
    EnemyBase* GetClosestToUserHomeEnemy() const;
    EnemyBase* GetClosestToUserHomeEnemy(const glm::vec3& centre, float radius) const;
    EnemyBase* GetClosestToThisTowerEnemy(const glm::vec3& centre, float radius) const;
    EnemyBase* GetAnyOneEnemy(const glm::vec3& centre, float radius) const;
    EnemyBase* GetClosestToUserHomeEnemyButNotSlowMove(const glm::vec3& centre, float radius) const;
    // Every active enemy in range, valid or not, in list order.
    std::vector<EnemyBase*> GetRadiusEnemies(const glm::vec3& centre, float radius) const;

protected:
    void OnDestroy() override;

private:
    std::optional<float> StoredEvent(int eventId) const;
    void RemoveEvent(int eventId);
    template <class Keep>
    EnemyBase* ClosestToHome(const glm::vec3& centre, float radius, Keep keep) const;

    std::vector<EnemyBase*> _allEnemiesList;
    int _needCountWaitMovingEnemy = 0;
    bool _isAllWaitEnemyStart = false;
    std::vector<engine::Ref<EnemyBase>> _sentOff;
};

}  // namespace skerry
