// The simulator's files: every write it makes is checked (a full device, a folder or a path
// under a file exit 1 with the system's reason), every input file is refused when it cannot be
// taken as text (a folder, a missing path, an endless device, a NUL byte, beyond 16 MiB: exit 2
// naming the file), "-" reads standard input, and every numeric option is bounded.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/core/SafeFile.h"
#include "tests/support/SimCli.h"

namespace skerry::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::Not;
using ::testing::StartsWith;

class ProgramInputTest : public SimCliTest {
protected:
    void SetUp() override {
        SimCliTest::SetUp();
        WriteUnreadableInputs();
        Write("plain.txt", "run 1\n");
    }
};

// A write that fails is reported, never taken for a success.
TEST_F(ProgramInputTest, AWriteThatFailsExitsOneWithTheSystemsReason) {
    struct Case {
        std::string option;
        std::string target;
        std::string reason;
    };
    const std::vector<Case> cases = {
        {"--dump", "/dev/full", "No space left on device"},
        {"--dump", "folder", "Is a directory"},
        {"--dump", "plain.txt/state.json", "Not a directory"},
        {"--record", "/dev/full", "No space left on device"},
        {"--record", "folder", "Is a directory"},
        {"--record", "plain.txt/match.journal", "Not a directory"},
        {"--bot-report", "/dev/full", "No space left on device"},
        {"--bot-report", "folder", "Is a directory"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option + " " + c.target);
        const std::string target = c.target.front() == '/' ? c.target : Path(c.target);
        std::vector<std::string> args = {c.option, target};
        if (c.option == "--bot-report") {
            args.insert(args.end(), {"--bot", "idle", "--bot-waves", "1"});
        } else {
            args.insert(args.end(), {"--script", Path("plain.txt")});
        }
        const CliResult result = RunCli(args);
        EXPECT_EQ(result.code, 1) << result.out;
        EXPECT_THAT(result.err, HasSubstr(target));
        EXPECT_THAT(result.err, HasSubstr(c.reason));
    }
}

// Input that cannot be read is refused, never taken as empty.
TEST_F(ProgramInputTest, AnInputFileThatIsNotTextToReadIsRefusedNamingIt) {
    struct Case {
        std::string file;
        std::string reason;
    };
    const std::vector<Case> files = {
        {"folder", "is a folder, not a file"}, {"/tmp", "is a folder, not a file"},
        {"/dev/zero", "holds a NUL byte"},     {"nul.txt", "holds a NUL byte"},
        {"big.txt", "more than 16 MiB"},       {"absent.txt", "No such file or directory"},
    };
    for (const std::string option : {"--script", "--random-stream", "--replay", "--config"}) {
        for (const Case& c : files) {
            SCOPED_TRACE(option + " " + c.file);
            const std::string file = c.file.front() == '/' ? c.file : Path(c.file);
            const CliResult result = RunCli({option, file});
            // A configuration that cannot be read is a configuration error, as a bad one.
            EXPECT_EQ(result.code, option == "--config" ? 1 : 2);
            EXPECT_THAT(result.out, IsEmpty());
            EXPECT_THAT(result.err, StartsWith("skerry-sim: " + file + ": "));
            EXPECT_THAT(result.err, HasSubstr(c.reason));
        }
    }
}

TEST_F(ProgramInputTest, AMinusReadsStandardInputForOneOfTheInputFiles) {
    const CliResult fromFile = RunCli({"--script", Path("plain.txt"), "--hash"});
    ASSERT_EQ(fromFile.code, 0) << fromFile.err;
    const CliResult fromInput = RunCli({"--script", "-", "--hash"}, "run 1\n");
    ASSERT_EQ(fromInput.code, 0) << fromInput.err;
    EXPECT_EQ(fromInput.out, fromFile.out);

    Write("stream.txt", "0.5\n0.25\n");
    const CliResult streamFromFile =
        RunCli({"--random-stream", Path("stream.txt"), "--script", Path("plain.txt"), "--hash"});
    const CliResult streamFromInput =
        RunCli({"--random-stream", "-", "--script", Path("plain.txt"), "--hash"}, "0.5\n0.25\n");
    ASSERT_EQ(streamFromInput.code, 0) << streamFromInput.err;
    EXPECT_EQ(streamFromInput.out, streamFromFile.out);

    const CliResult nul = RunCli({"--script", "-"}, std::string("run 1\n\0", 7));
    EXPECT_EQ(nul.code, 2);
    EXPECT_EQ(nul.err, "skerry-sim: standard input: holds a NUL byte: not a text file\n");

    const CliResult twice = RunCli({"--script", "-", "--random-stream", "-"}, "run 1\n");
    EXPECT_EQ(twice.code, 2);
    EXPECT_THAT(twice.err, HasSubstr("only one of"));
}

TEST_F(ProgramInputTest, TheHelpStatesTheLimitOfAnInputFile) {
    const CliResult help = RunCli({"--help"});
    EXPECT_THAT(help.out, HasSubstr("at most 16 MiB"));
}

// Every numeric option has a bound. A value at its limit is taken (the option after it is then the
// only error); one beyond it is refused by name.
TEST_F(ProgramInputTest, EveryNumericOptionIsBoundedAtAndBeyondItsLimits) {
    struct Case {
        std::string option;
        std::string value;
        bool taken;
    };
    const std::vector<Case> cases = {
        {"--frame-dt", "0.001", true},
        {"--frame-dt", "1", true},
        {"--frame-dt", "0.0009", false},
        {"--frame-dt", "1e-9", false},
        {"--frame-dt", "1.0001", false},
        {"--frame-dt", "0", false},
        {"--frame-dt", "-0.01", false},
        {"--frame-dt", "nan", false},
        {"--frame-dt", "inf", false},
        {"--frame-dt", "1e308", false},
        {"--frame-jitter", "0", true},
        {"--frame-jitter", "1", true},
        {"--frame-jitter", "-0.001", false},
        {"--frame-jitter", "1.001", false},
        {"--frame-jitter", "nan", false},
        {"--frame-jitter", "-inf", false},
        {"--bot-waves", "1", true},
        {"--bot-waves", "100000", true},
        {"--bot-waves", "0", false},
        {"--bot-waves", "100001", false},
        {"--bot-waves", "-1", false},
        {"--bot-waves", "1e9", false},
        {"--seed", "0", true},
        {"--seed", "4294967295", true},
        {"--seed", "4294967296", false},
        {"--seed", "-1", false},
        {"--seed", "nan", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.option + " " + c.value);
        const CliResult result = RunCli({c.option, c.value, "--no-such-option"});
        EXPECT_EQ(result.code, 2);
        if (c.taken) {
            EXPECT_THAT(result.err, HasSubstr("unknown option '--no-such-option'"));
        } else {
            EXPECT_THAT(result.err, HasSubstr(c.option + " needs"));
            EXPECT_THAT(result.err, HasSubstr("'" + c.value + "'"));
        }
    }
    // The at-limit frames play: a second of the smallest drawn frames.
    const CliResult small =
        RunCli({"--frame-dt", "0.001", "--script", Path("plain.txt"), "--hash"});
    EXPECT_EQ(small.code, 0) << small.err;
    EXPECT_THAT(small.err, Not(HasSubstr("needs")));
}

}  // namespace
}  // namespace skerry::testing
