/*
 * Drives the simulator through its command line and judges it by exit code, standard output and
 * error text. The tests expect 0 for success, 1 for a bad configuration, script line or random
 * stream, and 2 for a wrong option or a script file that cannot be read. Input files are written
 * into the fixture's folder and passed by path, or the script is fed in as standard input. Match
 * state comes back through the dump command as JSON, which Dumps splits into one document per
 * dump, in script order.
 */
#include "sim/SimulatorCli.h"

#include "tests/support/SimCli.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace skerry {
namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using testing::Json;

constexpr const char* kShippedConfig = SKERRY_SOURCE_DIR "/assets/config/game_config.json";

// Parses the file anew on each call, so a test may change its copy freely. A file that cannot be
// opened makes the parser throw.
Json ShippedJson() {
    std::ifstream file(kShippedConfig);
    return Json::parse(file);
}

using SimulatorCliTest = testing::SimCliTest;
using testing::CliResult;
using testing::Dumps;
using testing::RunCli;

TEST_F(SimulatorCliTest, CheckConfigAcceptsTheShippedConfiguration) {
    const CliResult result = RunCli({"--check-config"});
    EXPECT_EQ(result.code, 0) << result.err;
    EXPECT_EQ(result.out, "ok\n");
    EXPECT_THAT(result.err, IsEmpty());
}

