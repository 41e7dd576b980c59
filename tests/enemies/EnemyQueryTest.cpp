// The enemy manager's target queries find their candidates through a grid of where the enemies
// stand; each must answer exactly as a scan of the whole active list in its order would. Random
// crowds walk, slow, die and pile up on the same spots, and thousands of queries of every kind,
// at ranges from 0 to beyond the map, are compared with the scan.

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <vector>

#include "enemies/EnemyBase.h"
#include "enemies/EnemyManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "tests/support/GameFixture.h"

namespace skerry {
namespace {

// The answers of a scan of the list, in its order, as the queries are documented.
struct Scan {
    const std::vector<EnemyBase*>& list;

    static float Squared(const glm::vec3& centre, const EnemyBase& enemy) {
        const glm::vec3 d = enemy.StandingPosition() - glm::vec3(centre.x, 0.0f, centre.z);
        return glm::dot(d, d);
    }
    static bool InRange(const glm::vec3& centre, float radius, const EnemyBase& enemy) {
        return radius >= 0.0f && Squared(centre, enemy) <= radius * radius;
    }

    template <class Keep>
    EnemyBase* ClosestToHome(const glm::vec3& centre, float radius, Keep keep) const {
        EnemyBase* best = nullptr;
        int bestDistance = std::numeric_limits<int>::max();
        for (EnemyBase* enemy : list) {
            if (InRange(centre, radius, *enemy) && !enemy->IsMustDie() && keep(*enemy) &&
                enemy->DistanceToUserHome() < bestDistance) {
                best = enemy;
                bestDistance = enemy->DistanceToUserHome();
            }
        }
        return best;
    }
    EnemyBase* ClosestToTower(const glm::vec3& centre, float radius) const {
        EnemyBase* best = nullptr;
        float bestDistance = std::numeric_limits<float>::infinity();
        for (EnemyBase* enemy : list) {
            const float distance = Squared(centre, *enemy);
            if (radius >= 0.0f && distance <= radius * radius && distance < bestDistance &&
                !enemy->IsMustDie()) {
                best = enemy;
                bestDistance = distance;
            }
        }
        return best;
    }
    EnemyBase* AnyOne(const glm::vec3& centre, float radius) const {
        for (EnemyBase* enemy : list) {
            if (InRange(centre, radius, *enemy) && !enemy->IsMustDie()) {
                return enemy;
            }
        }
        return nullptr;
    }
    std::vector<EnemyBase*> InRadius(const glm::vec3& centre, float radius) const {
        std::vector<EnemyBase*> found;
        for (EnemyBase* enemy : list) {
            if (InRange(centre, radius, *enemy)) {
                found.push_back(enemy);
            }
        }
        return found;
    }
};

class EnemyQueryTest : public testing::GameFixture {
protected:
    // `count` enemies set off over a square of `side` units: some on the same spots, some at
    // the heights of raised cells, on paths of random length and direction.
    void Crowd(std::mt19937& random, int count, float side) {
        std::uniform_real_distribution<float> place(-side / 2.0f, side / 2.0f);
        std::uniform_int_distribution<int> points(2, 12);
        std::uniform_int_distribution<int> height(0, 3);
        std::uniform_int_distribution<int> coin(0, 9);
        rows.resize(4);
        for (std::size_t i = 0; i < rows.size(); ++i) {
            rows[i].ID = 1;
            rows[i].HPMax = 100;
            rows[i].MoveSpeed = 0.5f + static_cast<float>(i);
            rows[i].RotateSpeed = 8.0f;
        }
        glm::vec3 last(0.0f);
        for (int i = 0; i < count; ++i) {
            engine::GameObject& object = runtime().activeScene()->CreateObject("Enemy");
            EnemyBase& enemy = object.AddComponent<EnemyBase>();
            enemy.Manager = hub().EnemyManager.get();
            enemy.init(&rows[static_cast<std::size_t>(i) % rows.size()]);
            runtime().RunPendingStarts();
            // A tenth of them where the one before stands: ties of distance.
            const glm::vec3 at =
                coin(random) == 0
                    ? last
                    : glm::vec3(place(random), 0.25f * static_cast<float>(height(random)),
                                place(random));
            std::vector<glm::vec3> path{at};
            for (int p = points(random); p > 0; --p) {
                path.push_back(path.back() +
                               glm::vec3(place(random) * 0.1f, 0.0f, place(random) * 0.1f));
            }
            enemy.StartMove(std::move(path));
            if (coin(random) < 2) {
                enemy.SlowDown(1.0f + static_cast<float>(coin(random)), 0.5f);
            }
            if (coin(random) == 0) {
                enemy.BulletLock(1000.0f);  // doomed
            }
            last = at;
        }
    }

