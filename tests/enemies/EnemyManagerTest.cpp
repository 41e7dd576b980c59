// The waves of a real match: what is placed at the outlets, how a wave sets off, the events a
// wave start reads, and the target queries.

#include "enemies/EnemyManager.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <set>
#include <vector>

#include "enemies/EnemyBase.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "tests/support/GameFixture.h"
#include "towers/BuilderTowerManager.h"
#include "towers/TowerBase.h"
#include "world/IslandManager.h"
#include "world/Node.h"

namespace skerry {
namespace {

// Runs the enemy manager through whole waves in a live match whose towers have been taken away. A
// test typically empties the outlets, places its own enemies with Waiting, runs a frame so that
// they start, and sets the wave off. An enemy then passes from its outlet's waiting list to those
// walking to the doors and, once at its door, to the active list. Active skips these stages and
// puts an enemy straight onto a path, for the target queries. Both helpers draw their settings
// from Row, which keeps them in the fixture's shared map.
class EnemyManagerTest : public testing::GameFixture {
protected:
    // The match without its first tower, which would shoot the enemies these tests watch.
    void SetUp() override {
        GameFixture::SetUp();
        PlayFor(2.0);
        for (TowerBase* tower : hub().BuilderTowerManager->Towers()) {
            hub().BuilderTowerManager->DestroyTower(tower->Cell());
        }
        Frames(1);
    }

