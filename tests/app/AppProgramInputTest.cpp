// The game's files, offscreen: a screenshot or a journal that cannot be written exits 1 with the
// system's reason (no "saved"), an input file that cannot be taken as text is refused naming it
// (exit 2), and every numeric option is bounded, --frames at ten minutes of frames.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameApp.h"
#include "engine/core/SafeFile.h"
#include "tests/support/AppCli.h"

namespace skerry::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

class AppProgramInputTest : public SimCliTest {
protected:
    void SetUp() override {
        SimCliTest::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        WriteUnreadableInputs();
        Write("plain.txt", "run 0.2\n");
    }
};

// A screenshot that cannot be written (a full device, a folder) exits 1 with the reason, never
// "saved".
TEST_F(AppProgramInputTest, AScreenshotOrJournalThatCannotBeWrittenExitsOneWithTheReason) {
    struct Case {
        std::vector<std::string> options;
        std::string target;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {{"--screenshot", "/dev/full", "--frames", "2"}, "/dev/full", "No space left on device"},
        {{"--screenshot", Path("folder"), "--frames", "2"}, Path("folder"), "Is a directory"},
        {{"--screenshot", Path("plain.txt/shot.png"), "--frames", "2"},
         Path("plain.txt/shot.png"),
         "Not a directory"},
        {{"--script", Path("plain.txt"), "--screenshot", "/dev/full"},
         "/dev/full",
         "No space left on device"},
        {{"--script", Path("plain.txt"), "--record", "/dev/full"},
         "/dev/full",
         "No space left on device"},
        {{"--script", Path("plain.txt"), "--record", Path("folder")},
         Path("folder"),
         "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options[0] + " " + c.options[1] + " " + c.options[2] + " " + c.options[3]);
        const CliResult result = RunApp(c.options);
        EXPECT_EQ(result.code, 1);
        EXPECT_THAT(result.out, Not(HasSubstr("saved")));
        EXPECT_THAT(result.err, HasSubstr(c.target));
        EXPECT_THAT(result.err, HasSubstr(c.reason));
    }
    const CliResult saved = RunApp({"--screenshot", Path("shot.png"), "--frames", "2"});
    EXPECT_EQ(saved.code, 0) << saved.err;
    EXPECT_THAT(saved.out, HasSubstr("saved " + Path("shot.png")));
    EXPECT_GT(std::filesystem::file_size(Path("shot.png")), 100u);
}

// A folder or an endless device as --script is refused, not played as an empty script.
TEST_F(AppProgramInputTest, AnInputFileThatIsNotTextToReadIsRefusedNamingIt) {
    struct Case {
        std::string file;
        std::string reason;
    };
    const std::vector<Case> files = {
        {Path("folder"), "is a folder, not a file"},
        {"/tmp", "is a folder, not a file"},
        {"/dev/zero", "holds a NUL byte"},
        {Path("nul.txt"), "holds a NUL byte"},
        {Path("big.txt"), "more than 16 MiB"},
        {Path("absent.txt"), "No such file or directory"},
    };
    for (const std::string option : {"--script", "--replay"}) {
        for (const Case& c : files) {
            SCOPED_TRACE(option + " " + c.file);
            const CliResult result = RunApp({option, c.file});
            EXPECT_EQ(result.code, 2);
            EXPECT_THAT(result.out, IsEmpty());
            EXPECT_THAT(result.err, StartsWith("skerry: " + c.file + ": "));
            EXPECT_THAT(result.err, HasSubstr(c.reason));
        }
    }
}

// --frames is bounded (100000 would render for eleven minutes). A value at its limit is taken (the
// option after it is then the only error); one beyond it is refused by name.
TEST_F(AppProgramInputTest, EveryNumericOptionIsBoundedAtAndBeyondItsLimits) {
    struct Case {
        std::string option;
        std::string value;
        bool taken;
    };
    const std::vector<Case> cases = {
        {"--frames", "1", true},
        {"--frames", "36000", true},
        {"--frames", "36001", false},
        {"--frames", "100000", false},
        {"--frames", "5184001", false},
        {"--frames", "0", false},
        {"--frames", "-1", false},
        {"--frames", "1e9", false},
        {"--frame-dt", "0.001", true},
        {"--frame-dt", "1", true},
        {"--frame-dt", "1e-9", false},
        {"--frame-dt", "0.0009", false},
        {"--frame-dt", "1.0001", false},
        {"--frame-dt", "nan", false},
        {"--frame-dt", "inf", false},
        {"--frame-dt", "-1", false},
        {"--frame-jitter", "0", true},
        {"--frame-jitter", "1", true},
        {"--frame-jitter", "-0.1", false},
        {"--frame-jitter", "nan", false},
        {"--frame-jitter", "1e308", false},
        {"--explore", "0", true},
        {"--explore", "500", true},
        {"--explore", "501", false},
        {"--explore", "-1", false},
        {"--wave", "1", true},
        {"--wave", "1000", true},
        {"--wave", "1001", false},
        {"--wave", "0", false},
        {"--size", "64x64", true},
        {"--size", "8192x8192", true},
        {"--size", "63x64", false},
        {"--size", "64x8193", false},
        {"--size", "-64x64", false},
        {"--seed", "4294967295", true},
        {"--seed", "4294967296", false},
        {"--seed", "-1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option + " " + c.value);
        std::ostringstream out;
        std::ostringstream err;
        const int code = RunGameApp({c.option, c.value, "--no-such-option"}, out, err);
        EXPECT_EQ(code, 2);
        if (c.taken) {
            EXPECT_THAT(err.str(), HasSubstr("unknown option '--no-such-option'"));
        } else {
            EXPECT_THAT(err.str(), HasSubstr(c.option + " needs"));
            EXPECT_THAT(err.str(), HasSubstr("'" + c.value + "'"));
        }
    }
    std::ostringstream help;
    std::ostringstream ignored;
    ASSERT_EQ(RunGameApp({"--help"}, help, ignored), 0);
    EXPECT_THAT(help.str(), HasSubstr("1 to 36000"));
    EXPECT_THAT(help.str(), HasSubstr("at most 16 MiB"));
}

}  // namespace
}  // namespace skerry::testing
