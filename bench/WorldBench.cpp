// The cost of the world map as it grows: exploring one more island (generation, placement and
// the outlet rebuild) and the outlet rebuild alone, with 10, 100 and 1,000 islands standing.

#include <benchmark/benchmark.h>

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

// A match with `islands` islands on the map. One match runs at a time (the game registers one
// hub), so asking for another size replaces it. Never freed at exit: the engine's registries are
// gone by then.
Simulation& MapOf(int islands) {
    static auto* current = new std::unique_ptr<Simulation>();
    static int size = -1;
    if (size != islands) {
        current->reset();
        *current = std::make_unique<Simulation>(Config(), 7);
        Simulation& sim = **current;
        sim.runtime().log().SetEchoToStderr(false);
        sim.Start();
        while (static_cast<int>(Islands(sim).AllIslandList().size()) < islands) {
            sim.hub().SetCoin(1 << 30);
            if (!ExploreOnce(sim)) {
                break;
            }
        }
        size = islands;
    }
    return **current;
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

BENCHMARK(OutletRebuild)->Arg(10)->Arg(100)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(ExploreIsland)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);
