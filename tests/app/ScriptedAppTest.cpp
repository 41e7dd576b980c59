// The real app, offscreen, playing a match by commands: the same script ends in the same hash
// as in the simulator whatever the drawn frames, and the journal it records replays in the
// simulator through every mark.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "tests/support/PlayerScript.h"
#include "tests/support/SimCli.h"

namespace skerry::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;

std::string Read(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The last whitespace-separated token of the output: where --hash puts the hash.
std::string LastToken(const std::string& out) {
    std::istringstream stream(out);
    std::string token;
    std::string last;
    while (stream >> token) {
        last = token;
    }
    return last;
}

class ScriptedAppTest : public SimCliTest {
protected:
    void SetUp() override {
        SimCliTest::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Write("player.txt", kPlayerScript);
    }

    // The app on a small offscreen window: the match does not depend on its size.
    CliResult RunApp(std::vector<std::string> options) const {
        options.insert(options.begin(), {"--size", "160x90"});
        std::ostringstream out;
        std::ostringstream err;
        CliResult result;
        result.code = RunGameApp(options, out, err);
        result.out = out.str();
        result.err = err.str();
        return result;
    }
};

TEST_F(ScriptedAppTest, AScriptEndsInTheSimulatorsHashWhateverTheDrawnFrames) {
    const CliResult sim = RunCli({"--seed", "1", "--script", Path("player.txt"), "--hash"});
    ASSERT_EQ(sim.code, 0) << sim.err;
    const std::string hash = LastToken(sim.out);
    ASSERT_THAT(hash, MatchesRegex("[0-9a-f]{16}"));
    for (const Clock& clock : kClocks) {
        SCOPED_TRACE(clock.name);
        const CliResult app =
            RunApp({"--seed", "1", "--script", Path("player.txt"), "--hash", "--frame-dt",
                    clock.frameDt, "--frame-jitter", clock.frameJitter});
        ASSERT_EQ(app.code, 0) << app.err;
        EXPECT_EQ(LastToken(app.out), hash);
        EXPECT_THAT(app.err, HasSubstr("player.txt:20: press-start refused (start-pending): The "
                                       "wave is on its way."));
    }
}

TEST_F(ScriptedAppTest, TheAppsJournalReplaysInTheSimulatorAndTheSimulatorsInTheApp) {
    const CliResult app = RunApp({"--seed", "1", "--script", Path("player.txt"), "--hash",
                                  "--frame-jitter", "0.012", "--record", Path("app.journal")});
    ASSERT_EQ(app.code, 0) << app.err;
    const CliResult sim = RunCli(
        {"--seed", "1", "--script", Path("player.txt"), "--record", Path("sim.journal"), "--hash"});
    ASSERT_EQ(sim.code, 0) << sim.err;
    EXPECT_EQ(Read(Path("app.journal")), Read(Path("sim.journal")))
        << "the same commands at the same frames, the same marks";

    const CliResult replayed = RunCli({"--replay", Path("app.journal"), "--hash"});
    ASSERT_EQ(replayed.code, 0) << replayed.err;
    EXPECT_EQ(LastToken(replayed.out), LastToken(app.out));

    const CliResult shown = RunApp({"--replay", Path("sim.journal"), "--hash"});
    ASSERT_EQ(shown.code, 0) << shown.err;
    EXPECT_EQ(LastToken(shown.out), LastToken(sim.out));

    // A mark that the match does not reach: the app says where and fails.
    std::string text = Read(Path("sim.journal"));
    const std::size_t mark = text.find("{\"mark\":600,\"hash\":\"");
    ASSERT_NE(mark, std::string::npos);
    const std::size_t digit = mark + std::string("{\"mark\":600,\"hash\":\"").size();
    text[digit] = text[digit] == '0' ? '1' : '0';
    const CliResult wrong = RunApp({"--replay", Write("wrong.journal", text), "--hash"});
    EXPECT_EQ(wrong.code, 1);
    EXPECT_THAT(wrong.err, HasSubstr("wrong.journal: mismatch at frame 600: expected "));
    EXPECT_EQ(wrong.out, "");
}

TEST_F(ScriptedAppTest, OptionsThatCannotGoTogetherAreUsageErrors) {
    struct Case {
        std::vector<std::string> options;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--script", "a.txt", "--replay", "b.journal"},
         "--replay plays a journal's own commands; it takes no --script"},
        {{"--hash"}, "--hash needs --script or --replay"},
        {{"--script", "a.txt", "--wave", "3"},
         "--script and --replay play the match from its start"},
        {{"--script", "a.txt", "--frame-dt", "0"}, "--frame-dt"},
        {{"--script", "a.txt", "--frame-jitter", "2"}, "--frame-jitter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const CliResult result = RunApp(c.options);
        EXPECT_EQ(result.code, 2);
        EXPECT_THAT(result.err, HasSubstr(c.message));
    }
    const CliResult missing = RunApp({"--script", Path("none.txt")});
    EXPECT_EQ(missing.code, 1);
    EXPECT_THAT(missing.err, HasSubstr("none.txt: cannot open the script"));
}

}  // namespace
}  // namespace skerry::testing
