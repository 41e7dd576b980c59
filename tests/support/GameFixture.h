#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>

#include "config/GameConfigLoader.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/widgets/UiLayout.h"
#include "game/GameManager.h"
#include "input/InputManager.h"
#include "sim/Simulation.h"
#include "ui/ExploreButtons.h"
#include "ui/HandCardBase.h"
#include "ui/HandView.h"
#include "ui/Hud.h"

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

// The shipped configuration's digest, as journals and saves record it.
inline const std::string& ShippedConfigDigest() {
    static const std::string digest = [] {
        return LoadGameConfigFile(SKERRY_SOURCE_DIR "/assets/config/game_config.json").digest;
    }();
    return digest;
}

// The first enabled part of kind T in a runtime (the screen's managers: the HUD, the input
// manager, the explore buttons).
template <class T>
T& Find(const engine::Runtime& runtime) {
    for (T* found : runtime.All<T>()) {
        return *found;
    }
    throw std::logic_error("no such part in the scene");
}

// A headless game scene with the shipped configuration, started and ready to play.
class GameFixture : public ::testing::Test {
protected:
    void SetUp() override {
        sim = std::make_unique<Simulation>(ShippedConfig(), 1);
        sim->runtime().log().SetEchoToStderr(false);
        sim->runtime().SetPresenting(presented);
        sim->Start();
    }

    engine::Runtime& runtime() { return sim->runtime(); }
    GameManager& hub() { return sim->hub(); }
    // The screen's parts.
    Hud& hud() { return Find<Hud>(runtime()); }
    InputManager& input() { return Find<InputManager>(runtime()); }
    ExploreButtons& exploreButtons() { return Find<ExploreButtons>(runtime()); }
    HandView& handView() {
        for (engine::GameObject* root : runtime().activeScene()->rootObjects()) {
            if (auto* view = root->GetComponentInChildren<HandView>(true)) {
                return *view;
            }
        }
        throw std::logic_error("no hand view in the scene");
    }
    // The widget of the hand's K-th card.
    HandCardBase& CardWidget(std::size_t index) {
        HandCardBase* widget = handView().CardWidget(index);
        if (widget == nullptr) {
            throw std::logic_error("no widget for hand card " + std::to_string(index));
        }
        return *widget;
    }
    // A phone's landscape screen, 844 x 390 points at three pixels each.
    static constexpr glm::vec2 kPhoneScreen{2532.0f, 1170.0f};
    // The screen of `size` pixels as it would be drawn through the player's camera: the camera
    // takes its size, the canvases are fitted to it and the world-space ones projected.
    void LayOutScreen(glm::vec2 size = kPhoneScreen) {
        engine::Camera& camera = *input().MainCamera;
        camera.SetPixelSize(static_cast<int>(size.x), static_cast<int>(size.y));
        engine::UiLayout::UpdateCanvases(runtime(), size, engine::Rect{0.0f, 0.0f, size.x, size.y},
                                         &camera);
    }
    // A command, applied at once.
    CommandResult Do(Command command) { return sim->Do(std::move(command)); }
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
    // Whether the match is built as if something drew it: with the looks nobody sees headless.
    bool presented = false;
};

}  // namespace skerry::testing
