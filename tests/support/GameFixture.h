#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

#include "config/GameConfigLoader.h"
#include "game/GameManager.h"
#include "sim/Simulation.h"

namespace skerry::testing {

// The shipped configuration, loaded once for the whole test run.
inline std::shared_ptr<const GameConfigData> ShippedConfig() {
    static const std::shared_ptr<const GameConfigData> config = [] {
        const auto result = LoadGameConfigFile(SKERRY_SOURCE_DIR "/assets/config/game_config.json");
        if (!result.ok()) {
            ADD_FAILURE() << result.error;
        }
        return result.data;
    }();
    return config;
}

// A headless game scene with the shipped configuration, started and ready to play.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        sim = std::make_unique<Simulation>(ShippedConfig(), 1);
        sim->runtime().log().SetEchoToStderr(false);
        sim->Start();
    }

    engine::Runtime& runtime() { return sim->runtime(); }
    GameManager& hub() { return sim->hub(); }
    // `count` logic frames, one per drawn frame.
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime().Frame(1.0 / 60.0, 1);
        }
    }
    // Logic frames until `count` more fixed steps have run.
    void FixedSteps(int count) {
        const std::int64_t until = runtime().time().fixedStepCount() + count;
        while (runtime().time().fixedStepCount() < until) {
            runtime().Frame(1.0 / 60.0, 1);
        }
    }

    std::unique_ptr<Simulation> sim;
};

}  // namespace skerry::testing
