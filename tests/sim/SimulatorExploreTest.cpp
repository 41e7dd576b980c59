/*
 * Plays short scripts that buy islands with the explore command, then compares the match before
 * and after. Most checks take a dump on each side of the command, so that prices, outlets and
 * positions come from the match itself and not from fixed numbers. The last test compares hashes
 * of whole runs instead.
 */
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "sim/SimulatorCli.h"
#include "tests/support/SimCli.h"

namespace skerry {
namespace {

using ::testing::HasSubstr;
using testing::Json;

// Gives the script runner a short name and makes its options optional.
class SimulatorExploreTest : public testing::SimCliTest {
protected:
    testing::CliResult Run(const std::string& script, std::vector<std::string> options = {}) const {
        return RunScript(script, std::move(options));
    }
};
using testing::CliResult;
using testing::Dumps;

TEST_F(SimulatorExploreTest, ExploringTheFirstOutletMakesAnIslandFacingTheHomeExitAtItsPrice) {
    const CliResult result = Run("set coin 1000\nset wave 2\ndump -\nexplore 0\ndump -\n");
    ASSERT_EQ(result.code, 0) << result.err;
    const std::vector<Json> dumps = Dumps(result.out);
    ASSERT_EQ(dumps.size(), 2u);
    const Json& before = dumps[0];
    const Json& after = dumps[1];

    // Read from the earlier dump because exploring raises the price; the later dump already shows
    // the cost of the next island.
    const int price = before["makeIslandNeedCoin"];
    EXPECT_EQ(after["coin"], 1000 - price);
    EXPECT_GT(after["makeIslandNeedCoin"].get<int>(), price);
    ASSERT_EQ(after["islands"].size(), 2u);

    const Json& exit = before["outlets"][0]["exit"];
    const Json& neighbour = before["outlets"][0]["neighbour"];
    const Json& made = after["islands"][1];
    EXPECT_EQ(Json({made["row"], made["col"]}), neighbour);
    // The entry is the exit cell seen from the other side of the shared edge.
    const int rows = after["islandRowCount"];
    const int cols = after["islandColCount"];
    // The neighbour's grid position doubles as the direction from home, which this arithmetic
    // takes to be at 0, 0. With 9 columns and a neighbour at 0, 1, an exit at 4, 8 gives a start
    // at 4, 0.
    const int dr = neighbour[0].get<int>();
    const int dc = neighbour[1].get<int>();
    EXPECT_EQ(made["start"],
              Json({exit[0].get<int>() - dr * (rows - 1), exit[1].get<int>() - dc * (cols - 1)}));
}

// An outlet index that is well formed but doesn't exist is reported in the same way as a malformed
// line, with its line number and code 1.
TEST_F(SimulatorExploreTest, BadExploreLinesAreScriptErrorsNamingTheLine) {
    struct Case {
        std::string script;
        std::string line;
    };
    const std::vector<Case> cases = {
        {"set coin 1000\n# one outlet only\nexplore 5\n", "script.txt:3:"},
        {"explore\n", "script.txt:1:"},
        {"run 1\nexplore -1\n", "script.txt:2:"},
        {"explore 1.5\n", "script.txt:1:"},
        {"explore first\n", "script.txt:1:"},
        {"explore 0 1\n", "script.txt:1:"},
    };
    for (const Case& c : cases) {
        const CliResult result = Run(c.script);
        EXPECT_EQ(result.code, 1) << c.script;
        EXPECT_THAT(result.err, HasSubstr(c.line)) << c.script;
    }
}

TEST_F(SimulatorExploreTest, ExploringWithTooFewCoinsChangesNothingButTheLogAndATip) {
    const CliResult result = Run("set wave 2\nset coin 1\ndump -\nexplore 0\ndump -\n");
    ASSERT_EQ(result.code, 0) << result.err;
    std::vector<Json> dumps = Dumps(result.out);
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_TRUE(dumps[0]["tips"].empty());
    EXPECT_EQ(dumps[1]["tips"], Json::array({"Not enough coins."}));
    // The log and the tips are the two parts allowed to differ. With them removed, comparing the
    // whole dumps catches a change in any other dumped field, coins and price included.
    for (Json& dump : dumps) {
        dump.erase("log");
        dump.erase("tips");
    }
    EXPECT_EQ(dumps[1], dumps[0]);
    EXPECT_EQ(dumps[1]["islands"].size(), 1u);
}

TEST_F(SimulatorExploreTest, TheHashFollowsTheSeedAndTheScript) {
    const std::string script = "set coin 1000\nset wave 2\nexplore 0\nrun 1\n";
    const auto hash = [&](int seed) {
        const CliResult result = Run(script, {"--seed", std::to_string(seed), "--hash"});
        EXPECT_EQ(result.code, 0) << result.err;
        return result.out;
    };
    const std::string first = hash(1);
    EXPECT_EQ(hash(1), first);
    bool differs = false;
    // Another seed might happen to lead to the same result, so up to eight are tried and one
    // different hash is enough.
    for (int seed = 2; seed <= 9 && !differs; ++seed) {
        differs = hash(seed) != first;
    }
    EXPECT_TRUE(differs);
}

}  // namespace
}  // namespace skerry
