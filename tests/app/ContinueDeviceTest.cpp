// A match saved and continued in the real game, drawn offscreen: the menu's Start plays a match
// that is saved as it goes, closing the game marks it where it stood, and the next run's
// Continue opens it there, paused, drawn as before.

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "app/GameSession.h"
#include "engine/scenes/SceneLoader.h"
#include "game/GameManager.h"
#include "game/MatchSave.h"
#include "game/StateDump.h"
#include "game/UserFolder.h"
#include "prefabs/MainMenuScenePrefab.h"
#include "sim/ContinueMatch.h"
#include "tests/support/GameFixture.h"
#include "ui/MainMenuScene.h"

namespace skerry {
namespace {

// Runs the game twice over one temporary folder, so the second run can learn of the match only
// from what the first left on disk. Open builds a session at the menu and points its UserFolder at
// that folder, and Run steps frames at 60 a second. The test plays a match, takes its StateHash,
// destroys the session and opens another, then expects the same hash from the continued match.
// TearDown drops the session before it deletes the folder, because closing a game still writes
// there.
class ContinueDeviceTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        // The process id keeps test processes running at the same time out of each other's
        // folders.
        folder_ = std::filesystem::temp_directory_path() /
                  ("skerry-continue-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
    }
    void TearDown() override {
        session_.reset();
        std::filesystem::remove_all(folder_);
    }
    // A run of the game at its menu, keeping its files in the test's folder.
    void Open() {
        SessionSettings settings;
        settings.width = 640;
        settings.height = 360;
        settings.hidden = true;
        settings.vsync = false;
        settings.seed = 3;
        settings.scene = kMainMenuSceneName;
        std::string error;
        session_ = GameSession::Open(testing::ShippedConfig(), settings, error);
        ASSERT_NE(session_, nullptr) << error;
        runtime().log().SetEchoToStderr(false);
        // The settings carry no folder, so it is set once the session exists, and ShowSave then
        // makes the menu look again.
        runtime().Get<UserFolder>() = {folder_, testing::ShippedConfigDigest()};
        menu().ShowSave();
    }
    engine::Runtime& runtime() { return session_->runtime(); }
    MainMenuScene& menu() { return testing::Find<MainMenuScene>(runtime()); }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            session_->Step(1.0 / 60.0);
        }
    }

    std::filesystem::path folder_;
    std::unique_ptr<GameSession> session_;
};

TEST_F(ContinueDeviceTest, ClosingTheGameKeepsTheMatchAndContinueOpensItWhereItStood) {
    Open();
    EXPECT_FALSE(menu().Btn_Continue->gameObject().activeSelf()) << "nothing saved yet";
    menu().OnClickBtnGameStart();
    // Waits until the loader is done and a match exists, for 600 frames (10 s) at most.
    for (int i = 0; i < 600 && (engine::SceneLoader::IsLoading(runtime()) ||
                                GameManager::instance(runtime()) == nullptr);
         ++i) {
        Run(1);
    }
    ASSERT_NE(GameManager::instance(runtime()), nullptr);
    Run(150);
    GameManager& match = *GameManager::instance(runtime());
    match.Submit(command::SetCoin{300});
    match.Submit(command::Draw{});
    Run(2);
    match.Submit(command::Take{0});
    match.Submit(command::PressStart{});
    Run(400);
    // Hash and wave are copied out now, since `match` dangles once the session is reset.
    const std::string before = StateHash(match);
    const int wave = match.GetWave();
    session_.reset();  // the game closes
    ASSERT_TRUE(std::filesystem::exists(MatchSave::PathIn(folder_)));

    Open();
    ASSERT_TRUE(menu().Btn_Continue->gameObject().activeSelf());
    EXPECT_EQ(menu().Text_Continue->text(), "Continue (wave " + std::to_string(wave) + ")");
    menu().OnClickBtnContinue();
    Run(1);
    // The request may be served by this call or already by the frame before, so an existing match
    // counts too.
    ASSERT_TRUE(ServeContinueRequest(runtime()) || GameManager::instance(runtime()) != nullptr);
    GameManager* continued = GameManager::instance(runtime());
    ASSERT_NE(continued, nullptr) << menu().Text_SaveNotice->text();
    EXPECT_EQ(StateHash(*continued), before);
    EXPECT_TRUE(continued->Paused());
    Run(30);
    EXPECT_EQ(StateHash(*continued), before) << "paused, the drawn frames change nothing";
}

}  // namespace
}  // namespace skerry