TEST_F(SimulatorCliTest, CheckConfigRejectsEachKindOfBadFileNamingWhereTheFaultIs) {
    // The file's text made from the shipped configuration; none: the file is not written.
    using Contents = std::function<std::string(Json)>;
    struct Case {
        std::string file;
        Contents contents;
        std::vector<std::string> expected;
    };
    // Turns an edit in place into a function from document to file text. The document is taken by
    // value, so each case edits a fresh copy of the shipped tables, and the edit is captured by
    // value because it runs long after this call.
    const auto mutated = [](std::function<void(Json&)> mutate) {
        return [mutate](Json doc) {
            mutate(doc);
            return doc.dump(2);
        };
    };
    const Json shipped = ShippedJson();
    // Messages count rows from 1, so a table's size is also the number of its last row.
    const std::size_t lastOddsRow = shipped["TowerCardOdds"].size();
    const std::size_t lastEventRow = shipped["Event"].size();
    // Returns right after the erase, which invalidates the loop's iterator. With no such ID the
    // document stays as shipped, the check accepts it, and the case fails. The table name and ID
    // are captured by value because the edit runs later.
    const auto removeRowWithId = [&mutated](const char* table, int id) {
        return mutated([table, id](Json& doc) {
            Json& rows = doc[table];
            for (auto row = rows.begin(); row != rows.end(); ++row) {
                if ((*row)["ID"] == id) {
                    rows.erase(row);
                    return;
                }
            }
        });
    };
    // Indexes count from 0 and messages from 1: the column erased from Enemy[4] is reported in row
    // 5.
    const std::vector<Case> cases = {
        {"absent.json", nullptr, {"cannot open"}},
        {"malformed.json",
         [](const Json& doc) {
             std::string text = doc.dump(2);
             text.pop_back();  // the closing brace
             return text;
         },
         {"not valid JSON"}},
        {"missing_column.json",
         mutated([](Json& doc) { doc["Enemy"][4].erase("HPMax"); }),
         {"table Enemy", "row 5", "column HPMax", "missing"}},
        {"mistyped_column.json",
         mutated([](Json& doc) { doc["Tower"][2]["Damage"] = "ten"; }),
         {"table Tower", "row 3", "column Damage", "expected a number"}},
        {"duplicate_key.json",
         mutated([](Json& doc) { doc["Enemy"][3]["ID"] = doc["Enemy"][1]["ID"]; }),
         {"table Enemy", "row 4", "column ID", "duplicate"}},
        {"missing_tower.json", removeRowWithId("Tower", 5), {"table Tower", "tower ID 5"}},
        {"missing_enemy.json", removeRowWithId("Enemy", 20), {"table Enemy", "enemy ID 20"}},
        {"empty_card_odds.json",
         mutated([](Json& doc) { doc["TowerCardOdds"] = Json::array(); }),
         {"table TowerCardOdds", "empty"}},
        {"empty_waves.json",
         mutated([](Json& doc) { doc["Wave"] = Json::array(); }),
         {"table Wave", "empty"}},
        {"card_odds_below_one.json",
         mutated([](Json& doc) {
             // Halves the odds columns of the last row but leaves its Wave number alone, so the
             // row's odds no longer add up to 1. The message blames the last odds column.
             for (auto& [name, value] : doc["TowerCardOdds"].back().items()) {
                 if (name != "Wave") {
                     value = value.get<double>() / 2;
                 }
             }
         }),
         {"table TowerCardOdds", "row " + std::to_string(lastOddsRow), "column Tower_8",
          "exactly 1"}},
        {"event_odds_below_one.json",
         mutated([](Json& doc) {
             // Event odds are summed down the table, one per row, so the shortfall is reported at
             // the last row.
             for (Json& row : doc["Event"]) {
                 row["Odds"] = row["Odds"].get<double>() / 2;
             }
         }),
         {"table Event", "row " + std::to_string(lastEventRow), "column Odds", "exactly 1"}},
        // Nesting far beyond the format's three levels is refused before it is parsed.
        {"deep_arrays.json",
         [](const Json&) { return std::string(200000, '[') + std::string(200000, ']'); },
         {"nesting too deep at line 1, column 17", "more than 16 levels"}},
        {"deep_cell.json",
         [](const Json&) {
             // The object, the Tower array and the row object are levels 1 to 3, and the first
             // bracket of the cell stands at column 21. Columns 21 to 33 open levels 4 to 16, so
             // column 34 opens the 17th, the first one refused. In the file of bare arrays, that
             // is simply column 17.
             return R"({"Tower": [{"Info": )" + std::string(5000, '[') + std::string(5000, ']') +
                    R"(, "ID": 1}]})";
         },
         {"nesting too deep at line 1, column 34", "more than 16 levels"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        // An empty std::function tests false, which leaves absent.json unwritten.
        if (c.contents) {
            Write(c.file, c.contents(shipped));
        }
        const CliResult result = RunCli({"--check-config", "--config", Path(c.file)});
        EXPECT_EQ(result.code, 1);
        EXPECT_THAT(result.out, IsEmpty());
        EXPECT_THAT(result.err, HasSubstr(c.file));
        for (const std::string& fragment : c.expected) {
            EXPECT_THAT(result.err, HasSubstr(fragment));
        }
    }
}

TEST_F(SimulatorCliTest, BrokenConfigurationStopsTheMatchBeforeItStarts) {
    Json doc = ShippedJson();
    doc["Wave"] = Json::array();
    // A dump to standard output is asked for, so the empty output below shows that the match did
    // not get as far as dumping.
    const CliResult result = RunCli({"--config", Write("broken.json", doc.dump()), "--dump", "-"});
    EXPECT_EQ(result.code, 1);
    EXPECT_THAT(result.out, IsEmpty());
    EXPECT_THAT(result.err, HasSubstr("broken.json"));
}

TEST_F(SimulatorCliTest, UsageErrorsExitWithTwoAndExplainOnTheErrorStream) {
    // Several values sit just past a limit: 4294967296 is 2^32, one more than 32 bits can hold,
    // and 0.0009 and 1.5 lie outside the frame lengths 0.001 and 1 that a later test uses. --hash
    // takes no value, so --hash=yes is an error too.
    const std::vector<std::vector<std::string>> cases = {
        {"--no-such-option"},       {"--seed"},
        {"--seed", "abc"},          {"--seed", "-1"},
        {"--seed=4294967296"},      {"--frame-dt", "0"},
        {"--frame-dt", "-0.5"},     {"--hash=yes"},
        {"--frame-dt", "1.5"},      {"--frame-dt", "0.0009"},
        {"--frame-jitter", "-0.1"}, {"--frame-jitter", "2"},
    };
    for (const auto& args : cases) {
        SCOPED_TRACE(args.front());
        const CliResult result = RunCli(args);
        EXPECT_EQ(result.code, 2);
        EXPECT_THAT(result.out, IsEmpty());
        // The message must name the option without its value: "--seed=4294967296" is cut to
        // "--seed". Without an equals sign, find returns npos and substr keeps the whole text.
        EXPECT_THAT(result.err, HasSubstr(args.front().substr(0, args.front().find('='))));
    }
}

TEST_F(SimulatorCliTest, HelpDocumentsTheRandomStreamMapping) {
    const CliResult result = RunCli({"--help"});
    EXPECT_EQ(result.code, 0);
    for (const char* fragment : {"--random-stream", "a + floor(v * (b - a))", "a + v * (b - a)",
                                 "Value()", "the seeded source takes over"}) {
        EXPECT_THAT(result.out, HasSubstr(fragment));
    }
}

TEST_F(SimulatorCliTest, MatchStartsWithOneArrowTowerCardInHand) {
    const CliResult result = RunCli({"--dump", "-"});
    ASSERT_EQ(result.code, 0) << result.err;
    const std::vector<Json> dumps = Dumps(result.out);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["hand"], Json::parse(R"([{"kind": "tower", "id": 1, "num": 0}])"));
}

TEST_F(SimulatorCliTest, SetCommandsChangeTheMatchAndTheHud) {
    const CliResult result = RunScript(
        "set coin 0\n"  // the lowest; below it is a script error (DebugCommandBoundsTest)
        "set wave 3\n"
        "dump -\n"
        "set hp 0\n"
        "run 1\n"
        "dump -\n");
    ASSERT_EQ(result.code, 0) << result.err;
    const std::vector<Json> dumps = Dumps(result.out);
    ASSERT_EQ(dumps.size(), 2u);

    const Json& before = dumps[0];
    EXPECT_EQ(before["coin"], 0);
    // No run stands between the set commands and the dump, so the HUD has to follow at once,
    // without waiting for a frame.
    EXPECT_EQ(before["hud"]["Text_Coin"]["text"], "0");
    EXPECT_EQ(before["wave"], 3);
    EXPECT_EQ(before["hud"]["Text_Wave"]["text"], "Wave: 3");
    EXPECT_EQ(before["state"], "IDLE");

    const Json& over = dumps[1];
    EXPECT_EQ(over["state"], "GAME_OVER");
    EXPECT_EQ(over["timeScale"], 0.0);
    EXPECT_EQ(over["time"], 0.0);  // the second of play passed with time stopped
    EXPECT_EQ(over["hp"], 0.0);
    EXPECT_EQ(over["hud"]["Text_HP"]["text"], "0/20");
    EXPECT_EQ(over["panels"]["Panel_GameOver"], true);
    EXPECT_THAT(over["log"].get<std::vector<std::string>>(), Contains("游戏结束"));
}

TEST_F(SimulatorCliTest, ScriptErrorsNameTheScriptLine) {
    struct Case {
        std::string badLine;
        std::string problem;
    };
    const std::vector<Case> cases = {
        {"fly 3", "unknown command 'fly'"},
        {"run soon", "'soon'"},
        {"run -1", "'-1'"},
        {"set coin 1.5", "'1.5'"},
        {"set hp lots", "'lots'"},
        {"set gems 3", "'gems'"},
        {"dump", "dump"},
        {"tap 5", "tap needs X Y"},
        {"drag 1 2 3 4 -1", "'-1'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.badLine);
        // Comments and blank lines are skipped but still counted, which puts the bad line at 3.
        const CliResult result = RunScript("# a comment, then a blank line\n\n" + c.badLine + "\n");
        EXPECT_EQ(result.code, 1);
        EXPECT_THAT(result.err, HasSubstr("script.txt:3: "));
        EXPECT_THAT(result.err, HasSubstr(c.problem));
    }
}

TEST_F(SimulatorCliTest, TheWindowsPointerIsRefusedWithoutAWindow) {
    // The lines before run; the simulator stops at the pointer's line with the reason.
    for (const std::string line : {"tap 10 20", "drag 0 0 300 200 0.5"}) {
        SCOPED_TRACE(line);
        const std::string command = line.substr(0, line.find(' '));
        const CliResult result = RunScript("dump -\n" + line + "\ndump -\n");
        EXPECT_EQ(result.code, 1);
        // Unlike a malformed line, this one passes the reading of the script and fails only when
        // its turn comes, so the first dump is already out.
        EXPECT_EQ(Dumps(result.out).size(), 1u) << "the dump before it only";
        EXPECT_EQ(result.err, "skerry-sim: " + Path("script.txt") + ":2: " + command +
                                  " needs the game's window: skerry-sim has no screen (play the "
                                  "script in the game with skerry --script)\n");
    }
}

TEST_F(SimulatorCliTest, RunPlaysAtMostADayPerCommand) {
    // The script is read whole before it runs: a refused second line means the first was taken.
    for (const std::string seconds : {"86400.5", "86401", "1e308", "1e400", "inf", "nan"}) {
        SCOPED_TRACE(seconds);
        const CliResult result = RunScript("run 86400\nrun " + seconds + "\n");
        EXPECT_EQ(result.code, 1);
        EXPECT_THAT(result.out, IsEmpty());
        EXPECT_EQ(result.err, "skerry-sim: " + Path("script.txt") +
                                  ":2: run: expected a number of seconds from 0 to 86400, found '" +
                                  seconds + "'\n");
    }
}

TEST_F(SimulatorCliTest, MissingScriptFileIsARuntimeError) {
    const CliResult result = RunCli({"--script", Path("absent.txt")});
    EXPECT_EQ(result.code, 2);  // refused as an input file that cannot be read
    EXPECT_THAT(result.out, IsEmpty());
    EXPECT_THAT(result.err, HasSubstr("absent.txt"));
}

TEST_F(SimulatorCliTest, ScriptFromTheInputStreamSkipsCommentsAndBlankLines) {
    const std::string script =
        "# coins for a card\n"
        "\n"
        "   \t\n"
        "set coin 7   # seven\n"
        "dump -\n";
    // The second argument of RunCli is the text given as standard input, which "--script -" reads.
    const CliResult result = RunCli({"--script", "-"}, script);
    ASSERT_EQ(result.code, 0) << result.err;
    const std::vector<Json> dumps = Dumps(result.out);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["coin"], 7);

    const CliResult bad = RunCli({"--script", "-"}, "run 1\nset coin many\n");
    EXPECT_EQ(bad.code, 1);
    EXPECT_THAT(bad.err, HasSubstr(":2: "));
}

TEST_F(SimulatorCliTest, HashIsReproducibleAndFollowsTheState) {
    const std::string script = "run 2\n";
    const CliResult first = RunScript(script, {"--seed", "42", "--hash"});
    const CliResult second = RunScript(script, {"--seed", "42", "--hash"});
    // Differs from the first run by a single set command with no time played after it, so the hash
    // must depend on state and not just on seed and frames.
    const CliResult richer = RunScript(script + "set coin 10\n", {"--seed", "42", "--hash"});
    ASSERT_EQ(first.code, 0) << first.err;
    ASSERT_EQ(richer.code, 0) << richer.err;
    // MatchesRegex has to match the whole output: 16 hex digits and a newline, nothing else.
    EXPECT_THAT(first.out, ::testing::MatchesRegex("[0-9a-f]{16}\n"));
    EXPECT_EQ(first.out, second.out);
    EXPECT_NE(first.out, richer.out);
}

TEST_F(SimulatorCliTest, RandomStreamRefusesValuesOutsideTheUnitInterval) {
    struct Case {
        std::string text;
        int badLine;  // 0: the stream is accepted
    };
    const std::vector<Case> cases = {
        {"0\n0.999999\n", 0}, {"0.5\n1\n", 2},   {"-0.25\n", 1},
        {"0.5\n\nhalf\n", 3}, {"0.5 0.25\n", 1}, {"nan\n", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const CliResult result = RunCli({"--random-stream", Write("draws.txt", c.text), "--hash"});
        if (c.badLine == 0) {
            EXPECT_EQ(result.code, 0) << result.err;
        } else {
            EXPECT_EQ(result.code, 1);
            EXPECT_THAT(result.err, HasSubstr("draws.txt:" + std::to_string(c.badLine) + ": "));
        }
    }
}

TEST_F(SimulatorCliTest, RunAdvancesItsLogicFramesExactlyWhateverTheDrawnFrames) {
    // 0.3 s frames do not fit 0.5 s: the last drawn frame of each run is cut short.
    for (const char* frame : {"0.3", "0.001", "1"}) {
        SCOPED_TRACE(frame);
        const CliResult result =
            RunScript("run 0.5\ndump -\nrun 0.51\ndump -\n", {"--frame-dt", frame, "--hash"});
        ASSERT_EQ(result.code, 0) << result.err;
        const std::vector<Json> dumps = Dumps(result.out);
        ASSERT_EQ(dumps.size(), 2u);
        // At 60 logic frames a second, 0.5 s is 30 frames. The next 0.51 s would be 30.6 and is
        // rounded up to 31, giving 61 / 60 = 1.016667 in the dump's six decimals. The drawn frame
        // length must not change either number.
        EXPECT_DOUBLE_EQ(dumps[0]["time"].get<double>(), 0.5);
        EXPECT_DOUBLE_EQ(dumps[1]["time"].get<double>(), 1.016667) << "31 more logic frames";
    }
}

}  // namespace
}  // namespace skerry