    // Every query at `queries` random centres and ranges, each against the scan.
    void Compare(std::mt19937& random, int queries, float side) {
        const EnemyManager& manager = *hub().EnemyManager;
        const Scan scan{manager.allEnemiesList()};
        std::uniform_real_distribution<float> place(-side, side);
        std::uniform_real_distribution<float> unit(0.0f, 1.0f);
        const float ranges[] = {0.0f, 0.5f, 2.0f, 3.0f, 6.5f, 25.0f, 10.0f * side, 1e7f};
        for (int q = 0; q < queries; ++q) {
            const glm::vec3 centre(place(random), place(random) * 0.1f, place(random));
            const float radius = unit(random) < 0.5f ? ranges[q % 8] : unit(random) * 8.0f;
            SCOPED_TRACE(::testing::Message()
                         << "centre " << centre.x << "," << centre.z << " radius " << radius);
            const auto notSlowed = [](const EnemyBase& e) { return !e.IsSlowMoving(); };
            const auto all = [](const EnemyBase&) { return true; };
            ASSERT_EQ(manager.GetClosestToUserHomeEnemy(centre, radius),
                      scan.ClosestToHome(centre, radius, all));
            ASSERT_EQ(manager.GetClosestToUserHomeEnemyButNotSlowMove(centre, radius),
                      scan.ClosestToHome(centre, radius, notSlowed));
            ASSERT_EQ(manager.GetClosestToThisTowerEnemy(centre, radius),
                      scan.ClosestToTower(centre, radius));
            ASSERT_EQ(manager.GetAnyOneEnemy(centre, radius), scan.AnyOne(centre, radius));
            ASSERT_EQ(manager.GetRadiusEnemies(centre, radius), scan.InRadius(centre, radius));
            // Standing exactly on an enemy, at the distance of another.
            if (!scan.list.empty()) {
                const EnemyBase& on = *scan.list[static_cast<std::size_t>(q) % scan.list.size()];
                const glm::vec3 at = on.StandingPosition();
                ASSERT_EQ(manager.GetClosestToThisTowerEnemy(at, radius),
                          scan.ClosestToTower(at, radius));
                ASSERT_EQ(manager.GetRadiusEnemies(at, radius), scan.InRadius(at, radius));
            }
        }
    }

    std::vector<GameConfigDataEntity_Enemy> rows;
};

TEST_F(EnemyQueryTest, EveryQueryAnswersAsTheScanOfTheListWhileCrowdsWalkAndLeave) {
    struct Match {
        unsigned seed;
        int enemies;
        float side;  // the square they stand in
    };
    const Match matches[] = {{1, 40, 8.0f}, {2, 400, 40.0f}, {3, 1500, 120.0f}, {4, 3, 2.0f}};
    for (const Match& match : matches) {
        SCOPED_TRACE(match.seed);
        std::mt19937 random(match.seed);
        Crowd(random, match.enemies, match.side);
        for (int round = 0; round < 6; ++round) {
            Compare(random, 300, match.side);
            FixedSteps(17);  // they walk on, the slows wear off, some reach their path's end
            // A few are killed and some more set off.
            std::uniform_int_distribution<int> coin(0, 19);
            for (EnemyBase* enemy : hub().EnemyManager->allEnemiesList()) {
                if (coin(random) == 0) {
                    enemy->OnHit(1000.0f);
                }
            }
            Crowd(random, match.enemies / 10, match.side);
        }
        // Teleported far beyond the map, and back.
        if (!hub().EnemyManager->allEnemiesList().empty()) {
            EnemyBase& far = *hub().EnemyManager->allEnemiesList().front();
            far.PlaceAt({1e6f, 0.0f, -3e5f});
            Compare(random, 50, match.side);
            far.PlaceAt({0.0f, 0.0f, 0.0f});
            Compare(random, 50, match.side);
        }
        FixedSteps(50 * 60);  // every path has ended, slowed or not
        EXPECT_TRUE(hub().EnemyManager->allEnemiesList().empty());
        Compare(random, 20, match.side);
    }
}

}  // namespace
}  // namespace skerry
