// The cost of walking enemies: one fixed step with 100, 1,000 and 10,000 of them on the path,
// and each target query over that many.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "config/GameConfigDataManager.h"
#include "config/GameConfigLoader.h"
#include "enemies/EnemyBase.h"
#include "enemies/EnemyManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/GameManager.h"
#include "sim/Simulation.h"
#include "towers/Bullets.h"
#include "towers/TowerBase.h"

namespace {

using skerry::EnemyBase;
using skerry::EnemyManager;
using skerry::Simulation;

// A match with `count` enemies walking a long road, spread over a 60 × 60 square.
struct Crowd {
    std::unique_ptr<Simulation> sim;
    // Every enemy's init is given this row's address, so the row must stay in place while the
    // match runs. CrowdOf makes the Crowd on the heap and keeps it in a static map.
    skerry::GameConfigDataEntity_Enemy row;

    EnemyManager& manager() { return *sim->hub().EnemyManager; }
};

// A match started on the game's configuration at seed 7, quiet on stderr.
std::unique_ptr<Simulation> StartedMatch(std::shared_ptr<const skerry::GameConfigData> config) {
    auto sim = std::make_unique<Simulation>(std::move(config), 7);
    // Set before Start, so that nothing logged while the match starts is echoed to stderr.
    sim->runtime().log().SetEchoToStderr(false);
    sim->Start();
    return sim;
}

std::shared_ptr<const skerry::GameConfigData> GameConfig() {
    return skerry::LoadGameConfigFile(engine::DefaultAssetRoot() / "config" / "game_config.json")
        .data;
}

// A crowd is built the first time its count is asked for and reused after that, as the library may
// call a benchmark several times with growing iteration counts. It is not reset in between: the
// steps FixedStep runs move the enemies that later queries see.
Crowd& CrowdOf(int count) {
    static std::map<int, std::unique_ptr<Crowd>> crowds;
    std::unique_ptr<Crowd>& crowd = crowds[count];
    if (!crowd) {
        crowd = std::make_unique<Crowd>();
        const auto config = GameConfig();
        crowd->sim = StartedMatch(config);
        Simulation& sim = *crowd->sim;
        // The configuration is shared and const, so the slower speed goes into a copy. The enemy
        // table must hold at least one row.
        crowd->row = config->Enemy.front();
        crowd->row.MoveSpeed = 0.05f;  // so they stay on the road for the whole benchmark
        engine::Scene& scene = *sim.runtime().activeScene();
        for (int i = 0; i < count; ++i) {
            engine::GameObject& object = scene.CreateObject("Enemy");
            EnemyBase& enemy = object.AddComponent<EnemyBase>();
            enemy.Manager = sim.hub().EnemyManager.get();
            enemy.init(&crowd->row);
            sim.runtime().RunPendingStarts();
            // A hundred enemies to a row, 0.6 apart: i = 250 starts at x = 50 * 0.6 - 30 = 0 and z
            // = 2 * 0.6 - 30 = -28.8. A crowd of 10,000 fills the grid exactly; a larger one would
            // start again from the first corner.
            const float x = static_cast<float>(i % 100) * 0.6f - 30.0f;
            const float z = static_cast<float>(i / 100 % 100) * 0.6f - 30.0f;
            // The 40 points zigzag along z, with x switching between two values 1 apart. Each of
            // the 39 legs is about 1.41 long, so the road is about 55 units.
            std::vector<glm::vec3> path;
            for (int p = 0; p < 40; ++p) {
                path.push_back({x + static_cast<float>(p % 2), 0.0f, z + static_cast<float>(p)});
            }
            enemy.StartMove(std::move(path));
            // One enemy in seven is slowed, 143 of 1,000, so the not-slowed query has some to pass
            // over.
            if (i % 7 == 0) {
                enemy.SlowDown(1e6f, 0.5f);
            }
        }
        sim.runtime().Frame(1.0 / 50.0);
    }
    return *crowd;
}

void FixedStep(benchmark::State& state) {
    Crowd& crowd = CrowdOf(static_cast<int>(state.range(0)));
    engine::Runtime& runtime = crowd.sim->runtime();
    for (auto _ : state) {
        runtime.Frame(engine::Time::fixedDeltaTime);  // one fixed step's worth of time
    }
    state.counters["enemies"] = static_cast<double>(crowd.manager().allEnemiesList().size());
}

// A late-game battle: `towers` towers of all eight kinds among `enemies` walking enemies that
// never die, with `projectiles` more sniper rounds flying slowly overhead.
struct Battle {
    std::unique_ptr<Simulation> sim;
    skerry::GameConfigDataEntity_Enemy row;
};

// Kept like the crowds, one battle for each combination of the three sizes. A later call carries
// on from where the last one left the battle.
Battle& BattleOf(int towers, int enemies, int projectiles) {
    static std::map<std::tuple<int, int, int>, std::unique_ptr<Battle>> battles;
    std::unique_ptr<Battle>& battle = battles[{towers, enemies, projectiles}];
    if (!battle) {
        battle = std::make_unique<Battle>();
        const auto config = GameConfig();
        battle->sim = StartedMatch(config);
        Simulation& sim = *battle->sim;
        sim.Run(2.0);
        battle->row = config->Enemy.front();
        // Towers fire throughout the measurement, and a shrinking crowd would make later
        // iterations cheaper than earlier ones.
        battle->row.HPMax = 1000000000;
        battle->row.MoveSpeed = 0.05f;
        engine::Runtime& runtime = sim.runtime();
        engine::Scene& scene = *runtime.activeScene();
        // Enemies over a 60 × 60 square; towers among them.
        for (int i = 0; i < enemies; ++i) {
            EnemyBase& enemy = scene.CreateObject("Enemy").AddComponent<EnemyBase>();
            enemy.Manager = sim.hub().EnemyManager.get();
            enemy.init(&battle->row);
            runtime.RunPendingStarts();
            const float x = static_cast<float>(i % 100) * 0.6f - 30.0f;
            const float z = static_cast<float>(i / 100 % 100) * 0.6f - 30.0f;
            std::vector<glm::vec3> path;
            for (int p = 0; p < 40; ++p) {
                path.push_back({x + static_cast<float>(p % 2), 0.0f, z + static_cast<float>(p)});
            }
            enemy.StartMove(std::move(path));
        }
        const skerry::GameConfigDataManager& rows = *sim.hub().GameConfigDataManager;
        for (int i = 0; i < towers; ++i) {
            // Types run from 1 to 8 and repeat: tower 0 is type 1, tower 7 is type 8, tower 8 is
            // type 1 again. The configuration must have a row for each.
            const int type = 1 + i % 8;
            const auto* towerRow = rows.GetTowerConfigData(type);
            engine::GameObject& object =
                runtime.Instantiate(*runtime.resources().LoadTemplate(towerRow->PrefabPath));
            // Twenty to a row, 3 apart in x and 4 in z. With 300 towers the last stands at (27,
            // 0.2, 26), still inside the enemies' square.
            object.transform().SetPosition({static_cast<float>(i % 20) * 3.0f - 30.0f, 0.2f,
                                            static_cast<float>(i / 20) * 4.0f - 30.0f});
            object.GetComponent<skerry::TowerBase>()->SetConfigData(towerRow);
            object.GetComponent<skerry::TowerBase>()->SetKeeper(
                sim.hub().BuilderTowerManager.get());
        }
        for (int i = 0; i < projectiles; ++i) {
            engine::GameObject* object = runtime.Instantiate(sim.hub().Prefabs->Bullet_Tower_Snipe);
            object->GetComponent<skerry::BulletBase>()->SetKeeper(
                sim.hub().BuilderTowerManager.get());
            object->transform().SetPosition(
                {static_cast<float>(i % 40) - 20.0f, 8.0f, static_cast<float>(i / 40) - 20.0f});
            // There is no target enemy, only a far point at the rounds' own height. With 1,000
            // rounds the nearest starts at z = 4, so it has 496 units of z still to cover.
            object->GetComponent<skerry::Bullet_Tower_Snipe>()->SetAttackTarget(
                nullptr, 1e6f, {0.0f, 8.0f, 500.0f}, 1.0f);
        }
        sim.Run(1.0);  // every tower has a target and is firing
    }
    return *battle;
}

void Battlefield(benchmark::State& state) {
    Battle& battle = BattleOf(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                              static_cast<int>(state.range(2)));
    engine::Runtime& runtime = battle.sim->runtime();
    for (auto _ : state) {
        runtime.Frame(engine::Time::fixedDeltaTime);
    }
    // The towers' own shots are counted along with the added rounds, so the figure can exceed the
    // third argument. It is taken once, after the last iteration.
    std::size_t flying = 0;
    for (const skerry::BulletBase* bullet : runtime.All<skerry::BulletBase>()) {
        flying += bullet->Flying() ? 1 : 0;
    }
    state.counters["enemies"] =
        static_cast<double>(battle.sim->hub().EnemyManager->allEnemiesList().size());
    state.counters["projectiles"] = static_cast<double>(flying);
}

// Query is a template parameter, so the lambda is called directly, with no std::function in
// between. The match is not stepped here, so each iteration puts the same question to the same
// crowd, and DoNotOptimize keeps the compiler from dropping an answer nobody reads.
template <class Query>
void RunQuery(benchmark::State& state, Query query) {
    Crowd& crowd = CrowdOf(static_cast<int>(state.range(0)));
    const EnemyManager& manager = crowd.manager();
    const glm::vec3 centre(3.0f, 4.0f, 5.0f);
    for (auto _ : state) {
        benchmark::DoNotOptimize(query(manager, centre, 4.0f));
    }
    state.counters["enemies"] = static_cast<double>(manager.allEnemiesList().size());
}

void ClosestToHome(benchmark::State& state) {
    RunQuery(state, [](const EnemyManager& m, glm::vec3 c, float r) {
        return m.GetClosestToUserHomeEnemy(c, r);
    });
}
void ClosestToHomeAnywhere(benchmark::State& state) {
    RunQuery(state,
             [](const EnemyManager& m, glm::vec3, float) { return m.GetClosestToUserHomeEnemy(); });
}
void ClosestToTower(benchmark::State& state) {
    RunQuery(state, [](const EnemyManager& m, glm::vec3 c, float r) {
        return m.GetClosestToThisTowerEnemy(c, r);
    });
}
// The roads reach no further than x = 30.4 and the shifted centre is at x = 503, so nothing can
// match within a radius of 4.
void AnyOne(benchmark::State& state) {
    RunQuery(state, [](const EnemyManager& m, glm::vec3 c, float r) {
        // A centre no enemy is near: the whole list is walked.
        return m.GetAnyOneEnemy(c + glm::vec3(500.0f, 0.0f, 0.0f), r);
    });
}
void NotSlowed(benchmark::State& state) {
    RunQuery(state, [](const EnemyManager& m, glm::vec3 c, float r) {
        return m.GetClosestToUserHomeEnemyButNotSlowMove(c, r);
    });
}
void InRadius(benchmark::State& state) {
    // Only the size is passed on, but the gathering of the enemies happens inside the timed call.
    RunQuery(state, [](const EnemyManager& m, glm::vec3 c, float r) {
        return m.GetRadiusEnemies(c, r).size();
    });
}

}  // namespace

// The arguments are towers, enemies and projectiles. The three rows with 300 towers differ only in
// enemies, so comparing them shows what the crowd adds.
BENCHMARK(Battlefield)
    ->Args({100, 1000, 0})
    ->Args({300, 3000, 1000})
    ->Args({300, 1000, 1000})
    ->Args({300, 10000, 1000})
    ->Unit(benchmark::kMicrosecond);
// Registered before the queries and with the same counts, so in a full run it builds the crowds
// they reuse.
BENCHMARK(FixedStep)->Arg(100)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ClosestToHome)->Arg(100)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(ClosestToHomeAnywhere)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(ClosestToTower)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(3000)
    ->Arg(10000)
    ->Unit(benchmark::kMicrosecond);
BENCHMARK(AnyOne)->Arg(100)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(NotSlowed)->Arg(100)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond);
BENCHMARK(InRadius)->Arg(100)->Arg(1000)->Arg(3000)->Arg(10000)->Unit(benchmark::kMicrosecond);
