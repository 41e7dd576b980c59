// The cost of the world map as it grows, with 10, 100 and 1,000 islands standing: a headless
// frame of an idle match, exploring one more island (generation, placement, the outlet rebuild
// and the freeing of what it replaced) and the outlet rebuild alone.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "config/GameConfigLoader.h"
#include "enemies/EnemyBase.h"
#include "enemies/EnemyManager.h"
#include "engine/core/Resources.h"
#include "game/GameManager.h"
#include "sim/Simulation.h"
#include "ui/ExploreButton.h"
#include "ui/ExploreButtons.h"
#include "world/IslandManager.h"

namespace {

using skerry::IslandManager;
using skerry::Simulation;

std::shared_ptr<const skerry::GameConfigData> Config() {
    static const auto config =
        skerry::LoadGameConfigFile(engine::DefaultAssetRoot() / "config" / "game_config.json").data;
    return config;
}

IslandManager& Islands(Simulation& sim) {
    return *sim.hub().IslandManager.get();
}

// Explores the square of the first explore button; false when the map has no open square left.
bool ExploreOnce(Simulation& sim) {
    for (const skerry::ExploreButtons* buttons : sim.runtime().All<skerry::ExploreButtons>()) {
        for (const auto& button : buttons->Buttons()) {
            if (const skerry::ExploreButton* live = button.get()) {
                sim.Do(skerry::command::Explore{live->Square()->RowIndex, live->Square()->ColIndex,
                                                std::nullopt});
                sim.runtime().Frame(0.0, 1);  // starts what it made, frees what it replaced
                return true;
            }
        }
    }
    return false;
}

// A match grown to `islands` islands by exploring at wave 1 (which piles one more batch of
// waiting enemies on every outlet with each new island).
std::unique_ptr<Simulation> GrowMap(int islands, std::uint32_t seed) {
    auto sim = std::make_unique<Simulation>(Config(), seed);
    sim->runtime().log().SetEchoToStderr(false);
    sim->Start();
    while (static_cast<int>(Islands(*sim).AllIslandList().size()) < islands) {
        sim->hub().SetCoin(1 << 30);
        if (!ExploreOnce(*sim)) {
            break;
        }
    }
    sim->Run(5.0);  // every island has risen
    return sim;
}

// A match with `islands` islands on the map, made on first use and kept for the benchmarks that
// leave it as they found it (each match has its own runtime, so they stand side by side).
Simulation& MapOf(int islands) {
    static std::map<int, std::unique_ptr<Simulation>> maps;
    std::unique_ptr<Simulation>& entry = maps[islands];
    if (!entry) {
        entry = GrowMap(islands, 7);
    }
    return *entry;
}

// One batch of waiting enemies at every outlet, as a wave leaves them, instead of the pile the
// growing left.
void OneBatchWaiting(Simulation& sim) {
    for (const auto& outlet : Islands(sim).AllIslandOutletDataList()) {
        for (const auto& enemy : outlet->AllWaitStartEnemy) {
            if (skerry::EnemyBase* alive = enemy.get()) {
                sim.runtime().Destroy(alive->gameObject());
            }
        }
        outlet->AllWaitStartEnemy.clear();
    }
    sim.hub().EnemyManager->GenerateAllWaitEnemy(sim.hub().GetWave());
    sim.runtime().Frame(0.0, 1);
}

// One frame of 1/60 s of a match at wave 1 waiting for the player: nothing moves, so a frame
// should cost the same whatever the size of the map and however many enemies wait beyond it.
void IdleFrame(benchmark::State& state) {
    Simulation& sim = MapOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        sim.runtime().Frame(sim.frameSeconds());
    }
    using Hook = engine::Runtime::FrameHook;
    state.counters["islands"] = static_cast<double>(Islands(sim).AllIslandList().size());
    std::size_t waiting = 0;
    for (const auto& outlet : Islands(sim).AllIslandOutletDataList()) {
        waiting += outlet->AllWaitStartEnemy.size();
    }
    state.counters["waiting"] = static_cast<double>(waiting);
    state.counters["fixed"] = static_cast<double>(sim.runtime().VisitedCount(Hook::FixedUpdate));
    state.counters["update"] = static_cast<double>(sim.runtime().VisitedCount(Hook::Update));
    state.counters["late"] = static_cast<double>(sim.runtime().VisitedCount(Hook::LateUpdate));
}

