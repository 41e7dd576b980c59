// The real game, offscreen: the main menu's start button is pressed through synthetic pointer
// events in the window's event queue, the loader fades over to the game scene, and the HUD
// shows the start of a match.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "engine/core/Scene.h"
#include "engine/scenes/SceneLoader.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/TextLabel.h"
#include "game/GameManager.h"
#include "input/InputManager.h"
#include "prefabs/GameScene.h"
#include "prefabs/MainMenuScenePrefab.h"
#include "tests/support/GameFixture.h"

namespace skerry {
namespace {

void PushMouseButton(Uint32 type, glm::vec2 at) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
    event.button.which = 0;
    event.button.button = SDL_BUTTON_LEFT;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.button.clicks = 1;
    event.button.x = static_cast<int>(at.x);
    event.button.y = static_cast<int>(at.y);
    ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
}

engine::Button* FindButton(engine::Scene& scene, const std::string& name) {
    for (engine::GameObject* root : scene.rootObjects()) {
        for (engine::Button* button : root->GetComponentsInChildren<engine::Button>()) {
            if (button->gameObject().name() == name) {
                return button;
            }
        }
    }
    return nullptr;
}

TEST(EndToEnd, StartButtonFadesIntoANewMatch) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SessionSettings settings;
    settings.width = 1920;
    settings.height = 1080;
    settings.hidden = true;
    settings.vsync = false;
    settings.scene = kMainMenuSceneName;
    std::string error;
    std::unique_ptr<GameSession> session =
        GameSession::Open(testing::ShippedConfig(), settings, error);
    ASSERT_NE(session, nullptr) << error;
    engine::Runtime& runtime = session->runtime();
    runtime.log().SetEchoToStderr(false);
    for (int i = 0; i < 5; ++i) {
        session->Step(1.0 / 60.0);
    }

    engine::Button* start = FindButton(*runtime.activeScene(), "Btn_GameStart");
    ASSERT_NE(start, nullptr) << "the menu has its start button";
    const glm::vec2 centre =
        start->gameObject().GetComponent<engine::RectTransform>()->screenRect().center();
    PushMouseButton(SDL_MOUSEBUTTONDOWN, centre);
    session->Step(1.0 / 60.0);
    PushMouseButton(SDL_MOUSEBUTTONUP, centre);
    session->Step(1.0 / 60.0);
    ASSERT_TRUE(engine::SceneLoader::IsLoading(runtime)) << "the click started the loader";

    float highestFade = 0.0f;
    bool gameSceneDuringFade = false;
    for (int frame = 0; frame < 600 && engine::SceneLoader::IsLoading(runtime); ++frame) {
        session->Step(1.0 / 60.0);
        const engine::SceneLoader* loader = engine::SceneLoader::Current(runtime);
        const float fade = loader != nullptr ? loader->fadeAlpha() : 0.0f;
        highestFade = std::max(highestFade, fade);
        gameSceneDuringFade |= GameManager::instance(runtime) != nullptr && fade > 0.0f;
    }
    EXPECT_FALSE(engine::SceneLoader::IsLoading(runtime)) << "the loader finished";
    EXPECT_FLOAT_EQ(highestFade, 1.0f) << "the screen faded out fully before the scene changed";
    EXPECT_TRUE(gameSceneDuringFade) << "the game scene appeared under the loading screen";
    EXPECT_EQ(engine::SceneLoader::Current(runtime), nullptr) << "and the loading screen is gone";

    GameManager* hub = GameManager::instance(runtime);
    ASSERT_NE(hub, nullptr) << "the game scene is running";
    EXPECT_EQ(runtime.activeScene()->name(), kGameSceneName);
    EXPECT_EQ(FindButton(*runtime.activeScene(), "Btn_GameStart"), nullptr) << "the menu is gone";
    EXPECT_EQ(hub->GetHP(), hub->HPMax);
    EXPECT_EQ(hub->Text_HP->text(), "20/20");
    EXPECT_EQ(hub->Text_Coin->text(), "0");
    const auto* label =
        hub->InputManager->Btn_StartWave->GetComponentInChildren<engine::TextLabel>(true);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Wave  1\nStart!!!");
}

}  // namespace
}  // namespace skerry
