// The settings and the records outlive a run: kept in the user folder's settings file, read at
// start; a missing or bad file gives the defaults and a log line, never a crash.

#include "ui/SettingsFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/SafeFile.h"
#include "game/UserFolder.h"
#include "tests/support/GameFixture.h"
#include "tests/support/SimCli.h"
#include "ui/Hud.h"
#include "ui/Panel_GameOver.h"
#include "ui/Settings.h"

namespace skerry {
namespace {

// Checks the settings file first as text, then through whole runs of the game. The text test
// writes a SettingsFile, parses it back and feeds Parse broken inputs. The later tests start
// simulations over one user folder, where Run loads the file before the match starts, so a second
// run can know the first one's choices only from the disk.
TEST(SettingsFileText, ReadsBackWhatItWroteAndRefusesWhatIsNotItsFormat) {
    SettingsFile file;
    // The values set here differ from the defaults (music 1, not muted, English, scale 1), so a
    // field lost in writing or reading shows up in the comparison.
    file.settings.music = 0.25f;
    file.settings.muted = true;
    file.settings.language = Language::Chinese;
    file.settings.uiScale = 1.3f;
    file.records = {31, 12, 5230, true};
    std::string error;
    const std::optional<SettingsFile> read = SettingsFile::Parse(file.Text(), error);
    ASSERT_TRUE(read.has_value()) << error;
    EXPECT_EQ(read->settings, file.settings);
    EXPECT_EQ(read->records.bestWave, 31);
    EXPECT_EQ(read->records.matchesPlayed, 12);
    EXPECT_EQ(read->records.enemiesKilled, 5230);

    struct Case {
        const char* text;
        const char* error;
    };
    // Each error is a part of the message, not the whole of it. A missing version is refused like
    // a wrong one, and 1 does not pass for true.
    const std::vector<Case> cases = {
        {"", "not a settings file"},
        {"{\"settings\":\"skerry\",\"version\":1", "not a settings file"},
        {"[1,2]", "not a settings file"},
        {R"({"settings":"skerry","version":2})", "another version"},
        {R"({"settings":"skerry"})", "another version"},
        {R"({"settings":"skerry","version":1,"music":"loud"})", "\"music\" must be a number"},
        {R"({"settings":"skerry","version":1,"muted":1})", "\"muted\" must be true or false"},
        {R"({"settings":"skerry","version":1,"language":"fr"})", "\"language\""},
        {R"({"settings":"skerry","version":1,"records":{"bestWave":-3}})", "below 0"},
        {R"({"settings":"skerry","version":1,"records":7})", "\"records\""},
    };
    for (const Case& c : cases) {
        std::string why;
        EXPECT_FALSE(SettingsFile::Parse(c.text, why).has_value()) << c.text;
        EXPECT_NE(why.find(c.error), std::string::npos) << c.text << " said: " << why;
    }
}

class SettingsKeptTest : public testing::SimCliTest {
protected:
    // A run of the game with the user folder, its log captured from the start.
    struct Game {
        // Both members are held by pointer, so returning a Game by value moves the pointers while
        // the simulation and the capture stay at their addresses.
        std::unique_ptr<Simulation> sim;
        std::unique_ptr<engine::LogCapture> log;  // goes first, before the runtime it captures
        Simulation* operator->() const { return sim.get(); }
    };
    // A new run of the game: its runtime reads the file.
    Game Run() {
        Game game;
        game.sim = std::make_unique<Simulation>(testing::ShippedConfig(), 1);
        game->runtime().log().SetEchoToStderr(false);
        game->runtime().Get<UserFolder>().path = Path("user");
        std::filesystem::create_directories(Path("user"));
        // The capture has to exist before the load on the next line, or the line about the
        // defaults would be missed.
        game.log = std::make_unique<engine::LogCapture>(game->runtime().log());
        LoadAndKeepUserSettings(game->runtime());
        game->Start();
        return game;
    }
};

TEST_F(SettingsKeptTest, SettingsAndRecordsSurviveARestart) {
    {
        // The block ends the first run before the second one starts and reads the file.
        const Game sim = Run();
        Settings& settings = Settings::Of(sim->runtime());
        settings.SetMusic(0.4f);
        settings.SetLanguage(Language::Chinese);
        settings.SetUiScale(1.2f);
        sim->Run(2.5);
        // Zero health ends the match, and the short run after it lets the result be counted.
        sim->Do(command::SetHp{0.0f});
        sim->Run(0.1);
        ASSERT_EQ(sim->runtime().Get<PlayRecords>().matchesPlayed, 1);
        ASSERT_EQ(sim->runtime().Get<PlayRecords>().bestWave, 1);
        // The panel written again (another language) counts nothing twice.
        testing::Find<Hud>(sim->runtime()).Panel_GameOver->Refresh(sim->hub());
        ASSERT_EQ(sim->runtime().Get<PlayRecords>().matchesPlayed, 1);
    }
    const Game again = Run();
    const GameSettings& settings = Settings::Of(again->runtime()).values();
    EXPECT_FLOAT_EQ(settings.music, 0.4f);
    EXPECT_EQ(settings.language, Language::Chinese);
    EXPECT_FLOAT_EQ(settings.uiScale, 1.2f);
    EXPECT_EQ(again->runtime().Get<PlayRecords>().matchesPlayed, 1);
    EXPECT_EQ(again->runtime().Get<PlayRecords>().bestWave, 1);
    EXPECT_FALSE(again.log->Contains("defaults", engine::LogLevel::Info)) << "the file was good";
}

TEST_F(SettingsKeptTest, ABadSettingsFileGivesTheDefaultsAndALogLine) {
    std::filesystem::create_directories(Path("user"));
    // Three depths of damage: an empty file, text that is not JSON, and a good header with one
    // field of the wrong type. That single field is enough to give up the whole file.
    for (const char* bad :
         {"", "{not json", R"({"settings":"skerry","version":1,"uiScale":"big"})"}) {
        SCOPED_TRACE(bad);
        // The temporary stream closes at the end of this statement, so the text is on disk before
        // Run reads it. Opening it also drops the previous case's text.
        std::ofstream(Path("user") + "/" + SettingsFile::kFileName) << bad;
        const Game sim = Run();
        EXPECT_EQ(Settings::Of(sim->runtime()).values(), GameSettings{});
        EXPECT_TRUE(
            sim.log->Contains("the settings start from the defaults", engine::LogLevel::Info));
    }
}

}  // namespace
}  // namespace skerry
