// The real game, offscreen: the main menu's start button is pressed through synthetic pointer
// events in the window's event queue, the loader fades over to the game scene, and the HUD
// shows the start of a match. The command line saves screenshots from the same window.

#include <SDL.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "app/GameSession.h"
#include "enemies/EnemyManager.h"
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
#include "tests/support/SdlPointer.h"
#include "towers/BuilderTowerManager.h"
#include "towers/TowerBase.h"
#include "ui/Panel_EnemyComing.h"
#include "world/IslandManager.h"
#include "world/Node.h"

namespace skerry {
namespace {

using testing::PushMouseButton;

// Drives the game from outside, through window events and command lines, and checks what comes
// out: scenes, HUD texts, exit codes, messages and PNG files. Two tests open a GameSession, push a
// mouse press and release at a button's centre with a frame after each, and step until the game
// has answered. The other two call RunGameApp with arguments and string streams, then read the
// saved pictures back with stb_image. FindButton searches a scene from its root objects down and
// gives null when no button has the name, which also serves to show that the menu is gone.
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
    // The centre is read from the button's current rectangle, so the click lands wherever the
    // layout has put it at this window size.
    const glm::vec2 centre =
        start->gameObject().GetComponent<engine::RectTransform>()->screenRect().center();
    // Press and release each get a frame of their own, so the game meets them as two separate
    // steps of a click.
    PushMouseButton(SDL_MOUSEBUTTONDOWN, centre);
    session->Step(1.0 / 60.0);
    PushMouseButton(SDL_MOUSEBUTTONUP, centre);
    session->Step(1.0 / 60.0);
    ASSERT_TRUE(engine::SceneLoader::IsLoading(runtime)) << "the click started the loader";

    float highestFade = 0.0f;
    bool gameSceneDuringFade = false;
    // Stops as soon as the loader is done, or after 600 frames (10 s), so a stuck loader fails the
    // check below instead of hanging the test.
    for (int frame = 0; frame < 600 && engine::SceneLoader::IsLoading(runtime); ++frame) {
        session->Step(1.0 / 60.0);
        const engine::SceneLoader* loader = engine::SceneLoader::Current(runtime);
        // The step just made may have finished the loader, in which case Current is null and the
        // fade counts as zero.
        const float fade = loader != nullptr ? loader->fadeAlpha() : 0.0f;
        highestFade = std::max(highestFade, fade);
        // Once set, the flag stays set: a single frame with both a match and a visible fade is
        // enough to show that the scenes changed under cover.
        gameSceneDuringFade |= GameManager::instance(runtime) != nullptr && fade > 0.0f;
    }
    EXPECT_FALSE(engine::SceneLoader::IsLoading(runtime)) << "the loader finished";
    EXPECT_FLOAT_EQ(highestFade, 1.0f) << "the screen faded out fully before the scene changed";
    EXPECT_TRUE(gameSceneDuringFade) << "the game scene appeared under the loading screen";
    EXPECT_EQ(engine::SceneLoader::Current(runtime), nullptr) << "and the loading screen is gone";

