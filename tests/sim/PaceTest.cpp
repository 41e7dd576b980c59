// The pace of a match (paused, 1x to 3x) changes how fast it goes, never what it is; its record
// (kills, coins, time, towers by kind) and the wave waiting at the outlets add up.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "enemies/EnemyManager.h"
#include "engine/core/Time.h"
#include "game/GameManager.h"
#include "game/StateDump.h"
#include "sim/MatchHost.h"
#include "tests/support/GameFixture.h"
#include "tests/support/SimCli.h"
#include "towers/BuilderTowerManager.h"
#include "world/IslandManager.h"

namespace skerry::testing {
namespace {

using ::testing::HasSubstr;

// A match of seed 1 with a tower beside the road, its first wave announced.
class PaceTest : public GameFixture {
protected:
    // The base has to run first, as it makes the simulation used here. The half second after
    // press-start leaves the match in WaveStarting, with the wave announced but not yet moving. If
    // an assertion fails here, the test body is not run.
    void SetUp() override {
        GameFixture::SetUp();
        sim->Run(2.5);
        ASSERT_TRUE(Do(command::Build{1, CellAddress{0, 0, 5, 4}}).accepted());
        ASSERT_TRUE(Do(command::PressStart{}).accepted());
        sim->Run(0.5);
    }
    // Counts steps of the rules. The drawn frames have a counter of their own, frameCount(), which
    // goes on while the match is paused.
    std::int64_t LogicFrames() { return runtime().time().logicFrameCount(); }
};

TEST_F(PaceTest, PausedSixtySecondsOfRunChangeNothingAndPlanningStillWorks) {
    ASSERT_TRUE(Do(command::Pause{}).accepted());
    // The rules' state is kept as text, so one comparison after the pause covers all that the dump
    // holds.
    const std::string before = RulesState(hub()).dump();
    const std::int64_t frames = LogicFrames();
    const std::int64_t drawn = runtime().time().frameCount();
    PlayRealSeconds(*sim, 60.0);
    EXPECT_EQ(RulesState(hub()).dump(), before) << "the announcement, the wave and time hold";
    EXPECT_EQ(LogicFrames(), frames);
    // 60 seconds at 60 drawn frames each make 3600.
    EXPECT_EQ(runtime().time().frameCount() - drawn, 3600) << "the screen still draws";
    EXPECT_EQ(hub().GetPhase(), MatchPhase::WaveStarting);

    // Planning while paused: a command given through the queue applies at once.
    Do(command::SetCoin{500});
    // Nothing runs between this and the checks, so the open offer and the empty queue show that
    // the command did not wait for a logic frame. The coins set before it are there to pay for the
    // draw.
    hub().Submit(command::Draw{});
    EXPECT_FALSE(hub().HasPending());
    EXPECT_TRUE(hub().state().offerOpen);
    EXPECT_EQ(LogicFrames(), frames);

    ASSERT_TRUE(Do(command::Resume{}).accepted());
    PlayRealSeconds(*sim, 1.0);
    // One second at 1x is 60 logic frames. The 60 seconds spent paused would have been 3600 more,
    // and none of them is made up for.
    EXPECT_EQ(LogicFrames(), frames + 60);
    EXPECT_EQ(hub().GetPhase(), MatchPhase::EnemyMoving) << "the wave sets off once resumed";
}

TEST_F(PaceTest, TheWallClockRunsNoLogicFrameWhilePausedAndCatchesNothingUpAfter) {
    // The argument marks the pause as automatic, which PausedAutomatically() then reports. A plain
    // Resume ends it as it ends any other.
    Do(command::Pause{true});
    EXPECT_TRUE(hub().PausedAutomatically());
    const std::int64_t frames = LogicFrames();
    // Half a second of wall clock, fed frame by frame. If the clock stored it up, the first frame
    // after Resume would run more than one logic frame.
    for (int i = 0; i < 30; ++i) {
        runtime().Frame(1.0 / 60.0);
    }
    EXPECT_EQ(LogicFrames(), frames);
    EXPECT_EQ(runtime().time().deltaTime(), 0.0f) << "the world's looks hold too";
    Do(command::Resume{});
    EXPECT_FALSE(hub().Paused());
    runtime().Frame(1.0 / 60.0);
    EXPECT_EQ(LogicFrames(), frames + 1);
    Do(command::SetSpeed{3});
    runtime().Frame(1.0 / 60.0);
    // One logic frame from the frame before and three from this one, so 1 + 3 = 4 since the pause.
    EXPECT_EQ(LogicFrames(), frames + 4);
}

TEST_F(PaceTest, SpeedRefusesWhatIsNotOneToThree) {
    // 0 and 4 lie just outside the range on either side. The speed still being 1 afterwards shows
    // that a refused command changes nothing.
    for (const int speed : {0, 4, -1}) {
        EXPECT_EQ(Do(command::SetSpeed{speed}).refusal, Refusal::BadArgument) << speed;
    }
    EXPECT_EQ(hub().Speed(), 1);
}

TEST(FrameClockPace, SpeedRunsThatManyLogicFramesAndRaisesTheCapWithIt) {
    engine::FrameClock clock;
    EXPECT_EQ(clock.Advance(1.0 / 60.0, 2), 2);
    EXPECT_EQ(clock.Advance(1.0 / 60.0, 3), 3);
    // A whole second in one call is answered with the cap. At 3x the cap is three times as high,
    // as a fixed one would hold a fast match back whenever drawing is slow.
    EXPECT_EQ(clock.Advance(1.0, 1), engine::FrameClock::kDefaultMaxPerFrame);
    EXPECT_EQ(clock.Advance(1.0, 3), 3 * engine::FrameClock::kDefaultMaxPerFrame);
}

// Plays `script` and returns the hash, the logic frames and the drawn frames at its end.
struct Played {
    std::string hash;
    std::int64_t logicFrames = 0;
    std::int64_t drawnFrames = 0;
};

// Each pair is real seconds and a speed, so {6.0, 2} plays 12 seconds of the match. The opening
// before the loop is the same for each call, so two results differ only by the pace asked for. An
// empty list gives the opening alone.
Played Play(const std::vector<std::pair<double, int>>& runsAtSpeeds) {
    Simulation sim(ShippedConfig(), 1);
    sim.runtime().log().SetEchoToStderr(false);
    sim.Start();
    sim.Run(2.5);
    sim.Do(command::Build{1, CellAddress{0, 0, 5, 4}});
    sim.Do(command::PressStart{});
    for (const auto& [seconds, speed] : runsAtSpeeds) {
        sim.Do(command::SetSpeed{speed});
        PlayRealSeconds(sim, seconds);
    }
    return {sim.Hash(), sim.runtime().time().logicFrameCount(), sim.runtime().time().frameCount()};
}

TEST(MatchSpeed, TwiceTheSpeedReachesTheSameMatchInHalfTheRealTime) {
    // 12 s at 1x and 6 s at 2x are both 720 logic frames. The runs end at different speeds, so
    // equal hashes also need the hash to leave the speed out.
    const Played normal = Play({{12.0, 1}});
    const Played doubled = Play({{6.0, 2}});
    // 360 + 180 + 60 logic frames: 10 s of the match.
    const Played mixed = Play({{2.0, 3}, {3.0, 1}, {0.5, 2}});
    const Played mixedNormal = Play({{10.0, 1}});
    EXPECT_EQ(doubled.hash, normal.hash);
    EXPECT_EQ(doubled.logicFrames, normal.logicFrames);
    // The opening is drawn at the same pace in both runs, so its frames are taken off before
    // halving: 720 against 360 remain.
    const std::int64_t before = Play({}).drawnFrames;
    EXPECT_EQ(doubled.drawnFrames - before, (normal.drawnFrames - before) / 2);
    EXPECT_EQ(mixed.hash, mixedNormal.hash);
    EXPECT_EQ(mixed.logicFrames, mixedNormal.logicFrames);
}

class PaceJournalTest : public SimCliTest {};

TEST_F(PaceJournalTest, PauseResumeAndSpeedAreJournaledAndReplay) {
    const std::string script = R"(run 2.5
set coin 400
speed 2
press-start
run 1
pause
run 30
draw
take 0
resume
speed 3
run 4
pause
run 2
until-idle
speed 1
resume
run 3
)";
    const CliResult played =
        RunScript(script, {"--seed", "3", "--hash", "--record", Path("paced.journal")});
    // The refused until-idle does not fail the run: it is told on standard error and the script
    // goes on to its end.
    ASSERT_EQ(played.code, 0) << played.err;
    EXPECT_THAT(played.err, HasSubstr(":15: until-idle: the match is paused; resume it first"));
    std::ifstream file(Path("paced.journal"));
    std::stringstream journal;
    journal << file.rdbuf();
    EXPECT_THAT(journal.str(), HasSubstr(R"("command":"pause")"));
    EXPECT_THAT(journal.str(), HasSubstr(R"("command":"resume")"));
    EXPECT_THAT(journal.str(), HasSubstr(R"("command":"speed","speed":3)"));
    const CliResult replayed = RunCli({"--replay", Path("paced.journal"), "--hash"});
    ASSERT_EQ(replayed.code, 0) << replayed.err;
    EXPECT_EQ(replayed.out, played.out);

