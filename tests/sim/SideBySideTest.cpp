// Matches in one process share nothing: played side by side, step by step, each ends in the
// state it reaches alone.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "sim/Simulation.h"
#include "tests/support/GameFixture.h"

namespace skerry {
namespace {

// One step of a match that explores as fast as its coins allow: rich, at wave 2, pressing the
// first explore button every few tenths of a second.
void Step(Simulation& sim, int step) {
    if (step == 0) {
        sim.hub().SetCoin(10000000);
        sim.hub().SetWave(2);
    } else {
        sim.Explore(0);
    }
    sim.Run(0.3);
}

constexpr int kSteps = 16;

std::unique_ptr<Simulation> NewMatch(std::uint32_t seed) {
    auto sim = std::make_unique<Simulation>(testing::ShippedConfig(), seed);
    sim->runtime().log().SetEchoToStderr(false);
    sim->Start();
    sim->Run(1.0);
    return sim;
}

std::string PlayedAlone(std::uint32_t seed) {
    std::unique_ptr<Simulation> sim = NewMatch(seed);
    for (int step = 0; step < kSteps; ++step) {
        Step(*sim, step);
    }
    return sim->Hash();
}

TEST(SideBySideTest, TwoMatchesInOneProcessReachTheStatesTheyReachAlone) {
    const std::vector<std::uint32_t> seeds = {3, 42};
    const std::string alone3 = PlayedAlone(seeds[0]);
    const std::string alone42 = PlayedAlone(seeds[1]);
    ASSERT_NE(alone3, alone42);  // the seeds give different maps

    std::unique_ptr<Simulation> first = NewMatch(seeds[0]);
    std::unique_ptr<Simulation> second = NewMatch(seeds[1]);
    for (int step = 0; step < kSteps; ++step) {
        Step(*first, step);
        Step(*second, step);
    }
    EXPECT_EQ(first->Hash(), alone3);
    EXPECT_EQ(second->Hash(), alone42);
    EXPECT_GT(first->Dump()["islands"].size(), 5u);
}

}  // namespace
}  // namespace skerry
