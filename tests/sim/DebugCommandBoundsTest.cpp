// The simulator's debug commands take only what the game plays with: `bonus` and `set event`
// numbers within the range of what they change, `set coin` and `set wave` from 0 to the most an
// int holds. A number beyond is a script error naming the argument and its range. And
// `start-wave` while a pressed start is pending is refused as the button's second tap.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/SimCli.h"

namespace skerry {
namespace {

using testing::CliResult;
using testing::Dumps;
using ::testing::HasSubstr;
using testing::Json;
using ::testing::Not;

class DebugCommandBoundsTest : public testing::SimCliTest {};

TEST_F(DebugCommandBoundsTest, NumbersBeyondWhatTheGamePlaysWithAreScriptErrors) {
    struct Case {
        std::string line;
        std::string argument;  // the argument the message names
        std::string range;     // and its range
    };
    const std::vector<Case> cases = {
        // Damage: infinite, or healing.
        {"bonus AddDamageForAllBuilt 1e308", "AddDamageForAllBuilt: NUM", "from 0 to 1000"},
        {"bonus AddDamageForAllBuilt -5", "AddDamageForAllBuilt: NUM", "from 0 to 1000"},
        {"bonus AddDamageForBuilt 1 1000.5", "AddDamageForBuilt: NUM", "from 0 to 1000"},
        // A tower type beyond an int, or not whole, or not a tower.
        {"bonus AddDamageForBuilt 1e308 5", "AddDamageForBuilt: TYPE", "from 1 to 8"},
        {"bonus AddDamageForBuilt 1.5 5", "AddDamageForBuilt: TYPE", "from 1 to 8"},
        {"bonus AddDamageForBuilt 0 5", "AddDamageForBuilt: TYPE", "from 1 to 8"},
        {"bonus AddDamageForBuilt 9 5", "AddDamageForBuilt: TYPE", "from 1 to 8"},
        // A rate of fire below zero, or none.
        {"bonus AddShotRateForAllBuilt -1", "AddShotRateForAllBuilt: NUM", "from 0.1 to 10"},
        {"bonus AddShotRateForBuilt 1 0", "AddShotRateForBuilt: NUM", "from 0.1 to 10"},
        {"bonus AddShotRateForBuilt 1 10.5", "AddShotRateForBuilt: NUM", "from 0.1 to 10"},
        // A range or a splash below zero.
        {"bonus AddRadiusForAllBuilt -3.5", "AddRadiusForAllBuilt: NUM", "from 0 to 100"},
        {"bonus AddRadiusForBuilt 1 1e9", "AddRadiusForBuilt: NUM", "from 0 to 100"},
        {"bonus AddBulletRadiusForBuilt 1 -1", "AddBulletRadiusForBuilt: NUM", "from 0 to 100"},
        {"bonus AddSlowSpeedPercentForBuilt 7 -0.5", "AddSlowSpeedPercentForBuilt: NUM",
         "from 0 to 1"},
        // Events: coins and health beyond an int, an id outside the catalogue.
        {"set event 36 1e30", "event 36: NUM", "coins from 0 to 1000000"},
        {"set event 34 -1", "event 34: NUM", "coins from 0 to 1000000"},
        {"set event 40 1000001", "event 40: NUM", "coins from 0 to 1000000"},
        {"set event 43 1e30", "event 43: NUM", "health from 0 to 1000"},
        {"set event 9 1e30", "event 9: NUM", "from 0 to 1000"},
        {"set event 27 0", "event 27: NUM", "from 0.1 to 10"},
        {"set event 32 2", "event 32: NUM", "from 0 to 1"},
        {"set event 0 1", "event: ID", "from 1 to 43"},
        {"set event 44 1", "event: ID", "from 1 to 43"},
        // Coins and waves below zero or beyond an int.
        {"set coin -5", "set coin: N", "from 0 to 2147483647"},
        {"set coin 2147483648", "set coin: N", "from 0 to 2147483647"},
        {"set wave -1", "set wave: N", "from 0 to 2147483647"},
        {"set wave 99999999999", "set wave: N", "from 0 to 2147483647"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const CliResult result = RunScript("run 3\n" + c.line + "\ndump -\n");
        EXPECT_EQ(result.code, 1);
        EXPECT_THAT(result.err, HasSubstr("script.txt:2: "));
        EXPECT_THAT(result.err, HasSubstr(c.argument + " must be"));
        EXPECT_THAT(result.err, HasSubstr(c.range));
        EXPECT_TRUE(Dumps(result.out).empty()) << "nothing was played";
    }
}

TEST_F(DebugCommandBoundsTest, TheBoundsThemselvesAreTaken) {
    const std::vector<std::string> lines = {
        "bonus AddDamageForAllBuilt 0",
        "bonus AddDamageForAllBuilt 1000",
        "bonus AddDamageForBuilt 1 1000",
        "bonus AddDamageForBuilt 8 0",
        "bonus AddShotRateForAllBuilt 0.1",
        "bonus AddShotRateForBuilt 1 10",
        "bonus AddRadiusForAllBuilt 100",
        "bonus AddRadiusForBuilt 1 0",
        "bonus AddBulletRadiusForBuilt 1 100",
        "bonus AddSlowSpeedPercentForBuilt 7 1",
        "set event 36 1000000",
        "set event 36 0",
        "set event 43 1000",
        "set event 1 1000",
        "set event 19 10",
        "set event 32 0",
        "set coin 0",
        "set coin 2147483647",
        "set wave 0",
        "set wave 2147483647",
    };
    for (const std::string& line : lines) {
        SCOPED_TRACE(line);
        const CliResult result = RunScript("run 3\n" + line + "\ndump -\n");
        EXPECT_EQ(result.code, 0) << result.err;
        EXPECT_THAT(result.err, Not(HasSubstr("must be")));
        ASSERT_EQ(Dumps(result.out).size(), 1u);
    }
}

TEST_F(DebugCommandBoundsTest, TheLargestBonusesKeepEveryStatFinite) {
    const CliResult result = RunScript(
        "run 3\nbonus AddDamageForAllBuilt 1000\nbonus AddRadiusForAllBuilt 100\n"
        "bonus AddShotRateForAllBuilt 10\ndump -\n");
    ASSERT_EQ(result.code, 0) << result.err;
    const std::vector<Json> dumps = Dumps(result.out);
    ASSERT_EQ(dumps.size(), 1u);
    ASSERT_FALSE(dumps[0]["towers"].empty());
    for (const Json& tower : dumps[0]["towers"]) {
        for (const auto& [key, value] : tower.items()) {
            if (key == "target") {
                continue;  // none when it aims at nobody
            }
            SCOPED_TRACE(key);
            EXPECT_FALSE(value.is_null()) << "a stat that is not finite dumps as null";
        }
    }
}

TEST_F(DebugCommandBoundsTest, SetCoinAndSetWaveTakeTheMostAnIntHolds) {
    const CliResult result = RunScript("set coin 2147483647\nset wave 2147483647\ndump -\n");
    ASSERT_EQ(result.code, 0) << result.err;
    const std::vector<Json> dumps = Dumps(result.out);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["coin"], 2147483647);
    EXPECT_EQ(dumps[0]["wave"], 2147483647);
}

TEST_F(DebugCommandBoundsTest, StartWaveWhileAStartIsPendingIsRefusedAsTheButtonsSecondTap) {
    // The press sends the wave 0.8 s later; a start-wave within that time sent it a second
    // time, and the wave was won at 1.4 s while its enemy still walked.
    const CliResult result = RunScript("press-start\nrun 0.3\nstart-wave\nrun 1.1\ndump -\n");
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_THAT(result.err, HasSubstr("script.txt:3: start-wave refused (start-pending): The "
                                      "wave is on its way."));
    const std::vector<Json> dumps = Dumps(result.out);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["state"], "ENEMY_MOVING");
    EXPECT_EQ(dumps[0]["wave"], 1);
    EXPECT_FALSE(dumps[0]["enemies"].empty());
}

TEST_F(DebugCommandBoundsTest, StartWaveRightAfterPressStartIsRefusedToo) {
    const CliResult result = RunScript("press-start\nstart-wave\nrun 1.4\ndump -\n");
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_THAT(result.err, HasSubstr("script.txt:2: start-wave refused (start-pending)"));
    const std::vector<Json> dumps = Dumps(result.out);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["state"], "ENEMY_MOVING");
    EXPECT_EQ(dumps[0]["wave"], 1);
}

}  // namespace
}  // namespace skerry
