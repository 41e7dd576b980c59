// A match left alone through the simulator: wave after wave walks into the home until it falls.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "config/GameConfigDataManager.h"
#include "tests/support/GameFixture.h"
#include "tests/support/SimCli.h"

namespace skerry::testing {
namespace {

using ::testing::HasSubstr;

// Drives whole matches by script through the simulator's command line and judges them by two
// outputs: the JSON dumps for the state of play, and the error text for commands that were turned
// down. The long test needs two runs with the same options, one to find where the first tower
// stands and one that destroys it there and plays on. Its expected health comes from the dump
// taken before a wave, through the configuration's damage for the enemies listed in it. A refused
// command leaves the exit code at 0, whereas a malformed one ends with 1.
class SimulatorWavesTest : public SimCliTest {
protected:
    // The script command that removes the match's first tower, found in a dump after the home rose.
    std::string DestroyFirstTower(const std::vector<std::string>& options) const {
        // The caller's options, seed included, go into this probe too, since the tower's place is
        // only valid for a match generated the same way.
        std::vector<std::string> args = options;
        args.insert(args.end(), {"--script", Write("find.txt", "run 3\ndump -\n")});
        const CliResult found = RunCli(args);
        const std::vector<Json> dumps = Dumps(found.out);
        if (dumps.empty() || dumps[0]["towers"].empty()) {
            // The failure is recorded without ending the test, and the empty string leaves the
            // caller's script with no destroy line.
            ADD_FAILURE() << "no first tower: " << found.err;
            return {};
        }
        const Json& tower = dumps[0]["towers"][0];
        // An island of [0, 0] and a cell of [6, 2] become "destroy 0 0 6 2".
        return "destroy " + tower["island"][0].dump() + " " + tower["island"][1].dump() + " " +
               tower["cell"][0].dump() + " " + tower["cell"][1].dump() + "\n";
    }
};

// The home damage the enemies waiting in `dump` do when they all walk in.
int DamageOfWaiting(const Json& dump) {
    const GameConfigData& config = *ShippedConfig();
    int damage = 0;
    for (const Json& enemy : dump["enemies"]) {
        const int type = enemy["type"];
        const auto row = std::find_if(config.Enemy.begin(), config.Enemy.end(),
                                      [type](const auto& r) { return r.ID == type; });
        // A type with no row in the configuration counts as 0 rather than failing here; the
        // caller's check for positive damage catches a wave in which no type is known.
        damage += row != config.Enemy.end() ? row->Damage : 0;
    }
    return damage;
}

TEST_F(SimulatorWavesTest, AMatchWithoutTowersLosesWaveAfterWaveUntilTheHomeFalls) {
    std::string script = "run 3\n" + DestroyFirstTower({"--seed", "5"});
    constexpr int kWaves = 10;
    // One dump before each wave and one after the last make 11 dumps for 10 waves, so dumps[i] and
    // dumps[i + 1] bracket wave i + 1.
    for (int i = 0; i < kWaves; ++i) {
        script += "dump -\nstart-wave\nuntil-idle\n";
    }
    script += "dump -\n";
    const CliResult result = RunScript(script, {"--seed", "5"});
    ASSERT_EQ(result.code, 0) << result.err;
    const std::vector<Json> dumps = Dumps(result.out);
    ASSERT_EQ(dumps.size(), static_cast<std::size_t>(kWaves + 1));

    int fallen = -1;
    // Stops at the first fall, because the waves scripted after it no longer start.
    for (int i = 0; i < kWaves && fallen < 0; ++i) {
        SCOPED_TRACE(i);
        const Json& before = dumps[i];
        const Json& after = dumps[i + 1];
        ASSERT_EQ(before["state"], "IDLE");
        EXPECT_EQ(before["wave"], i + 1);
        for (const Json& enemy : before["enemies"]) {
            EXPECT_EQ(enemy["state"], "Wait") << "nobody walks between waves";
            EXPECT_FALSE(enemy["outlet"].is_null());
        }
        const float hp = before["hp"];
        const int damage = DamageOfWaiting(before);
        ASSERT_GT(damage, 0);
        EXPECT_EQ(after["coin"], 0) << "nobody is killed, so nobody is paid";
        // With 20 health and 6 damage the home must hold at 14; with 6 and 6 the difference is 0,
        // which already counts as a fall.
        if (hp - damage > 0) {
            EXPECT_EQ(after["state"], "IDLE");
            EXPECT_EQ(after["hp"].get<float>(), hp - damage);
            EXPECT_EQ(after["wave"], i + 2) << "the victory step ran";
        } else {
            fallen = i;
            EXPECT_EQ(after["state"], "GAME_OVER");
            // Health ends at exactly 0 even when the damage exceeds what was left.
            EXPECT_EQ(after["hp"], 0.0);
            EXPECT_EQ(after["timeScale"], 0.0);
        }
    }
    // Also fails if the home never fell, as fallen is then still -1.
    ASSERT_GE(fallen, 1) << "the home stands a few waves";
    const Json& last = dumps.back();
    EXPECT_EQ(std::count(last["log"].begin(), last["log"].end(), "游戏结束"), 1);
    // After the game over the commands change nothing and say so.
    EXPECT_THAT(result.err, HasSubstr("start-wave refused (match-over): The match is over."));
    EXPECT_THAT(result.err, HasSubstr("until-idle: the match is over"));
    // The first dump after the fall and the last one carry the same time, so the clock stood still
    // through the later commands.
    EXPECT_EQ(dumps[fallen + 1]["time"], last["time"]);
}

TEST_F(SimulatorWavesTest, StartWaveDuringAWaveChangesNothingAndSaysSo) {
    const CliResult result = RunScript("start-wave\nrun 0.5\nstart-wave\ndump -\n");
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_THAT(result.err, HasSubstr("script.txt:3: start-wave refused (wave-under-way): A wave "
                                      "is under way."));
    const std::vector<Json> dumps = Dumps(result.out);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["state"], "ENEMY_MOVING");
    ASSERT_EQ(dumps[0]["enemies"].size(), 1u);
    // A waiting enemy has an outlet in its dump; one that has set off has null.
    EXPECT_TRUE(dumps[0]["enemies"][0]["outlet"].is_null());
    EXPECT_GT(dumps[0]["drawsUsed"].get<int>(), 0);
}

TEST_F(SimulatorWavesTest, BadWaveCommandsAreScriptErrors) {
    // In turn: an argument where none is taken, a value below the range, one above it, one
    // argument too many, and a word for a number.
    for (const std::string line : {"start-wave now", "until-idle -1", "until-idle 86401",
                                   "until-idle 1 2", "until-idle soon"}) {
        const CliResult result = RunScript(line + "\n");
        EXPECT_EQ(result.code, 1) << line;
        EXPECT_THAT(result.err, HasSubstr("script.txt:1:")) << line;
    }
}

TEST_F(SimulatorWavesTest, PressStartTapsTheButtonAndStoredEventsAreDumped) {
    // The second press comes 0.3 s after the first, inside the 0.8 s delay, so it is refused and
    // the first dump still shows the match idle.
    const CliResult result = RunScript(
        "run 3\nset event 36 12.5\nset event 37 0\npress-start\nrun 0.3\npress-start\n"
        "dump -\nuntil-idle\ndump -\n");
    ASSERT_EQ(result.code, 0) << result.err;
    EXPECT_THAT(result.err, HasSubstr("script.txt:6: press-start refused (start-pending): The "
                                      "wave is on its way."));
    const std::vector<Json> dumps = Dumps(result.out);
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[0]["state"], "IDLE") << "the wave starts 0.8 s after the tap";
    // An event stored with 0 is listed as well, not dropped.
    EXPECT_EQ(dumps[0]["events"],
              Json::parse(R"([{"id": 36, "num": 12.5}, {"id": 37, "num": 0}])"));
    EXPECT_EQ(dumps[1]["wave"], 2) << "until-idle waited for the pending start and the wave";
    // A lower bound only, since the first tower still stands and its kills can add coins to the
    // stored 12.5.
    EXPECT_GE(dumps[1]["coin"].get<int>(), 12) << "the stored coins were paid at the start";
}

}  // namespace
}  // namespace skerry::testing