    GameManager* hub = GameManager::instance(runtime);
    ASSERT_NE(hub, nullptr) << "the game scene is running";
    EXPECT_EQ(runtime.activeScene()->name(), kGameSceneName);
    // The same search found the button before the click, so null here means that the active scene
    // has really been replaced.
    EXPECT_EQ(FindButton(*runtime.activeScene(), "Btn_GameStart"), nullptr) << "the menu is gone";
    EXPECT_EQ(hub->GetHP(), hub->HPMax);
    const Hud& hud = testing::Find<Hud>(runtime);
    EXPECT_EQ(hud.Text_HP->text(), "20/20");
    EXPECT_EQ(hud.Text_Coin->text(), "0");
    const auto* label = hud.Btn_StartWave->GetComponentInChildren<engine::TextLabel>(true);
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Wave  1\nStart!!!");
}

TEST(EndToEnd, TappingTheWaveButtonSendsTheWaveIntoTheHome) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    SessionSettings settings;
    settings.width = 640;  // small: it draws two thousand frames
    settings.height = 360;
    settings.hidden = true;
    settings.vsync = false;
    settings.scene = kGameSceneName;
    settings.seed = 3;
    std::string error;
    std::unique_ptr<GameSession> session =
        GameSession::Open(testing::ShippedConfig(), settings, error);
    ASSERT_NE(session, nullptr) << error;
    engine::Runtime& runtime = session->runtime();
    runtime.log().SetEchoToStderr(false);
    // 90 frames are 1.5 s of game time.
    for (int i = 0; i < 90; ++i) {
        session->Step(1.0 / 60.0);  // the home island rises
    }
    GameManager* hub = GameManager::instance(runtime);
    ASSERT_NE(hub, nullptr);
    // Without its first tower, so the enemy walks all the way in.
    for (TowerBase* tower : hub->BuilderTowerManager->Towers()) {
        hub->BuilderTowerManager->DestroyTower(tower->Cell());
    }
    // Counted before the click, as the loss of one HP checked at the end rests on exactly one
    // enemy walking in.
    const std::size_t waiting =
        hub->IslandManager->AllIslandOutletDataList().at(0)->AllWaitStartEnemy.size();
    ASSERT_EQ(waiting, 1u) << "wave 1: one enemy beyond the one exit";

    const Hud& hud = testing::Find<Hud>(runtime);
    engine::Button& button = *hud.Btn_StartWave;
    const glm::vec2 centre =
        button.gameObject().GetComponent<engine::RectTransform>()->screenRect().center();
    PushMouseButton(SDL_MOUSEBUTTONDOWN, centre);
    session->Step(1.0 / 60.0);
    PushMouseButton(SDL_MOUSEBUTTONUP, centre);
    session->Step(1.0 / 60.0);  // the click gives the match its command...
    session->Step(1.0 / 60.0);  // ...which the next logic frame applies
    EXPECT_TRUE(hud.Panel_EnemyComing->gameObject().activeSelf()) << "the announcement";
    EXPECT_EQ(hub->GetGameState(), GameState::IDLE) << "the wave starts 0.8 s later";
    // 50 frames are about 0.83 s, just past the 0.8 s delay, which takes 48 frames.
    for (int i = 0; i < 50; ++i) {
        session->Step(1.0 / 60.0);
    }
    EXPECT_EQ(hub->GetGameState(), GameState::ENEMY_MOVING);
    EXPECT_FALSE(button.gameObject().activeSelf()) << "hidden while the wave walks";
    EXPECT_TRUE(hud.Text_Wave->gameObject().activeSelf());

    // Allows up to 1800 frames (30 s) for the walk, but ends on the first frame that shows another
    // wave number.
    for (int i = 0; i < 60 * 30 && hub->GetWave() == 1; ++i) {
        session->Step(1.0 / 60.0);
    }
    EXPECT_EQ(hub->GetWave(), 2) << "the enemy walked in and the wave was cleared";
    // One enemy reached the home and cost one point. The maximum is read from the match, so the
    // check holds for other starting values.
    EXPECT_EQ(hub->GetHP(), hub->GetHPMax() - 1.0f);
    EXPECT_TRUE(button.gameObject().activeSelf());
    EXPECT_TRUE(hub->EnemyManager->allEnemiesList().empty());
}

