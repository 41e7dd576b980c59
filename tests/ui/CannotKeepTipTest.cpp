// A user folder the game cannot write to: the match's save and the settings fail to be kept.
// Each kind of failure is logged and told to the player once as a tip while play goes on; a
// write that works again lets the next failure be told again.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/scenes/SceneManager.h"
#include "game/GameManager.h"
#include "game/MatchSave.h"
#include "game/UserFolder.h"
#include "prefabs/GameScene.h"
#include "sim/Simulation.h"
#include "tests/support/GameFixture.h"
#include "tests/support/SimCli.h"
#include "ui/MatchKeeper.h"
#include "ui/Settings.h"
#include "ui/SettingsFile.h"
#include "ui/Texts.h"

namespace skerry::testing {
namespace {

class CannotKeepTipTest : public SimCliTest {
protected:
    void SetUp() override {
        SimCliTest::SetUp();
        folder_ = Path("user");
        std::filesystem::create_directories(folder_);
        // Every safe write goes through "NAME.tmp": a folder there makes each write fail (as a
        // full or read-only device would, whoever runs the test).
        Block(MatchSave::kFileName);
        Block(SettingsFile::kFileName);
        sim = std::make_unique<Simulation>(ShippedConfig(), 4);
        sim->runtime().log().SetEchoToStderr(false);
        UserFolder& folder = sim->runtime().Get<UserFolder>();
        folder.path = folder_;
        folder.configDigest = ShippedConfigDigest();
        LoadAndKeepUserSettings(sim->runtime());
        sim->Start();
    }
    void TearDown() override {
        sim.reset();
        SimCliTest::TearDown();
    }
    void Block(const std::string& file) {
        std::filesystem::create_directories(folder_ / (file + ".tmp"));
    }
    void Unblock(const std::string& file) {
        std::filesystem::remove_all(folder_ / (file + ".tmp"));
    }
    // How many tips of `text` are on screen.
    int TipsOf(const std::string& text) {
        const Json tips = sim->Dump()["tips"];
        return static_cast<int>(std::count(tips.begin(), tips.end(), Json(text)));
    }
    // How many log lines hold `fragment`.
    int LogLinesWith(const std::string& fragment) {
        return static_cast<int>(std::count_if(
            sim->logLines().begin(), sim->logLines().end(),
            [&](const std::string& line) { return line.find(fragment) != std::string::npos; }));
    }

    std::filesystem::path folder_;
    std::unique_ptr<Simulation> sim;
};

TEST_F(CannotKeepTipTest, AFailedSaveIsToldOnceAsATipUntilASaveWorksAgain) {
    const std::string tip = MatchKeeper::kCannotKeepTip;
    sim->Run(1.0);
    ASSERT_NE(Find<MatchKeeper>(sim->runtime()).save(), nullptr) << "a player's match is saved";
    EXPECT_EQ(TipsOf(tip), 1) << "the first failed save is told";
    for (int coins = 10; coins < 15; ++coins) {
        sim->Do(command::SetCoin{coins});  // each command is saved, and fails again
        sim->Run(0.2);
    }
    EXPECT_EQ(TipsOf(tip), 1) << "told once, not at every failed write";
    sim->Run(4.0);
    sim->Do(command::SetCoin{20});
    sim->Run(0.2);
    EXPECT_EQ(TipsOf(tip), 0) << "the tip has gone and is not told again";
    EXPECT_EQ(LogLinesWith("the match cannot be saved"), 1);
    EXPECT_EQ(sim->hub().GetCoin(), 20) << "play goes on";

    Unblock(MatchSave::kFileName);
    sim->Do(command::SetCoin{30});
    sim->Run(0.2);
    EXPECT_TRUE(std::filesystem::exists(MatchSave::PathIn(folder_))) << "the save works again";
    EXPECT_EQ(TipsOf(tip), 0);
    Block(MatchSave::kFileName);
    sim->Do(command::SetCoin{40});
    sim->Run(0.2);
    EXPECT_EQ(TipsOf(tip), 1) << "a failure after a save that worked is told again";
    EXPECT_EQ(LogLinesWith("the match cannot be saved"), 2);

    // A new match of the same session, its saves failing still: told no more.
    sim->Run(4.0);
    sim->runtime().Get<engine::SceneManager>().LoadSceneNow(kGameSceneName);
    sim->runtime().RunPendingStarts();
    sim->Run(1.0);
    ASSERT_NE(GameManager::instance(sim->runtime()), nullptr);
    ASSERT_NE(Find<MatchKeeper>(sim->runtime()).save(), nullptr) << "the new match is saved";
    sim->Do(command::SetCoin{50});
    sim->Run(0.2);
    EXPECT_EQ(TipsOf(tip), 0) << "once per session, not once per match";
    EXPECT_EQ(LogLinesWith("the match cannot be saved"), 2);
}

TEST_F(CannotKeepTipTest, AFailedSettingsWriteIsToldOnceAsATipUntilAWriteWorksAgain) {
    const std::string tip = kCannotKeepSettingsTip;
    ASSERT_TRUE(HasInterfaceText(tip)) << "a text of the game, with its translation";
    sim->Run(0.5);
    Settings& settings = Settings::Of(sim->runtime());
    settings.SetMusic(0.5f);
    EXPECT_EQ(TipsOf(tip), 1) << "the failed write is told";
    settings.SetMusic(0.4f);
    settings.SetEffects(0.3f);
    sim->Run(0.2);
    EXPECT_EQ(TipsOf(tip), 1) << "once";
    sim->Run(4.0);
    settings.SetMusic(0.2f);
    EXPECT_EQ(TipsOf(tip), 0) << "not again while the writes keep failing";
    EXPECT_EQ(LogLinesWith("the settings cannot be kept"), 1);

    Unblock(SettingsFile::kFileName);
    settings.SetMusic(0.6f);
    EXPECT_TRUE(std::filesystem::exists(folder_ / SettingsFile::kFileName));
    Block(SettingsFile::kFileName);
    settings.SetMusic(0.7f);
    EXPECT_EQ(TipsOf(tip), 1) << "a failure after a write that worked is told again";
    EXPECT_EQ(LogLinesWith("the settings cannot be kept"), 2);
}

}  // namespace
}  // namespace skerry::testing