// Waiting enemies at every outlet: how many are placed in all.
std::size_t WaitingCount(Simulation& sim) {
    std::size_t waiting = 0;
    for (const auto& outlet : Islands(sim).AllIslandOutletDataList()) {
        waiting += outlet->AllWaitStartEnemy.size();
    }
    return waiting;
}

// A rebuild with nothing new on the map, as when the price changes: it places one more batch
// of waiting enemies at every outlet, which are taken away again outside the timing so that
// every iteration meets the same map. With wave:0 the rule places no enemy, which leaves what
// the rebuild itself costs (the outlets and the explore buttons).
void OutletRebuild(benchmark::State& state) {
    Simulation& sim = MapOf(static_cast<int>(state.range(0)));
    const int wave = sim.hub().GetWave();
    sim.hub().SetWave(static_cast<int>(state.range(1)));
    const std::size_t before = WaitingCount(sim);
    std::size_t placed = 0;
    std::vector<std::size_t> waiting;
    for (const auto& outlet : Islands(sim).AllIslandOutletDataList()) {
        waiting.push_back(outlet->AllWaitStartEnemy.size());
    }
    for (auto _ : state) {
        Islands(sim).UpdateAllIslandOutletDataList();
        state.PauseTiming();
        placed = WaitingCount(sim) - before;
        const auto& outlets = Islands(sim).AllIslandOutletDataList();
        for (std::size_t i = 0; i < outlets.size() && i < waiting.size(); ++i) {
            auto& placed = outlets[i]->AllWaitStartEnemy;
            for (std::size_t e = waiting[i]; e < placed.size(); ++e) {
                if (skerry::EnemyBase* alive = placed[e].get()) {
                    sim.runtime().Destroy(alive->gameObject());
                }
            }
            placed.resize(std::min(placed.size(), waiting[i]));
        }
        sim.runtime().Frame(0.0);
        state.ResumeTiming();
    }
    sim.hub().SetWave(wave);
    state.counters["islands"] = static_cast<double>(Islands(sim).AllIslandList().size());
    state.counters["outlets"] = static_cast<double>(Islands(sim).AllIslandOutletDataList().size());
    state.counters["placed"] = static_cast<double>(placed);
}

// One exploration on a map of the size class. A grown map gets one batch of enemies waiting at
// every outlet, as a won wave leaves them, and then takes at most a tenth of its size in
// explorations before a new one of the same size is grown, so the map measured stays within 10%
// of its size. At wave:1 the rebuild places one enemy at every outlet; at wave:0 none.
void ExploreIsland(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const int perMap = std::max(1, size / 10);
    const int wave = static_cast<int>(state.range(1));
    std::vector<std::unique_ptr<Simulation>> maps;
    int explored = perMap;
    std::size_t islands = 0;
    for (auto _ : state) {
        if (explored == perMap) {
            state.PauseTiming();
            maps.push_back(GrowMap(size, 7 + static_cast<std::uint32_t>(maps.size())));
            OneBatchWaiting(*maps.back());
            explored = 0;
            state.ResumeTiming();
        }
        Simulation& sim = *maps.back();
        sim.hub().SetCoin(1 << 30);
        sim.hub().SetWave(wave);
        if (!ExploreOnce(sim)) {
            state.SkipWithError("no open square left");
            break;
        }
        ++explored;
        islands = std::max(islands, Islands(sim).AllIslandList().size());
    }
    state.counters["islands"] = static_cast<double>(islands);
    state.counters["maps"] = static_cast<double>(maps.size());
}

}  // namespace

BENCHMARK(IdleFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(OutletRebuild)
    ->ArgNames({"islands", "wave"})
    ->ArgsProduct({{10, 100, 1000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);
BENCHMARK(ExploreIsland)
    ->ArgNames({"islands", "wave"})
    ->ArgsProduct({{10, 100, 1000}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