    EnemyManager& manager() { return *hub().EnemyManager; }
    // Adding 0.5 rounds to the nearest frame, so a product that lands just under a whole number
    // does not lose one: 0.7 s plays 42 frames.
    void PlayFor(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    const std::vector<IslandOutletDataRef>& Outlets() {
        return hub().IslandManager->AllIslandOutletDataList();
    }

    // Removes every waiting enemy, so a test places its own.
    void ClearWaiting() {
        for (const IslandOutletDataRef& outlet : Outlets()) {
            // The entries are references that may outlive their enemy; one whose enemy is already
            // gone gives null and is skipped. Destroying an enemy does not shorten the list, so
            // the list is cleared separately afterwards.
            for (const auto& enemy : outlet->AllWaitStartEnemy) {
                if (EnemyBase* alive = enemy.get()) {
                    runtime().Destroy(alive->gameObject());
                }
            }
            outlet->AllWaitStartEnemy.clear();
        }
        Frames(1);
    }

    // Explores beyond the first outlet until the map has `count` outlets.
    void ExploreUntilOutlets(std::size_t count) {
        // The match must hit `count` exactly. Once the map has more outlets than that, the
        // remaining tries cannot bring it back and the assertion below fails.
        for (int tries = 0; tries < 12 && Outlets().size() != count; ++tries) {
            hub().SetCoin(1000000);
            hub().SetWave(2);
            sim->Explore(0);
            Frames(1);
        }
        ASSERT_EQ(Outlets().size(), count);
    }

    GameConfigDataEntity_Enemy& Row(float speed) {
        // Rows are only ever added, so the current size is always an unused key. A map also leaves
        // its elements where they are as it grows, which keeps the address handed to an enemy's
        // init valid when later rows are made; a vector could move them.
        GameConfigDataEntity_Enemy& row = rows[static_cast<int>(rows.size())];
        row.ID = 1;
        row.HPMax = 10;
        row.MoveSpeed = speed;
        row.RotateSpeed = 8.0f;
        row.Damage = 1;
        return row;
    }

    // A bare enemy waiting at `outlet`, `distance` from its door along +x.
    EnemyBase& Waiting(IslandOutletData& outlet, float distance, float speed = 1.0f) {
        // Unlike Active, this does not run the pending starts, so a test plays a frame after
        // placing its enemies. The list keeps the order of the calls, not of the distances.
        engine::GameObject& object = runtime().activeScene()->CreateObject("Enemy");
        object.transform().SetPosition(outlet.NodeDoorWorldPosition +
                                       glm::vec3(distance, 0.0f, 0.0f));
        EnemyBase& enemy = object.AddComponent<EnemyBase>();
        enemy.Manager = &manager();
        enemy.init(&Row(speed));
        outlet.AllWaitStartEnemy.emplace_back(enemy);
        return enemy;
    }

    // A bare enemy walking a path of `points` points, standing at `at`.
    EnemyBase& Active(glm::vec3 at, int points) {
        engine::GameObject& object = runtime().activeScene()->CreateObject("Enemy");
        EnemyBase& enemy = object.AddComponent<EnemyBase>();
        enemy.Manager = &manager();
        enemy.init(&Row(0.001f));
        runtime().RunPendingStarts();
        // All the points coincide and a segment takes 1 / 0.001 = 1000 s, so the enemy neither
        // moves nor gets closer to home during a test. Its place and its number of points alone
        // decide what the queries see.
        std::vector<glm::vec3> path(static_cast<std::size_t>(points), at);
        enemy.StartMove(path);
        return enemy;
    }

    std::map<int, GameConfigDataEntity_Enemy> rows;
};

TEST_F(EnemyManagerTest, WaveCompositionWithTwoOutlets) {
    ExploreUntilOutlets(2);
    struct Case {
        int wave;
        std::size_t perOutlet;
        std::set<int> specials;  // the types the one special enemy may take; empty: none
    };
    const Case cases[] = {{1, 1, {}},   {3, 3, {}},       {10, 10, {4}},
                          {11, 11, {}}, {20, 12, {4, 8}}, {41, 12, {}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.wave);
        ClearWaiting();
        hub().SetWave(c.wave);
        // Read after the clearing and just before the generation, so that the difference counts
        // the draws of the generation alone.
        const std::uint64_t draws = runtime().random().drawCount();
        manager().GenerateAllWaitEnemy(c.wave);
        const std::vector<int> ordinary = EnemyManager::OrdinaryTypes(c.wave);
        const std::set<int> allowed(ordinary.begin(), ordinary.end());
        int specials = 0;
        std::size_t placed = 0;
        for (std::size_t o = 0; o < Outlets().size(); ++o) {
            const auto& waiting = Outlets()[o]->AllWaitStartEnemy;
            ASSERT_EQ(waiting.size(), c.perOutlet);
            for (std::size_t i = 0; i < waiting.size(); ++i) {
                const int type = waiting[i]->ConfigData()->ID;
                const glm::vec3 at = waiting[i]->transform().position();
                EXPECT_EQ(at.y, 0.0f);
                // Only the first enemy of the first outlet may be special, so a special wave has
                // one however many outlets there are. All the others must come from the ordinary
                // list.
                if (o == 0 && i == 0 && !c.specials.empty()) {
                    EXPECT_TRUE(c.specials.contains(type)) << type;
                    ++specials;
                } else {
                    EXPECT_TRUE(allowed.contains(type)) << type;
                }
                ++placed;
            }
        }
        EXPECT_EQ(specials, c.specials.empty() ? 0 : 1);
        // Two draws place each enemy; from wave 4 on each type is drawn too, also from a list
        // of one.
        const std::uint64_t typeDraws = c.wave >= 4 || !c.specials.empty() ? placed : 0;
        // With two outlets, wave 3 places 6 enemies and takes 12 draws, none for the type. Wave 10
        // places 20 and takes 2 * 20 + 20 = 60, the special enemy's type included.
        EXPECT_EQ(runtime().random().drawCount() - draws, 2 * placed + typeDraws);
    }
    // Type 4, which wave 10 expects as its special, is absent from the ordinary types.
    EXPECT_EQ(EnemyManager::OrdinaryTypes(7), (std::vector<int>{1, 2, 3, 5, 6, 7}));
    EXPECT_EQ(EnemyManager::OrdinaryTypes(25).size(), 15u);
}

TEST_F(EnemyManagerTest, TheNearestSetsOffFirstAndTheOthersFollowBySpeed) {
    ClearWaiting();
    IslandOutletData& outlet = *Outlets().at(0);
    // Placed out of order; sorted by distance to the door: speeds 1, 2 and 1.
    EnemyBase& third = Waiting(outlet, 3.0f, 1.0f);
    EnemyBase& first = Waiting(outlet, 1.0f, 1.0f);
    EnemyBase& second = Waiting(outlet, 2.0f, 2.0f);
    Frames(1);
    hub().StartWaveNow();
    EXPECT_EQ(hub().GetGameState(), GameState::ENEMY_MOVING);
    // The first wait is 0.6 s, and each later one adds 1.5 divided by the speed of the enemy
    // ahead, not its own: 0.6 + 1.5 / 1 = 2.1, then 2.1 + 1.5 / 2 = 2.85.
    EXPECT_FLOAT_EQ(first.WaitMovingSeconds(), 0.6f);
    EXPECT_FLOAT_EQ(second.WaitMovingSeconds(), 2.1f);
    EXPECT_FLOAT_EQ(third.WaitMovingSeconds(), 2.85f);
    EXPECT_TRUE(outlet.AllWaitStartEnemy.empty());
    EXPECT_EQ(manager().EnemiesWalkingToDoors(),
              (std::vector<EnemyBase*>{&first, &second, &third}));
    EXPECT_FALSE(manager().IsAllWaitEnemyStart());
    // Each reaches the door in its time and joins the active enemies.
    PlayFor(3.0);
    // The active list is in order of arrival. By now the first enemy has been on its path for
    // about 2.4 s and must still be there, while the third has only just joined.
    EXPECT_EQ(manager().allEnemiesList(), (std::vector<EnemyBase*>{&first, &second, &third}));
    EXPECT_TRUE(manager().IsAllWaitEnemyStart());
    EXPECT_TRUE(manager().EnemiesWalkingToDoors().empty());
}

TEST_F(EnemyManagerTest, WaveStartPaysTheStoredCoinOrPerhapsHealth) {
    struct Case {
        std::map<int, float> stored;
        std::optional<double> draw;  // the chance's draw, when one is taken
        int coins;
        float hp;
    };
    // Amounts are cut to whole numbers: 15.9 pays 15 coins and 4.7 gives 4 health, 10 to 14. When
    // both events are stored, the coin one wins and no chance is drawn. A draw of 0.2 grants the
    // health and 0.5 does not.
    const Case cases[] = {
        {{{36, 15.9f}}, std::nullopt, 15, 10.0f},
        {{{36, 15.9f}, {43, 4.7f}}, std::nullopt, 15, 10.0f},
        {{{43, 4.7f}}, 0.2, 0, 14.0f},
        {{{43, 4.7f}}, 0.5, 0, 10.0f},
    };
    for (const Case& c : cases) {
        // Every case goes through the set-up again because the expected coins are totals, not
        // gains: the first two both end at 15, not at 15 and 30.
        SetUp();
        ClearWaiting();
        // One enemy has to wait here, since a wave with nobody waiting ends at once.
        Waiting(*Outlets().at(0), 1.0f);
        Frames(1);
        hub().SetHP(10.0f);
        for (const auto& [id, num] : c.stored) {
            hub().StoreEvent(id, num);
        }
        if (c.draw) {
            runtime().random().QueueScripted({*c.draw});
        }
        // Taken after the scripted value is queued; that value still counts as one draw when the
        // wave start uses it.
        const std::uint64_t draws = runtime().random().drawCount();
        hub().StartWaveNow();
        EXPECT_EQ(hub().GetCoin(), c.coins);
        EXPECT_FLOAT_EQ(hub().GetHP(), c.hp);
        EXPECT_EQ(runtime().random().drawCount() - draws, c.draw ? 1u : 0u);
    }
}

TEST_F(EnemyManagerTest, OneWaveEventsActOnItsEnemiesAndLeaveWhenTheLastIsOnThePath) {
    ClearWaiting();
    IslandOutletData& outlet = *Outlets().at(0);
    EnemyBase& a = Waiting(outlet, 1.0f);
    EnemyBase& b = Waiting(outlet, 2.0f);
    Frames(1);
    std::map<EventId, float> stored = {{EventId::HalfHealthWave, 1.0f},
                                       {EventId::HalfSpeedWave, 1.0f},
                                       {EventId::BountyWave, 6.9f}};
    // The manager now reads and removes events in this local map. It is captured by reference, so
    // a removal by the manager shows up in the checks below.
    manager().StoredEventNum = [&stored](EventId id) -> std::optional<float> {
        const auto found = stored.find(id);
        return found != stored.end() ? std::optional<float>(found->second) : std::nullopt;
    };
    manager().RemoveStoredEvent = [&stored](EventId id) { stored.erase(id); };
    manager().AllWaitEnemyStart();
    for (EnemyBase* enemy : {&a, &b}) {
        // Each event acts on both enemies: health 10 becomes 5, speed 1 becomes 0.5, and the
        // bounty of 6.9 is cut to 6 coins for each.
        EXPECT_FLOAT_EQ(enemy->Hp(), 5.0f);
        EXPECT_FLOAT_EQ(enemy->EventMoveSpeed(), 0.5f);
        EXPECT_EQ(enemy->EventCoinDrop(), 6);
    }
    EXPECT_FLOAT_EQ(b.WaitMovingSeconds(), 0.6f + 1.5f / 0.5f) << "staggered at half speed";
    // Starting the wave does not use the events up; they stay stored while an enemy is still on
    // its way to the door.
    EXPECT_EQ(stored.size(), 3u);
    // The last enemy needs 3.6 s to reach its door, so this ends just after it has joined the
    // path.
    PlayFor(3.7);
    EXPECT_TRUE(manager().IsAllWaitEnemyStart());
    EXPECT_TRUE(stored.empty());
}

TEST_F(EnemyManagerTest, AWaveWithNobodyWaitingEndsAtOnceAndKeepsItsEvents) {
    ClearWaiting();
    bool removed = false;
    manager().StoredEventNum = [](EventId id) -> std::optional<float> {
        return id == EventId::HalfSpeedWave ? std::optional<float>(1.0f) : std::nullopt;
    };
    manager().RemoveStoredEvent = [&removed](EventId) { removed = true; };
    const int wave = hub().GetWave();
    hub().StartWaveNow();
    // The state is back to idle before a single frame has run.
    EXPECT_EQ(hub().GetGameState(), GameState::IDLE);
    PlayFor(0.7);  // the victory step follows
    EXPECT_EQ(hub().GetWave(), wave + 1);
    // Events leave when the last enemy of a wave reaches the path. Nobody did here, so the stored
    // one remains.
    EXPECT_FALSE(removed);
    EXPECT_FALSE(Outlets().at(0)->AllWaitStartEnemy.empty()) << "the next wave waits";
}

TEST_F(EnemyManagerTest, QueriesTheirRangesAndTieBreaks) {
    ClearWaiting();
    // Active enemies in this order; DistanceToUserHome is the path length minus 2.
    EnemyBase& far = Active({0, 0, 0}, 6);     // 4 from home, at the centre
    EnemyBase& nearA = Active({3, 0, 0}, 4);   // 2, three units away
    EnemyBase& nearB = Active({1, 0, 0}, 4);   // 2, one unit away
    EnemyBase& high = Active({0, 2, 8}, 5);    // 3, at height 2
    EnemyBase& doomed = Active({0, 0, 1}, 3);  // 1, but already doomed
    // Pending damage of 100 against 10 health dooms it without hurting it, so it stays in the
    // active list.
    doomed.BulletLock(100.0f);
    const glm::vec3 centre(0.0f, 0.0f, 0.0f);

    // Without a centre and radius the whole list is searched. The doomed enemy is nearest to home
    // with 1 but is passed over, leaving the two that tie at 2.
    EXPECT_EQ(manager().GetClosestToUserHomeEnemy(), &nearA) << "ties go to the earliest";
    EXPECT_EQ(manager().GetClosestToUserHomeEnemy(centre, 2.0f), &nearB);
    EXPECT_EQ(manager().GetClosestToThisTowerEnemy(centre, 5.0f), &far)
        << "the nearest, also when it is the first in the list";
    EXPECT_EQ(manager().GetAnyOneEnemy({3, 0, 0}, 2.5f), &nearA);
    // The range includes its edge: nearA stands exactly 3 away. This query also returns doomed
    // enemies, unlike those that pick a single target, and keeps the order of the active list.
    EXPECT_EQ(manager().GetRadiusEnemies(centre, 3.0f),
              (std::vector<EnemyBase*>{&far, &nearA, &nearB, &doomed}));
    EXPECT_EQ(manager().GetClosestToUserHomeEnemy(centre, 1.0f), &nearB) << "doomed is skipped";

    nearB.SlowDown(5.0f, 0.5f);
    EXPECT_EQ(manager().GetClosestToUserHomeEnemyButNotSlowMove(centre, 3.0f), &nearA);

    // The centre counts at height 0: an enemy at height 2 under a centre at height 5 is 2 away.
    EXPECT_EQ(manager().GetAnyOneEnemy({0, 5, 8}, 2.0f), &high);
    EXPECT_EQ(manager().GetAnyOneEnemy({0, 5, 8}, 1.9f), nullptr);
    // With nothing in range this query gives an empty list, where the single-target ones give
    // null.
    EXPECT_TRUE(manager().GetRadiusEnemies({50, 0, 50}, 1.0f).empty());
}

}  // namespace
}  // namespace skerry
