// A match is the same whatever its drawn frames, and its journal replays it: every command at its
// logic frame, every mark's hash checked. A journal that does not fit is refused, never replayed
// wrongly.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "game/Journal.h"
#include "tests/support/PlayerScript.h"
#include "tests/support/SimCli.h"

namespace skerry::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;

// The newline ending a line is dropped, and text that ends in one gives no extra empty line, so
// Joined(Lines(text)) gives back a journal whose last line is ended. Empty text gives an empty
// list.
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) {
        text += line + "\n";
    }
    return text;
}

// A file that cannot be opened reads as an empty string here, so a missing journal shows up in the
// caller's checks on its content.
std::string Read(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class JournalTest : public SimCliTest {
protected:
    // The player's script on seed 1, recorded; its final hash.
    std::string Record(const std::string& journal) const {
        const CliResult played =
            RunScript(kPlayerScript, {"--seed", "1", "--hash", "--record", Path(journal)});
        // EXPECT and not ASSERT, since a fatal assertion can only stand in a function that returns
        // void. The caller gets the output whole, its newline included.
        EXPECT_EQ(played.code, 0) << played.err;
        return played.out;
    }
};

TEST_F(JournalTest, APlayersMatchEndsInOneHashWhateverTheDrawnFrames) {
    const CliResult reference = RunScript(kPlayerScript, {"--seed", "1", "--hash"});
    ASSERT_EQ(reference.code, 0) << reference.err;
    // The pattern has to match the whole output: 16 hex digits and one newline, nothing else on
    // standard output. The refusals go to standard error.
    ASSERT_THAT(reference.out, MatchesRegex("[0-9a-f]{16}\n"));
    EXPECT_THAT(reference.err, HasSubstr(":20: press-start refused (start-pending): The wave is "
                                         "on its way."))
        << "a refusal is told and the script goes on";
    // Each clock changes only how the frames are drawn. Seed and script stay those of the
    // reference, so a difference in the hash can only come from the drawn frames.
    for (const Clock& clock : kClocks) {
        SCOPED_TRACE(clock.name);
        const CliResult result =
            RunScript(kPlayerScript, {"--seed", "1", "--hash", "--frame-dt", clock.frameDt,
                                      "--frame-jitter", clock.frameJitter});
        ASSERT_EQ(result.code, 0) << result.err;
        EXPECT_EQ(result.out, reference.out);
        EXPECT_EQ(result.err, reference.err) << "the same refusals at the same lines";
    }
}

TEST_F(JournalTest, ARecordedMatchReplaysToItsFinalHashThroughEveryMark) {
    const std::string hash = Record("match.journal");
    const std::vector<std::string> lines = Lines(Read(Path("match.journal")));
    // Guards the front() and back() below, which must not be called on an empty list.
    ASSERT_GE(lines.size(), 4u);
    EXPECT_THAT(lines.front(), MatchesRegex(R"(\{"journal":"skerry","version":1,"game":"[^"]+",)"
                                            R"("seed":1,"config":"[0-9a-f]{16}"\})"));
    EXPECT_THAT(Read(Path("match.journal")),
                HasSubstr(R"({"frame":150,"command":"set-coin","value":200,"debug":true})"))
        << "debug commands are recorded and marked";
    EXPECT_THAT(Read(Path("match.journal")), HasSubstr(R"({"frame":150,"command":"draw"})"));
    EXPECT_THAT(Read(Path("match.journal")), HasSubstr(R"({"mark":600,"hash":")"))
        << "a mark every 10 s of game time";
    // The journal holds the bare 16 digits, so substr leaves out the newline that the output
    // carries. Frame 631 is no multiple of 600: this mark comes from the end of the run, not from
    // the regular interval.
    EXPECT_EQ(lines.back(), R"({"mark":631,"hash":")" + hash.substr(0, 16) + R"("})")
        << "the last mark is the state --hash reports";

    // Replayed on another clock than it was recorded on: the frames are the journal's own.
    const CliResult replayed =
        RunCli({"--replay", Path("match.journal"), "--hash", "--frame-dt", "0.05"});
    ASSERT_EQ(replayed.code, 0) << replayed.err;
    // No seed was given to the replay: it comes from the journal's first line. Both sides are
    // whole outputs, so the newline is compared too.
    EXPECT_EQ(replayed.out, hash);
}

TEST_F(JournalTest, AJournalThatDoesNotFitIsRefusedWithWhatIsWrong) {
    Record("match.journal");
    const std::vector<std::string> lines = Lines(Read(Path("match.journal")));
    // Each edit works on a fresh copy of the recorded lines, so a case differs from the good
    // journal by its own change alone.
    const auto edited = [&](const std::function<void(std::vector<std::string>&)>& edit) {
        std::vector<std::string> copy = lines;
        edit(copy);
        return Joined(copy);
    };
    // Replaces the first occurrence only. Text that is not found fails the test, so a recording
    // that has changed its wording cannot leave a case unedited without notice.
    const auto replace = [](std::string& line, const std::string& from, const std::string& to) {
        const std::size_t at = line.find(from);
        ASSERT_NE(at, std::string::npos) << from << " in " << line;
        line.replace(at, from.size(), to);
    };
    // Index of the first tap-cell line, or lines.size() when there is none, which the assertion
    // below stops before the index is used. It counts from 0 while the messages count from 1,
    // hence tap + 1 in the last case.
    const std::size_t tap = [&] {
        for (std::size_t i = 0; i < lines.size(); ++i) {
            if (lines[i].find("tap-cell") != std::string::npos) {
                return i;
            }
        }
        return lines.size();
    }();
    ASSERT_LT(tap, lines.size());

    // The arrow tower hits a little harder: another configuration.
    Json stronger = Json::parse(Read(SKERRY_SOURCE_DIR "/assets/config/game_config.json"));
    // One changed value is enough to give the configuration another digest. The journal of that
    // case stays as recorded, so only the configuration can be what is refused.
    stronger["Tower"][0]["Damage"] = 11;

    struct Case {
        std::string name;
        std::string text;
        std::string message;
        std::vector<std::string> options = {};
    };
    const std::vector<Case> cases = {
        {"a command changed: the tower stands elsewhere",
         edited([&](auto& l) { replace(l[tap], "[0,0,5,4]", "[0,0,5,2]"); }),
         "mismatch at frame 600: expected "},
        {"a command naming what the match lacks",
         edited([&](auto& l) { replace(l[tap], "[0,0,5,4]", "[0,0,9,4]"); }),
         "frame 150: tap-cell does not fit this match (the island at 0,0 has no cell 9,4)"},
        {"another format version",
         edited([&](auto& l) { replace(l[0], "\"version\":1", "\"version\":2"); }),
         "line 1: the journal has format version 2; this game reads version 1"},
        {"another configuration",
         Read(Path("match.journal")),
         "the journal was recorded with another configuration (digest ",
         {"--config", Write("config.json", stronger.dump())}},
        {"a garbage file", "\x89PNG\r\n\x1a\n garbage", "line 1: not a journal of Skerry"},
        {"an empty file", "", "the file is empty: not a journal of Skerry"},
        {"no mark", edited([](auto& l) {
             // Takes out the regular marks and the final one alike; the header and the commands
             // stay.
             std::erase_if(l, [](const std::string& s) { return s.starts_with("{\"mark\""); });
         }),
         "the journal has no mark to replay to"},
        {"a line cut short", edited([](auto& l) { l[3].resize(l[3].size() / 2); }),
         "line 4: not a JSON object"},
        {"frames that run backwards",
         edited([&](auto& l) { replace(l[2], "\"frame\":150", "\"frame\":9000"); }),
         "line 4: frame 150 comes after frame 9000"},
        {"an unknown command",
         edited([&](auto& l) { replace(l[tap], "tap-cell", "tap-the-screen"); }),
         "line " + std::to_string(tap + 1) + ": unknown command \"tap-the-screen\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::string> options = c.options;
        options.insert(options.end(), {"--replay", Write("edited.journal", c.text), "--hash"});
        const CliResult result = RunCli(options);
        EXPECT_EQ(result.code, 1);
        // Only the start of a message is compared, so a case can stop before a part that varies,
        // such as a digest or a hash.
        EXPECT_THAT(result.err, HasSubstr("edited.journal: " + c.message));
        EXPECT_EQ(result.out, "") << "no hash of a match that was not replayed";
    }
}

TEST_F(JournalTest, ReplayTakesNoScriptAndAMissingJournalIsRefused) {
    // The file is never written, yet the error is about the two options: the conflict is told
    // ahead of the missing file. The second run drops --script and so gets as far as opening it.
    const CliResult both = RunCli({"--replay", Path("none.journal"), "--script", "-"});
    EXPECT_EQ(both.code, 2);
    EXPECT_THAT(both.err,
                HasSubstr("--replay plays a journal's own commands; it takes no --script"));
    const CliResult missing = RunCli({"--replay", Path("none.journal")});
    EXPECT_EQ(missing.code, 2);  // refused as an input file that cannot be read
    EXPECT_THAT(missing.err, HasSubstr("none.journal: cannot open the file"));
}

TEST(JournalLines, EveryCommandReadsBackAsItWasWritten) {
    // Commands with optional parts appear with and without them, such as TapCell with no cell and
    // Explore with no last value. 0.1f has no exact binary form, so it also tests that a number
    // keeps its digits.
    const std::vector<Command> commands = {
        command::SelectCard{2},
        command::TapCell{CellAddress{1, -2, 3, 4}},
        command::TapCell{},
        command::UseCard{},
        command::Draw{},
        command::Take{1},
        command::RemoveTower{},
        command::Explore{-1, 2, std::nullopt},
        command::PressStart{},
        command::Pause{},
        command::Pause{true},
        command::Resume{},
        command::SetSpeed{3},
        command::SetCoin{-5},
        command::SetHp{0.1f},
        command::SetWave{30},
        command::StoreEvent{17, 2.5f},
        command::Build{8, CellAddress{0, 0, 6, 1}},
        command::DestroyTower{CellAddress{0, 1, 2, 3}},
        command::Bonus{"AddDamageForBuilt", {3, 0.25}},
        command::StartWave{},
    };
    for (const Command& command : commands) {
        const Json written = CommandToJson(command);
        SCOPED_TRACE(written.dump());
        std::string error;
        // Goes through text and back, as a journal line does, rather than handing the JSON object
        // straight over.
        const std::optional<Command> read =
            CommandFromJson(nlohmann::json::parse(written.dump()), error);
        ASSERT_TRUE(read.has_value()) << error;
        // The index tells which kind of command was read; the line after compares its fields
        // through their JSON form.
        EXPECT_EQ(read->index(), command.index());
        EXPECT_EQ(CommandToJson(*read), written);
    }
}

}  // namespace
}  // namespace skerry::testing
