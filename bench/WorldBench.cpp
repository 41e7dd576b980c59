// The cost of the world map as it grows, with 10, 100 and 1,000 islands standing: a headless
// frame of an idle match, exploring one more island (generation, placement and the outlet
// rebuild) and the outlet rebuild alone.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "config/GameConfigLoader.h"
#include "engine/core/Resources.h"
#include "game/GameManager.h"
#include "sim/Simulation.h"
#include "world/CanExtendBtnIsland.h"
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

// Explores through the first explore button; false when the map has no open square left.
bool ExploreOnce(Simulation& sim) {
    for (const auto& button : Islands(sim).AllCanExtendBtnIslandList()) {
        if (skerry::CanExtendBtnIsland* live = button.get()) {
            live->onClickBtnExtend();
            sim.runtime().Frame(0.0);  // frees what the rebuild replaced
            return true;
        }
    }
    return false;
}

// A match with `islands` islands on the map, made on first use and kept for the other
// benchmarks of its size (each match has its own runtime, so they stand side by side).
Simulation& MapOf(int islands) {
    static std::map<int, std::unique_ptr<Simulation>> maps;
    std::unique_ptr<Simulation>& entry = maps[islands];
    if (!entry) {
        entry = std::make_unique<Simulation>(Config(), 7);
        Simulation& sim = *entry;
        sim.runtime().log().SetEchoToStderr(false);
        sim.Start();
        while (static_cast<int>(Islands(sim).AllIslandList().size()) < islands) {
            sim.hub().SetCoin(1 << 30);
            if (!ExploreOnce(sim)) {
                break;
            }
        }
        sim.Run(5.0);  // every island has risen
    }
    return *entry;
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

void OutletRebuild(benchmark::State& state) {
    Simulation& sim = MapOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        Islands(sim).UpdateAllIslandOutletDataList();
        state.PauseTiming();
        sim.runtime().Frame(0.0);
        state.ResumeTiming();
    }
    state.counters["islands"] = static_cast<double>(Islands(sim).AllIslandList().size());
    state.counters["outlets"] = static_cast<double>(Islands(sim).AllIslandOutletDataList().size());
}

// Each iteration adds an island to a fresh copy of the map's size class: the map grows by the
// iterations, which stay few next to its size.
void ExploreIsland(benchmark::State& state) {
    Simulation& sim = MapOf(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        sim.hub().SetCoin(1 << 30);
        if (!ExploreOnce(sim)) {
            state.SkipWithError("no open square left");
            break;
        }
    }
    state.counters["islands"] = static_cast<double>(Islands(sim).AllIslandList().size());
}

}  // namespace

BENCHMARK(IdleFrame)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);
BENCHMARK(OutletRebuild)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(ExploreIsland)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
