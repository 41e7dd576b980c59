#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "config/EventId.h"
#include "config/GameConfigData.h"
#include "config/GameConfigDataManager.h"
#include "config/PrefabDatabase.h"
#include "enemies/EnemyGrid.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "world/IslandManager.h"
#include "world/IslandOutletData.h"

namespace skerry {

class EnemyBase;

// The scene-wide manager of the enemies: places each wave's enemies in the empty squares beyond
// the outlets, sends them off one after another when the wave starts, keeps the list of the
// active (walking) enemies, says when the wave is cleared (that list runs empty), and answers
// the target queries of towers and projectiles. What the enemies do to the match (coins, the
// home's health, the end of a wave) it tells through its signals; the match listens.
class EnemyManager : public engine::Component {
public:
    // A rectangle of the ground plane: x from minX to maxX, z from minZ to maxZ.
    struct Area {
        float minX = 0.0f;
        float maxX = 0.0f;
        float minZ = 0.0f;
        float maxZ = 0.0f;
    };

    // The scheduler key of the wave's staggered start; only ever cancelled.
    static constexpr const char* kAllWaitEnemyStartCall = "_AllWaitEnemyStart";
    static constexpr int kMaxEnemiesPerOutlet = 12;

    // Where the outlets are, the enemy rows, and the coin effect's template.
    engine::Ref<IslandManager> Islands;
    engine::Ref<GameConfigDataManager> Config;
    std::shared_ptr<const PrefabDatabase> Prefabs;
    // The value of a stored event, nothing when it is not stored; and its removal. Unset, no
    // event counts as stored (the event store is wired in by the game scene).
    std::function<std::optional<float>(EventId)> StoredEventNum;
    std::function<void(EventId)> RemoveStoredEvent;

    // An enemy was killed and pays its coins (CoinDrop and its event bonus).
    engine::Event<const EnemyBase&> OnEnemyKilled;
    // An enemy reached the end of its path and damages the home.
    engine::Event<const EnemyBase&> OnEnemyReachedHome;
    // Every enemy of the started wave has set off and the last one is gone; also at once when
    // a wave starts with nobody waiting.
    engine::Event<> OnWaveCleared;

    const std::vector<EnemyBase*>& allEnemiesList() const { return _allEnemiesList; }
    // Enemies sent off at the last wave start that are still walking to their doors, in the order
    // they were sent.
    std::vector<EnemyBase*> EnemiesWalkingToDoors() const;
    bool IsAllWaitEnemyStart() const { return _isAllWaitEnemyStart; }

    // Places the waiting enemies of wave `wave` at every outlet (adding to those already waiting
    // there).
    void GenerateAllWaitEnemy(int wave);
    // Removes the enemies waiting at outlets that left the list.
    void DropWaiting(const std::vector<IslandOutletDataRef>& dropped);
    EnemyBase* GenerateEnemy(const Area& area, IslandOutletData& outlet,
                             const GameConfigDataEntity_Enemy& row);
    // Starts the wave: every waiting enemy walks to its outlet's door, the nearest first, and
    // the others after it so that they enter the path about 1.5 segments apart. The one-wave
    // events (half health, half speed, bounty) act on them.
    void AllWaitEnemyStart();
    void OnStartMove(EnemyBase& enemy);
    // An active enemy moved: the target queries find it where it is now.
    void OnEnemyMoved(EnemyBase& enemy);
    // Its health, pending damage or slow changed.
    void OnEnemyChanged(const EnemyBase& enemy);
    // A count that grows whenever an active enemy near `centre` (within `radius` on the ground
    // plane, or somewhat farther) enters, leaves, moves or changes: while it stands still, every
    // query there gives the answer it gave.
    std::uint64_t LatestChangeNear(const glm::vec3& centre, float radius) const {
        return _grid.LatestChangeNear(centre, radius);
    }
    // Every enemy of the wave is on its path: the one-wave events are used up.
    void OnAllWaitEnemiesStarted();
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
    // How many ranged queries were answered: for tests and benchmarks.
    std::uint64_t QueriesAnswered() const { return _queries; }

protected:
    void OnDestroy() override;

private:
    std::optional<float> StoredEvent(EventId eventId) const;
    void RemoveEvent(EventId eventId);
    template <class Keep>
    EnemyBase* ClosestToHome(const glm::vec3& centre, float radius, Keep keep) const;

    std::vector<EnemyBase*> _allEnemiesList;
    EnemyGrid _grid;  // the same enemies, by where they stand
    std::uint64_t _nextListOrder = 1;
    mutable std::uint64_t _queries = 0;
    int _needCountWaitMovingEnemy = 0;
    bool _isAllWaitEnemyStart = false;
    std::vector<engine::Ref<EnemyBase>> _sentOff;
};

}  // namespace skerry
