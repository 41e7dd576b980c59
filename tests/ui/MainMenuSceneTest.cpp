/*
 * Takes the main menu from its loading to a running game, in a bare runtime with no simulation
 * around it. SetUp registers both scenes, stops game time and loads the menu. A click, a direct
 * call of the handler or a pair of pointer events then starts the load, and Frames carries it
 * through the fade and the loading screen to the game. The list of loaded scenes shows how far it
 * has come. The menu's objects belong to the runtime and must not be used after the load has
 * removed their scene.
 */
#include "ui/MainMenuScene.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/PointerInput.h"
#include "engine/scenes/SceneLoader.h"
#include "engine/scenes/SceneManager.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/TextLabel.h"
#include "game/GameManager.h"
#include "prefabs/GameScene.h"
#include "prefabs/MainMenuScenePrefab.h"
#include "tests/support/GameFixture.h"

namespace skerry {
namespace {

class MainMenuSceneTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.log().SetEchoToStderr(false);
        RegisterGame(runtime, testing::ShippedConfig());
        RegisterMainMenuScene(runtime);
        // As a game over leaves it.
        runtime.time().SetTimeScale(0.0f);
        // Loaded after the clock was stopped: the other way round, the speed would be normal from
        // the beginning and the first test would prove nothing.
        menu = runtime.Get<engine::SceneManager>().LoadSceneNow(kMainMenuSceneName);
        ASSERT_NE(menu, nullptr);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime.Frame(1.0 / 60.0);
        }
    }

    // The names come in the runtime's own order, and the tests compare that order too.
    std::vector<std::string> SceneNames() const {
        std::vector<std::string> names;
        for (const engine::Scene* scene : runtime.scenes()) {
            names.push_back(scene->name());
        }
        return names;
    }

    // A press and a release on the screen point, a frame each.
    void Tap(glm::vec2 at) {
        // Each event gets a frame of its own, so the press is handled before the release arrives.
        // The event is applied between BeginFrame and Frame so that this frame sees it.
        for (const auto& event :
             {engine::PointerEvent::MouseDown(at), engine::PointerEvent::MouseUp(at)}) {
            runtime.Get<engine::PointerInput>().BeginFrame();
            runtime.Get<engine::PointerInput>().Apply(event);
            runtime.Frame(1.0 / 60.0);
        }
    }

    engine::Button& StartButton() const {
        engine::GameObject* found = menu->Find(kMainMenuStartButtonPath);
        // EXPECT and not ASSERT, because the function returns a reference.
        EXPECT_NE(found, nullptr);
        return *found->GetComponent<engine::Button>();
    }

    engine::Runtime runtime;
    engine::Scene* menu = nullptr;
};

TEST_F(MainMenuSceneTest, StartOfTheMenuRestoresNormalSpeed) {
    // Loaded after a game over stopped game time, the menu starts at once and runs it again.
    EXPECT_EQ(runtime.time().timeScale(), 1.0f);
}

TEST_F(MainMenuSceneTest, MenuShowsTheTitleAndAThumbSizedStart) {
    const engine::GameObject* title = menu->Find("Canvas_MainMenu/Text_Title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetComponent<engine::TextLabel>()->text(), "Skerry");
    EXPECT_GT(title->GetComponent<engine::TextLabel>()->outlineWidth, 0.0f);
    const engine::Rect start = StartButton().GetComponent<engine::RectTransform>()->rect();
    EXPECT_GE(start.height, 120.0f);
    EXPECT_GE(start.width, 300.0f);
    EXPECT_EQ(StartButton().GetComponentInChildren<engine::TextLabel>()->text(), "Start");
    ASSERT_NE(menu->Find("EventSystem"), nullptr);
    EXPECT_NE(menu->Find("EventSystem")->GetComponent<engine::EventSystem>(), nullptr);
}

TEST_F(MainMenuSceneTest, StartButtonLoadsTheGameSceneBehindTheLoadingScreen) {
    Frames(1);
    StartButton().Click();

    // The loader is there right after the click, before another frame runs.
    const engine::SceneLoader* loader = engine::SceneLoader::Current(runtime);
    ASSERT_NE(loader, nullptr);
    EXPECT_EQ(loader->target(), kGameSceneName);
    const engine::LoaderSettings& s = loader->settings();
    EXPECT_TRUE(s.loadingScreenScene.empty());
    EXPECT_TRUE(s.backgroundPriorityHigh);
    EXPECT_TRUE(s.secureLoad);
    EXPECT_TRUE(s.interpolatedProgress);
    EXPECT_EQ(s.delayBeforeEntryFade, 0.0f);
    EXPECT_EQ(s.entryFadeDuration, 0.25f);
    EXPECT_EQ(s.delayAfterEntryFade, 0.1f);
    EXPECT_EQ(s.delayBeforeExitFade, 0.25f);
    EXPECT_EQ(s.exitFadeDuration, 0.2f);
    EXPECT_EQ(s.progressBarSpeed, 5.0f);
    EXPECT_EQ(s.fadeMode, engine::FadeMode::FadeInThenOut);
    EXPECT_TRUE(s.unloadPreviousScenes);

    // 20 frames are 0.33 s. The entry fade and the wait after it take 0.25 + 0.1 = 0.35 s, so the
    // menu is still loaded beside the loading screen.
    Frames(20);
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{kMainMenuSceneName, "LoadingScreen"}));
    // 90 frames in all, 1.5 s. The fades and waits take 0.25 + 0.1 + 0.25 + 0.2 = 0.8 s of it and
    // leave 0.7 s for the loading and the progress bar.
    Frames(70);
    EXPECT_FALSE(engine::SceneLoader::IsLoading(runtime));
    EXPECT_EQ(SceneNames(), std::vector<std::string>{kGameSceneName});
    ASSERT_NE(GameManager::instance(runtime), nullptr);
    EXPECT_EQ(GameManager::instance(runtime)->GetWave(), 1);
}

TEST_F(MainMenuSceneTest, SecondClickDuringTheLoadChangesNothing) {
    Frames(1);
    auto* component = menu->Find("MainMenuScene")->GetComponent<MainMenuScene>();
    ASSERT_NE(component, nullptr);
    // The handler is called directly, so nothing on the screen can stop the second call below; it
    // is the handler's own answer that is tested.
    component->OnClickBtnGameStart();
    // Five frames are 0.08 s, well within the entry fade, so the menu and its component still
    // exist for the second call.
    Frames(5);
    component->OnClickBtnGameStart();
    Frames(90);
    EXPECT_EQ(SceneNames(), std::vector<std::string>{kGameSceneName});
}

TEST_F(MainMenuSceneTest, TapOnStartLoadsTheGameAndTheFadeSwallowsASecondTap) {
    Frames(1);
    // Taken before the first tap, while the button is certainly there; the second tap needs only
    // the point.
    const glm::vec2 onStart =
        StartButton().GetComponent<engine::RectTransform>()->screenRect().center();
    Tap(onStart);
    ASSERT_TRUE(engine::SceneLoader::IsLoading(runtime));

    // Opened after the first tap, so that only lines written during the second one are counted.
    engine::LogCapture log(runtime.log());
    Tap(onStart);  // lands on the loading screen, not on the button under it
    EXPECT_TRUE(log.lines().empty());

    // Long enough for the load to end, as in the test of the button; one game scene shows that the
    // second tap started no other load.
    Frames(90);
    EXPECT_EQ(SceneNames(), std::vector<std::string>{kGameSceneName});
}

}  // namespace
}  // namespace skerry