TEST(EndToEnd, ScreenshotIsSavedOnlyWhenTheWholeFrameCouldBeDrawn) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / "skerry-screenshot-test";
    // Cleared first, because a picture left by an earlier run would upset the check that a refused
    // size leaves no file.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    struct Case {
        std::string size;
        bool saved;
        std::string message;  // on the output stream when saved, on the error stream when not
    };
    // 8192x64 is accepted as a size, but the pixelated picture of its 128:1 shape would be
    // 18432 pixels wide, beyond the 16384 of the build machines' software renderer.
    const std::vector<Case> cases = {
        {"320x180", true, "(320x180, 2 frames)"},
        {"8192x64", false, "skerry: cannot draw the game at 8192x64: an image of 18432x144"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        const std::string file = (dir / (c.size + ".png")).string();
        std::ostringstream out;
        std::ostringstream err;
        // The app writes to the streams passed in, so each case can check its messages apart from
        // the other's.
        const int code = RunGameApp(
            {"--screenshot", file, "--size", c.size, "--frames", "2", "--seed", "3"}, out, err);
        if (!c.saved) {
            EXPECT_EQ(code, 1);
            // The 18432x144 in the message keeps the shape of the window: 8192 / 64 = 128, and 144
            // * 128 = 18432.
            EXPECT_THAT(err.str(), ::testing::HasSubstr(c.message));
            EXPECT_THAT(err.str(),
                        ::testing::HasSubstr("the screenshot " + file + " was not saved"));
            EXPECT_FALSE(std::filesystem::exists(file));
            continue;
        }
        ASSERT_EQ(code, 0) << err.str();
        EXPECT_THAT(out.str(), ::testing::HasSubstr("saved " + file + " " + c.message));
        int width = 0;
        int height = 0;
        int channels = 0;
        // The last argument asks for three channels whatever the file holds, so the buffer is
        // width * height * 3 bytes: 172800 for 320x180.
        stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 3);
        ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
        // The pixels are copied into a vector so that stb's buffer can be freed at once, before
        // any check. The cast makes the whole product a size_t.
        const std::vector<stbi_uc> rgb(pixels,
                                       pixels + static_cast<std::size_t>(width) * height * 3);
        stbi_image_free(pixels);
        EXPECT_EQ(c.size, std::to_string(width) + "x" + std::to_string(height));
        EXPECT_TRUE(std::any_of(rgb.begin(), rgb.end(), [](stbi_uc v) { return v > 32; }))
            << "the menu is drawn, not a black picture";
    }
    std::filesystem::remove_all(dir);
}

TEST(EndToEnd, CardPicturesAreRenderedFromEachTowerKind) {
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
    const std::filesystem::path dir =
        std::filesystem::path(::testing::TempDir()) / "skerry-card-pictures-test";
    // Unlike the screenshot test, this one leaves the folder missing, so the app has to make it.
    std::filesystem::remove_all(dir);
    std::ostringstream out;
    std::ostringstream err;
    ASSERT_EQ(RunGameApp({"--card-pictures", dir.string(), "--size", "128x78"}, out, err), 0)
        << err.str();
    std::vector<std::vector<stbi_uc>> pictures;
    // The files are numbered from 1, Tower_1.png to Tower_8.png, while `pictures` counts from 0.
    for (int id = 1; id <= 8; ++id) {
        const std::string file = (dir / ("Tower_" + std::to_string(id) + ".png")).string();
        int width = 0;
        int height = 0;
        int channels = 0;
        stbi_uc* pixels = stbi_load(file.c_str(), &width, &height, &channels, 3);
        ASSERT_NE(pixels, nullptr) << file << ": " << stbi_failure_reason();
        pictures.emplace_back(pixels, pixels + static_cast<std::size_t>(width) * height * 3);
        stbi_image_free(pixels);
        EXPECT_EQ(width, 128);
        EXPECT_EQ(height, 78);
    }
    // Compares each pair once, 28 for the eight pictures, so two towers drawn alike are named in
    // the failure. The + 1 turns an index back into the number in the file name.
    for (std::size_t a = 0; a < pictures.size(); ++a) {
        for (std::size_t b = a + 1; b < pictures.size(); ++b) {
            EXPECT_NE(pictures[a], pictures[b]) << "towers " << a + 1 << " and " << b + 1;
        }
    }

    // A folder that cannot be made is named in the message.
    const std::filesystem::path blocked = dir / "Tower_1.png" / "inside";
    std::ostringstream blockedErr;
    // Tower_1.png is a regular file written by the first call, so no folder can be made inside it.
    // This has to run before the folder is removed.
    EXPECT_EQ(
        RunGameApp({"--card-pictures", blocked.string(), "--size", "128x78"}, out, blockedErr), 1);
    EXPECT_THAT(blockedErr.str(),
                ::testing::HasSubstr("cannot make the folder " + blocked.string()));
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace skerry
