#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace {

constexpr double kFrame = 1.0 / 60.0;

class Idle : public engine::Component {
protected:
    void FixedUpdate() override {}
    void Update() override {}
};

// One frame of the loop over `range(0)` active components with empty hooks.
void BM_Frame(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::Runtime runtime;
    engine::Scene& scene = runtime.CreateScene("Bench");
    for (int i = 0; i < count; ++i) {
        scene.CreateObject("Idle").AddComponent<Idle>();
    }
    runtime.Frame(kFrame);  // Start for all
    for (auto _ : state) {
        runtime.Frame(kFrame);
    }
    state.SetItemsProcessed(state.iterations() * count);
}
BENCHMARK(BM_Frame)->Arg(1000)->Arg(10000);

// One simulated second at 60 frames per second with `range(0)` components, each holding a
// repeating call every 0.1 s.
void BM_SchedulerSecond(benchmark::State& state) {
    const auto count = static_cast<int>(state.range(0));
    engine::Runtime runtime;
    engine::Scene& scene = runtime.CreateScene("Bench");
    std::int64_t calls = 0;
    for (int i = 0; i < count; ++i) {
        Idle& idle = scene.CreateObject("Ticker").AddComponent<Idle>();
        idle.InvokeRepeating("Tick", 0.0f, 0.1f, [&calls] { ++calls; });
    }
    runtime.Frame(kFrame);
    for (auto _ : state) {
        for (int frame = 0; frame < 60; ++frame) {
            runtime.Frame(kFrame);
        }
    }
    benchmark::DoNotOptimize(calls);
    // Scheduled calls per simulated second, all components together.
    state.counters["calls"] =
        benchmark::Counter(static_cast<double>(calls), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SchedulerSecond)->Arg(100)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Presence checks over 10,000 references, every other one to a destroyed object.
void BM_RefPresence(benchmark::State& state) {
    engine::Runtime runtime;
    engine::Scene& scene = runtime.CreateScene("Bench");
    std::vector<engine::Ref<engine::GameObject>> refs;
    refs.reserve(10000);
    for (int i = 0; i < 10000; ++i) {
        refs.emplace_back(scene.CreateObject("Target"));
    }
    for (std::size_t i = 0; i < refs.size(); i += 2) {
        runtime.Destroy(*refs[i]);
    }
    runtime.Frame(kFrame);  // the destroyed half is freed
    for (auto _ : state) {
        int present = 0;
        for (const auto& ref : refs) {
            present += ref ? 1 : 0;
        }
        benchmark::DoNotOptimize(present);
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(refs.size()));
}
BENCHMARK(BM_RefPresence);

}  // namespace
