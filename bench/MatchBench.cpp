// Real matches at their late game, made through the simulation as a player's match is: a map of
// 300 explored islands, a wave of 100 to 10,000 enemies made from the game's templates sent off
// from the outlets, 0 to 1,000 towers of every kind beside the roads, firing the projectiles they
// really fire. Enemies never die and deal no damage, so a measured second meets the crowd it was
// built with. A step's cost is the CPU time of one simulated second, everything included, over
// its 50 fixed steps.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <ctime>
#include <map>
#include <memory>
#include <tuple>
#include <utility>
#include <vector>

#include "config/GameConfigLoader.h"
#include "enemies/EnemyBase.h"
#include "enemies/EnemyManager.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "game/Commands.h"
#include "game/GameManager.h"
#include "sim/Simulation.h"
#include "towers/Bullets.h"
#include "world/Island.h"
#include "world/IslandData.h"
#include "world/IslandManager.h"
#include "world/IslandOutletData.h"
#include "world/Node.h"

namespace {

using namespace skerry;

constexpr int kIslands = 300;
constexpr int kWave = 12;  // twelve enemies an outlet in each batch

// The game's configuration, but enemies that cannot be killed and do no harm; with `shotFactor`,
// the towers that fire projectiles fire that many times as often, at half the speed.
std::shared_ptr<const GameConfigData> EndlessConfig(float shotFactor = 1.0f) {
    static std::map<float, std::shared_ptr<const GameConfigData>> configs;
    std::shared_ptr<const GameConfigData>& config = configs[shotFactor];
    if (!config) {
        auto data = std::make_shared<GameConfigData>(
            *LoadGameConfigFile(engine::DefaultAssetRoot() / "config" / "game_config.json").data);
        for (GameConfigDataEntity_Enemy& row : data->Enemy) {
            row.HPMax = 1000000000;
            row.Damage = 0;
        }
        for (GameConfigDataEntity_Tower& row : data->Tower) {
            if (row.ShotRate > 0.0f && shotFactor > 1.0f) {
                row.ShotRate *= shotFactor;
                row.ShotRateMax *= shotFactor;
                row.BulletSpeed *= 0.5f;  // and their projectiles fly twice as long
            }
        }
        config = data;
    }
    return config;
}

double ThreadSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

std::size_t Waiting(const IslandManager& islands) {
    std::size_t waiting = 0;
    for (const auto& outlet : islands.AllIslandOutletDataList()) {
        waiting += outlet->AllWaitStartEnemy.size();
    }
    return waiting;
}

// Ground cells beside a road, those with the most enemies within 3 of them first: where the
// fight is.
std::vector<CellAddress> TowerPlaces(const IslandManager& islands, const EnemyManager& enemies) {
    struct Place {
        CellAddress cell;
        int crowd = 0;
    };
    std::vector<Place> places;
    for (const auto& ref : islands.AllIslandList()) {
        const Island* island = ref.get();
        if (island == nullptr || island->Data() == nullptr) {
            continue;
        }
        for (int r = 0; r < islands.IslandRowCount; ++r) {
            for (int c = 0; c < islands.IslandColCount; ++c) {
                const Node* node = island->GetNodeByRowAndCol(r, c);
                if (node == nullptr || node->data == nullptr ||
                    node->data->WalkAble != NodeData::kGround) {
                    continue;
                }
                bool besideRoad = false;
                for (const auto& [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                    const Node* next = island->GetNodeByRowAndCol(r + dr, c + dc);
                    besideRoad = besideRoad || (next != nullptr && next->data != nullptr &&
                                                next->data->WalkAble == NodeData::kRoad);
                }
                if (!besideRoad) {
                    continue;
                }
                const glm::vec3 at = island->GetWorldPositionByRowAndCol(r, c);
                int crowd = 0;
                for (const EnemyBase* enemy : enemies.allEnemiesList()) {
                    const glm::vec3 d = enemy->transform().position() - at;
                    crowd += d.x * d.x + d.z * d.z <= 9.0f ? 1 : 0;
                }
                places.push_back(
                    {{island->Data()->RowIndex, island->Data()->ColIndex, r, c}, crowd});
            }
        }
    }
    std::stable_sort(places.begin(), places.end(),
                     [](const Place& a, const Place& b) { return a.crowd > b.crowd; });
    std::vector<CellAddress> cells;
    for (const Place& place : places) {
        cells.push_back(place.cell);
    }
    return cells;
}

void Apply(Simulation& sim, Command command) {
    const CommandResult result = sim.hub().Apply(std::move(command));
    if (!result.accepted()) {
        throw std::runtime_error(std::string(CommandName(command)) + ": " + result.message);
    }
}

// The map of kIslands islands, grown once and copied by growing it again from the same seed.
std::unique_ptr<Simulation> GrownMap(float shotFactor) {
    auto sim = std::make_unique<Simulation>(EndlessConfig(shotFactor), 7);
    sim->runtime().log().SetEchoToStderr(false);
    sim->Start();
    sim->Run(3.0);
    GameManager& hub = sim->hub();
    hub.SetWave(0);  // nobody waits while it grows
    while (static_cast<int>(hub.IslandManager->AllIslandList().size()) < kIslands) {
        hub.SetCoin(1 << 30);
        Apply(*sim, command::Explore{0, 0, 0});
        sim->PlayLogicFrames(1);
    }
    sim->Run(5.0);  // every island has risen
    return sim;
}

struct Match {
    std::unique_ptr<Simulation> sim;
    int towers = 0;
};

// A match of `enemies` enemies sent off 40 s ago, and `towers` towers built where they walk;
// with `shotFactor`, the towers that fire projectiles fire that many times as often.
Match MakeMatch(int enemies, int towers, float shotFactor = 1.0f) {
    Match match{GrownMap(shotFactor), 0};
    Simulation& sim = *match.sim;
    GameManager& hub = sim.hub();
    IslandManager& islands = *hub.IslandManager;
    hub.SetWave(kWave);
    while (Waiting(islands) < static_cast<std::size_t>(enemies)) {
        hub.EnemyManager->GenerateAllWaitEnemy(kWave);
    }
    // The surplus goes, the last of each outlet in turn.
    std::size_t surplus = Waiting(islands) - static_cast<std::size_t>(enemies);
    while (surplus > 0) {
        for (const auto& outlet : islands.AllIslandOutletDataList()) {
            if (surplus > 0 && !outlet->AllWaitStartEnemy.empty()) {
                if (EnemyBase* enemy = outlet->AllWaitStartEnemy.back().get()) {
                    sim.runtime().Destroy(enemy->gameObject());
                }
                outlet->AllWaitStartEnemy.pop_back();
                --surplus;
            }
        }
    }
    Apply(sim, command::StartWave{});
    sim.Run(40.0);
    const std::vector<CellAddress> places = TowerPlaces(islands, *hub.EnemyManager);
    for (int i = 0; i < towers && i < static_cast<int>(places.size()); ++i) {
        Apply(sim, command::Build{1 + i % 8, places[static_cast<std::size_t>(i)]});
        ++match.towers;
    }
    sim.Run(2.0);  // every tower has found its target
    return match;
}

struct Measured {
    double stepSeconds = 0.0;
    double walking = 0.0;
    double projectiles = 0.0;
    double queries = 0.0;  // target queries answered a step
};

// The steps of `seconds` simulated seconds, one at a time.
Measured Measure(benchmark::State& state, Simulation& sim) {
    Measured measured;
    int seconds = 0;
    for (auto _ : state) {
        const std::uint64_t asked = sim.hub().EnemyManager->QueriesAnswered();
        const double start = ThreadSeconds();
        sim.Run(1.0);
        measured.stepSeconds += (ThreadSeconds() - start) / 50.0;
        measured.queries +=
            static_cast<double>(sim.hub().EnemyManager->QueriesAnswered() - asked) / 50.0;
        ++seconds;
        state.PauseTiming();
        const EnemyManager& enemies = *sim.hub().EnemyManager;
        measured.walking += static_cast<double>(enemies.allEnemiesList().size() +
                                                enemies.EnemiesWalkingToDoors().size());
        std::size_t flying = 0;
        for (const BulletBase* bullet : sim.runtime().All<BulletBase>()) {
            flying += bullet->Flying() ? 1 : 0;
        }
        measured.projectiles += static_cast<double>(flying);
        state.ResumeTiming();
    }
    if (seconds > 0) {
        measured.stepSeconds /= seconds;
        measured.walking /= seconds;
        measured.projectiles /= seconds;
        measured.queries /= seconds;
    }
    return measured;
}

// The cost of a step with no tower, by crowd: what each tower adds is measured against it.
std::map<int, double>& StepWithoutTowers() {
    static std::map<int, double> steps;
    return steps;
}

void RealMatch(benchmark::State& state) {
    const int enemies = static_cast<int>(state.range(0));
    const int towers = static_cast<int>(state.range(1));
    Match match = MakeMatch(enemies, towers);
    const Measured measured = Measure(state, *match.sim);
    if (towers == 0) {
        StepWithoutTowers()[enemies] = measured.stepSeconds;
    }
    state.counters["step_us"] = measured.stepSeconds * 1e6;
    state.counters["walking"] = measured.walking;
    state.counters["towers"] = match.towers;
    state.counters["projectiles"] = measured.projectiles;
    state.counters["queries_per_step"] = measured.queries;
    state.counters["ns_per_enemy"] = measured.stepSeconds * 1e9 / std::max(1.0, measured.walking);
    const auto bare = StepWithoutTowers().find(enemies);
    if (match.towers > 0 && bare != StepWithoutTowers().end()) {
        state.counters["us_per_tower"] =
            (measured.stepSeconds - bare->second) * 1e6 / static_cast<double>(match.towers);
    }
}

// 300 towers among 3,000 enemies, those that fire projectiles firing `shotFactor` times as often
// at half the speed: over 1,000 projectiles in flight.
void RealBattle(benchmark::State& state) {
    Match match = MakeMatch(3000, 300, static_cast<float>(state.range(0)));
    const Measured measured = Measure(state, *match.sim);
    state.counters["step_us"] = measured.stepSeconds * 1e6;
    state.counters["walking"] = measured.walking;
    state.counters["towers"] = match.towers;
    state.counters["projectiles"] = measured.projectiles;
}

}  // namespace

// Towers 0 first for each crowd: the others are measured against it.
BENCHMARK(RealMatch)
    ->ArgNames({"enemies", "towers"})
    ->Args({100, 0})
    ->Args({100, 100})
    ->Args({800, 0})
    ->Args({800, 300})
    ->Args({1000, 0})
    ->Args({1000, 100})
    ->Args({1000, 300})
    ->Args({3000, 0})
    ->Args({3000, 100})
    ->Args({3000, 300})
    ->Args({3000, 1000})
    ->Args({10000, 0})
    ->Args({10000, 300})
    ->Args({10000, 1000})
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(RealBattle)
    ->ArgName("shotFactor")
    ->Arg(8)
    ->Arg(40)
    ->Iterations(3)
    ->Unit(benchmark::kMillisecond);