    // The same script again with a dump to standard output, to see that the last speed and resume
    // took effect.
    const CliResult dumped = RunScript(script + "dump -\n", {"--seed", "3"});
    ASSERT_EQ(dumped.code, 0) << dumped.err;
    const Json dump = Dumps(dumped.out).at(0);
    EXPECT_EQ(dump["paused"], false);
    EXPECT_EQ(dump["speed"], 1);
}

TEST_F(PaceJournalTest, SpeedNeedsOneToThreeInAScript) {
    // Out of range, no value, not a number, and a word too many. Unlike the refusal in the test
    // above, these make the run exit with an error that names the line.
    for (const char* line : {"speed 4", "speed", "speed x", "pause now"}) {
        const CliResult result = RunScript(std::string(line) + "\n");
        EXPECT_NE(result.code, 0) << line;
        EXPECT_THAT(result.err, HasSubstr("script.txt:1:")) << line;
    }
}

// A match that earns, spends, builds, removes and kills, with no debug coins.
class MatchRecordTest : public GameFixture {};

TEST_F(MatchRecordTest, TheRecordAddsUpAndTheNextWaveIsTheWaitingEnemies) {
    sim->Run(2.5);
    // Plays up to the given number of waves and stops early at game over. Before each wave it
    // counts the waiting enemies from the state dump and holds NextWave() against that count.
    const auto play = [&](int waves) {
        for (int i = 0; i < waves && hub().GetPhase() != MatchPhase::GameOver; ++i) {
            // The wave that waits is the one that sets off.
            const std::vector<GameManager::OutletWave> next = hub().NextWave();
            std::map<std::size_t, int> waiting;
            std::map<std::size_t, std::set<int>> types;
            const nlohmann::ordered_json state = RulesState(hub());
            for (const auto& enemy : state["enemies"]) {
                // An enemy whose outlet is null is not waiting at one and is left out of the
                // count.
                if (!enemy["outlet"].is_null()) {
                    ++waiting[enemy["outlet"].get<std::size_t>()];
                    types[enemy["outlet"].get<std::size_t>()].insert(enemy["type"].get<int>());
                }
            }
            ASSERT_EQ(next.size(), hub().IslandManager->AllIslandOutletDataList().size());
            int total = 0;
            for (const GameManager::OutletWave& at : next) {
                // An outlet where nobody waits is not in the map; the lookup then gives 0, so
                // NextWave() must report 0 for it as well.
                EXPECT_EQ(at.count, waiting[at.outlet]);
                EXPECT_EQ(std::set<int>(at.types.begin(), at.types.end()), types[at.outlet]);
                // The sets above hide a repeated type: {1, 1, 2} and {1, 2} make the same set, but
                // the sizes 3 and 2 differ.
                EXPECT_EQ(at.types.size(), types[at.outlet].size()) << "each type once";
                total += at.count;
            }
            EXPECT_GT(total, 0);
            ASSERT_TRUE(Do(command::StartWave{}).accepted());
            PlayUntilIdle(*sim, 300.0);
        }
    };
    // The match's free tower stands already; the first tower card builds another, coins from
    // the kills buy a draw.
    const std::size_t standing = hub().BuilderTowerManager->Towers().size();
    int died = 0;
    // A count kept apart from the match's own record, to check it against. It has to be added
    // before the first wave, or early kills would be missed.
    hub().EnemyManager->OnEnemyKilled.AddListener([&died](const EnemyBase&) { ++died; });
    Do(command::SelectCard{0});
    Do(command::TapCell{CellAddress{0, 0, 5, 4}});
    ASSERT_TRUE(Do(command::UseCard{}).accepted());
    play(4);
    ASSERT_TRUE(Do(command::Draw{}).accepted());
    Do(command::Take{0});
    Do(command::TapCell{CellAddress{0, 0, 5, 4}});
    ASSERT_TRUE(Do(command::RemoveTower{}).accepted()) << "a removed tower's deeds stay counted";
    ASSERT_TRUE(Do(command::SelectCard{0}).accepted());  // the tower card that came back
    // The cell is tapped again only if the removal left none selected.
    if (!hub().state().selectedCell) {
        Do(command::TapCell{CellAddress{0, 0, 5, 4}});
    }
    ASSERT_TRUE(Do(command::UseCard{}).accepted());
    play(3);

    const GameManager::Record record = hub().MatchRecord();
    int kills = 0;
    int built = 0;
    for (const GameManager::TowerRecord& tower : record.towers) {
        kills += tower.kills;
        built += tower.built;
    }
    // Without a kill the equalities below would hold as 0 = 0 and prove nothing.
    EXPECT_GT(record.killed, 0);
    EXPECT_EQ(record.killed, died) << "every kill was a tower's, the removed one's too";
    EXPECT_EQ(kills, record.killed);
    EXPECT_EQ(built, static_cast<int>(standing) + 2) << "the removed tower counts";
    // Two towers were built and one removed, so one more stands than at the start, while the
    // record counts both.
    EXPECT_EQ(hub().BuilderTowerManager->Towers().size(), standing + 1);
    EXPECT_GT(record.coinSpent, 0);
    // Holds only while each change of the coins goes through the record, which is why this test
    // gives no debug coins.
    EXPECT_EQ(record.coinEarned - record.coinSpent, hub().GetCoin());
    EXPECT_DOUBLE_EQ(record.timePlayed, runtime().time().time());

    const nlohmann::ordered_json stats = StatsState(hub());
    EXPECT_EQ(stats["killed"], record.killed);
    EXPECT_EQ(stats["towers"].size(), record.towers.size());
}

}  // namespace
}  // namespace skerry::testing
