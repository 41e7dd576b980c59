// Coins, waves and counters stop at their bounds: a kill at the most coins a purse holds, an
// enemy that drops that many, the last wave cleared. And the helper they use.

#include "engine/math/Saturating.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "enemies/EnemyBase.h"
#include "enemies/EnemyManager.h"
#include "game/GameManager.h"
#include "sim/Simulation.h"
#include "tests/support/GameFixture.h"
#include "tests/support/SimCli.h"
#include "world/IslandManager.h"

namespace skerry {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
constexpr std::int64_t kMax64 = std::numeric_limits<std::int64_t>::max();

TEST(ClampToIntTest, TruncatesWithinTheRangeAndStopsAtItsBounds) {
    struct Case {
        double value;
        int expected;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<Case> cases = {
        {3.7, 3},
        {-3.7, -3},
        {0.0, 0},
        {2147483647.0, kMax},
        {2147483648.0, kMax},
        {1e30, kMax},
        {1e308, kMax},
        {inf, kMax},
        {-2147483648.0, std::numeric_limits<int>::min()},
        {-1e30, std::numeric_limits<int>::min()},
        {-inf, std::numeric_limits<int>::min()},
        {std::nan(""), 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        EXPECT_EQ(engine::ClampToInt<int>(c.value), c.expected);
        // A float near 2^31 moves in steps of 128: below 2147483648 the nearest is 2147483520. So
        // 2147483647.0 becomes 2147483648.0f, beyond an int, and must give the bound. The plain
        // cast is used as the expected value only under that limit, because casting a float
        // outside an int's range is undefined.
        EXPECT_EQ(engine::ClampToInt<int>(static_cast<float>(c.value)),
                  std::isfinite(c.value) && std::abs(c.value) < 2147483520.0
                      ? static_cast<int>(static_cast<float>(c.value))
                      : c.expected);
    }
    // A range of its own and a value for NaN.
    EXPECT_EQ(engine::ClampToInt<int>(7.5f, 0, 5, -1), 5);
    EXPECT_EQ(engine::ClampToInt<int>(-7.5f, 0, 5, -1), 0);
    // The NaN value -1 lies outside the range 0 to 5, so it cannot be mistaken for a clamped
    // result.
    EXPECT_EQ(engine::ClampToInt<int>(std::nanf(""), 0, 5, -1), -1);
}

TEST(SaturatingAddTest, StopsAtTheBounds) {
    EXPECT_EQ(engine::SaturatingAdd(kMax, 1), kMax);
    EXPECT_EQ(engine::SaturatingAdd(kMax, std::int64_t{kMax}), kMax);
    EXPECT_EQ(engine::SaturatingAdd(std::numeric_limits<int>::min(), -1),
              std::numeric_limits<int>::min());
    EXPECT_EQ(engine::SaturatingAdd(2, 3), 5);
    EXPECT_EQ(engine::SaturatingAdd64(kMax64, 1), kMax64);
    EXPECT_EQ(engine::SaturatingAdd64(kMax64, kMax64), kMax64);
    // With a range of its own, 5 - 10 = -5 stops at 0.
    EXPECT_EQ(engine::SaturatingAdd(5, -10, 0, 100), 0);
    EXPECT_EQ(engine::SaturatingMul(kMax, 50), kMax);
    // The lowest int is one below -kMax, so the two bounds are not mirror images.
    EXPECT_EQ(engine::SaturatingMul(-kMax, 50), std::numeric_limits<int>::min());
    EXPECT_EQ(engine::SaturatingMul(3, 50), 150);
}

// A match whose enemies drop `coinDrop` coins each.
class SaturationTest : public ::testing::Test {
protected:
    // The rows are changed in a copy, so the shipped config stays as it is for other tests. Has to
    // be called before hub(), as there is no simulation until then; a further call replaces the
    // match with a new one.
    void Start(int coinDrop) {
        auto config = std::make_shared<GameConfigData>(*testing::ShippedConfig());
        for (GameConfigDataEntity_Enemy& row : config->Enemy) {
            row.CoinDrop = coinDrop;
        }
        sim = std::make_unique<Simulation>(config, 1);
        sim->runtime().log().SetEchoToStderr(false);
        sim->Start();
    }
    GameManager& hub() { return sim->hub(); }

    // The first waiting enemy, killed: it pays as the game scene pays a kill.
    void Kill(int eventCoinDrop = 0) {
        // Takes the first live enemy at any outlet, raises the kill event for it and returns, so
        // one call pays once. Nothing here destroys the enemy or takes it off the list; only the
        // payment is played.
        for (const auto& outlet : hub().IslandManager->AllIslandOutletDataList()) {
            for (const auto& ref : outlet->AllWaitStartEnemy) {
                if (EnemyBase* enemy = ref.get()) {
                    enemy->SetEventCoinDrop(eventCoinDrop);
                    hub().EnemyManager->OnEnemyKilled.Invoke(*enemy);
                    return;
                }
            }
        }
        // Reached when no outlet has a live enemy waiting, so that a test cannot pass without its
        // kill.
        FAIL() << "no waiting enemy";
    }

    std::unique_ptr<Simulation> sim;
};

TEST_F(SaturationTest, KillsPayUpToTheMostAPurseHoldsAndNoFurther) {
    struct Case {
        std::string name;
        int coinDrop;
        int coinsBefore;
        int eventCoinDrop;
    };
    const std::vector<Case> cases = {
        {"a kill at the most coins", 7, kMax, 0},
        {"a kill with a bounty at the most coins", 7, kMax, 5},
        {"a CoinDrop of the most coins, from none", kMax, 0, 0},
        {"a CoinDrop of the most coins, at the most", kMax, kMax, 0},
        {"a CoinDrop of the most coins with a bounty", kMax, 10, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new match for each case also starts the earnings record afresh, which the last check
        // of the loop relies on.
        Start(c.coinDrop);
        hub().SetCoin(c.coinsBefore);
        Kill(c.eventCoinDrop);
        EXPECT_EQ(hub().GetCoin(), kMax);  // was 0: the sum overflowed to below zero
        Kill(c.eventCoinDrop);
        EXPECT_EQ(hub().GetCoin(), kMax);
        const GameManager::Record record = hub().MatchRecord();
        // The record counts what was earned, not what fitted into the purse: two drops of
        // 2147483647 make 4294967294, which needs 64 bits. The drop is widened before it is
        // doubled, and the check is "at least" because some cases add a bounty.
        EXPECT_GE(record.coinEarned, 2 * static_cast<std::int64_t>(c.coinDrop));
    }
}

TEST_F(SaturationTest, EarningsAndSpendingsStopAtTheBoundsOfTheRecord) {
    Start(7);
    hub().EarnCoins(kMax64);
    // The second call would carry a 64-bit sum past its bound; the record has to stay there while
    // the purse stops at its own, smaller one.
    hub().EarnCoins(kMax64);
    EXPECT_EQ(hub().GetCoin(), kMax);
    EXPECT_EQ(hub().MatchRecord().coinEarned, kMax64);
    hub().SpendCoins(kMax64);
    hub().SpendCoins(kMax64);
    EXPECT_EQ(hub().GetCoin(), 0);
    EXPECT_EQ(hub().MatchRecord().coinSpent, kMax64);
    // A negative spending pays coins back. This value is the hardest one, since its negation does
    // not fit into 64 bits.
    hub().SpendCoins(std::numeric_limits<std::int64_t>::min());  // a refund beyond any purse
    EXPECT_EQ(hub().GetCoin(), kMax);
}

TEST_F(SaturationTest, ClearingTheLastWaveLeavesItsNumber) {
    Start(7);
    hub().SetWave(kMax);
    ASSERT_TRUE(sim->Do(command::StartWave{}).accepted());
    // Both steps are called directly, without playing the frames of the delay between them.
    hub().OnWaveCleared();
    hub().OnVictory();
    EXPECT_EQ(hub().GetWave(), kMax);  // was 0: the wave number overflowed
    // The cycle still closes although the number cannot grow.
    EXPECT_EQ(hub().GetPhase(), MatchPhase::Idle);
}

// The simulator plays the same: `set wave` to the last wave, and the wave cleared.
class SaturationCliTest : public testing::SimCliTest {};

TEST_F(SaturationCliTest, TheLastWaveClearedStaysTheLastWave) {
    // The number in the script is kMax, the highest wave there is. The script waits until the
    // match is idle again, so the dump is taken after the victory step.
    const testing::CliResult result =
        RunScript("set wave 2147483647\nstart-wave\nuntil-idle\ndump -\n");
    ASSERT_EQ(result.code, 0) << result.err;
    const std::vector<testing::Json> dumps = testing::Dumps(result.out);
    ASSERT_EQ(dumps.size(), 1u);
    EXPECT_EQ(dumps[0]["wave"], kMax);
    EXPECT_EQ(dumps[0]["state"], "IDLE");
}

TEST_F(SaturationCliTest, AKillAtTheMostCoinsKeepsThem) {
    // Towers beside the home kill the first wave's enemy.
    const testing::CliResult result = RunScript(
        "run 3\nset coin 2147483647\nbuild 2 0 0 5 4\nbuild 3 0 0 4 2\nbuild 6 0 0 5 2\n"
        "start-wave\nuntil-idle\ndump -\n");
    ASSERT_EQ(result.code, 0) << result.err;
    const std::vector<testing::Json> dumps = testing::Dumps(result.out);
    ASSERT_EQ(dumps.size(), 1u);
    // The kills of all towers are added up and must not be zero: without a kill nothing would be
    // paid, and the purse would keep its coins for the wrong reason.
    int kills = 0;
    for (const testing::Json& tower : dumps[0]["towers"]) {
        kills += tower["kills"].get<int>();
    }
    ASSERT_GT(kills, 0);
    EXPECT_EQ(dumps[0]["coin"], kMax);  // was 0
    EXPECT_EQ(dumps[0]["wave"], 2);
}

}  // namespace
}  // namespace skerry
