#include <benchmark/benchmark.h>

#include "engine/platform/Allocator.h"

// The benchmarks run with the allocator set up as the game's own programs set it.
int main(int argc, char** argv) {
    engine::TuneAllocator();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
