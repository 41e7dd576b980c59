// Towers through the simulator: a defended match holds, every enemy is accounted for, and the
// build commands refuse what a player could not do.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/GameFixture.h"
#include "tests/support/SimCli.h"

namespace skerry::testing {
namespace {

using ::testing::HasSubstr;

class SimulatorTowersTest : public SimCliTest {
protected:
    std::vector<Json> Play(const std::string& script, std::vector<std::string> options = {}) {
        const CliResult result = RunScript(script, std::move(options));
        EXPECT_EQ(result.code, 0) << result.err;
        return Dumps(result.out);
    }

    static int Kills(const Json& dump) {
        int kills = 0;
        for (const Json& tower : dump["towers"]) {
            kills += tower["kills"].get<int>();
        }
        return kills;
    }

    // What a shore crab, the enemy of waves 1 to 3, pays when killed.
    static int CrabCoins() { return ShippedConfig()->Enemy.at(0).CoinDrop; }
};

// Seed 1's home island: the road runs down column 3 to the exit at row 6; the first tower
// stands at (6, 2), and (4, 2), (5, 2), (4, 4), (5, 4) and (6, 4) are ground beside the road.
constexpr const char* kDefence = "run 3\nbuild 2 0 0 5 4\nbuild 3 0 0 4 2\nbuild 6 0 0 5 2\n";

TEST_F(SimulatorTowersTest, AFewTowersBesideTheRoadHoldTheFirstWavesAndArePaid) {
    std::string script = std::string(kDefence) + "dump -\n";
    for (int wave = 1; wave <= 3; ++wave) {
        script += "start-wave\nuntil-idle\ndump -\n";
    }
    const std::vector<Json> dumps = Play(script);
    ASSERT_EQ(dumps.size(), 4u);
    ASSERT_EQ(dumps[0]["towers"].size(), 4u);
    for (int wave = 1; wave <= 3; ++wave) {
        SCOPED_TRACE(wave);
        const Json& before = dumps[wave - 1];
        const Json& after = dumps[wave];
        EXPECT_EQ(after["state"], "IDLE");
        EXPECT_EQ(after["wave"], wave + 1);
        EXPECT_EQ(after["hp"], 20.0) << "nobody walked in";
        // Wave w: w shore crabs, all killed and paid.
        EXPECT_EQ(after["coin"].get<int>() - before["coin"].get<int>(), CrabCoins() * wave);
        EXPECT_EQ(Kills(after) - Kills(before), wave);
        EXPECT_TRUE(after["projectiles"].is_array());
    }
}

TEST_F(SimulatorTowersTest, EveryEnemyOfAWaveIsKilledOrWalksInAndIsPaidForAtMostOnce) {
    // The first tower alone, slowed to 0.3 shots a second: it kills some crabs and lets others
    // through.
    std::string script = "run 3\nbonus AddShotRateForBuilt 1 0.3\ndump -\n";
    for (int wave = 1; wave <= 4; ++wave) {
        script += "start-wave\nuntil-idle\ndump -\n";
    }
    const std::vector<Json> dumps = Play(script, {"--seed", "2"});
    ASSERT_EQ(dumps.size(), 5u);
    int leaked = 0;
    int killed = 0;
    for (std::size_t w = 1; w < dumps.size(); ++w) {
        SCOPED_TRACE(w);
        const Json& before = dumps[w - 1];
        const Json& after = dumps[w];
        ASSERT_EQ(after["state"], "IDLE");
        // Waves 1 to 3 are shore crabs only: their coins paid for a kill, 1 health for a
        // walk-in.
        if (w > 3) {
            break;
        }
        const int enemies = static_cast<int>(before["enemies"].size());
        const int paid = (after["coin"].get<int>() - before["coin"].get<int>()) / CrabCoins();
        EXPECT_EQ((after["coin"].get<int>() - before["coin"].get<int>()) % CrabCoins(), 0);
        const int walkedIn = static_cast<int>(before["hp"].get<float>() - after["hp"].get<float>());
        EXPECT_LE(paid, enemies) << "never paid twice";
        EXPECT_LE(walkedIn, enemies);
        EXPECT_GE(paid + walkedIn, enemies) << "never neither";
        EXPECT_EQ(Kills(after) - Kills(before), paid) << "the towers' kills are the enemies paid";
        for (const Json& enemy : after["enemies"]) {
            EXPECT_EQ(enemy["state"], "Wait") << "the wave is over";
        }
        leaked += walkedIn;
        killed += paid;
    }
    EXPECT_GT(killed, 0);
    EXPECT_GT(leaked, 0);
}

TEST_F(SimulatorTowersTest,
       BuildRefusesWhatAPlayerCouldNotDoAndDestroyOfAnEmptyCellChangesNothing) {
    struct Case {
        std::string line;
        std::string message;
    };
    const Case cases[] = {
        {"build 9 0 0 5 4", "no tower type 9"},
        {"build 1 4 4 5 4", "no island at 4,4"},
        {"build 1 0 0 9 9", "has no cell 9,9"},
        {"build 1 0 0 6 3", "is not ground"},
        {"build 1 0 0 6 2", "has a tower already"},
        {"build 1 0 0 5", "build needs TYPE ISLAND_ROW ISLAND_COL ROW COL"},
        {"bonus AddDamageForBuilt 1", "needs a tower type and a number"},
        {"bonus AddEverything 1", "unknown operation"},
    };
    for (const Case& c : cases) {
        const CliResult result = RunScript("run 3\n" + c.line + "\n");
        EXPECT_EQ(result.code, 1) << c.line;
        EXPECT_THAT(result.err, HasSubstr("script.txt:2:")) << c.line;
        EXPECT_THAT(result.err, HasSubstr(c.message)) << c.line;
    }
    const std::vector<Json> dumps =
        Play("run 3\ndestroy 0 0 5 4\nbonus AddRadiusForAllBuilt 1.5\ndump -\n");
    ASSERT_EQ(dumps.size(), 1u);
    ASSERT_EQ(dumps[0]["towers"].size(), 1u) << "the first tower still stands";
    EXPECT_EQ(dumps[0]["towers"][0]["eventRadius"], 1.5);
    EXPECT_EQ(dumps[0]["towers"][0]["radius"], 4.5);
}

}  // namespace
}  // namespace skerry::testing
