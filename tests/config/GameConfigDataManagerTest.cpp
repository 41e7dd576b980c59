/*
 * Checks how the config manager answers lookups from its tables: by key, by wave and through
 * statistics over the tower rows. Each test builds small tables in memory and passes them to Wake,
 * which gives them to a manager in a fresh runtime; the answers are then compared with the rows.
 * The tests also fix what comes back when a row, a key or a whole table is missing.
 */
#include "config/GameConfigDataManager.h"

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace skerry {
namespace {

// Sets only the key and the three columns the statistics are taken from; the other columns keep
// their defaults.
GameConfigDataEntity_Tower TowerRow(int id, float damageSec, float radius, float shotRate) {
    GameConfigDataEntity_Tower row;
    row.ID = id;
    row.DamageSec = damageSec;
    row.Radius = radius;
    row.ShotRate = shotRate;
    return row;
}

// The first threshold serves as the row's mark, so a test can tell from odds[0] which row was
// returned.
GameConfigDataEntity_TowerCardOdds OddsRow(int wave, float first) {
    GameConfigDataEntity_TowerCardOdds row;
    row.Wave = wave;
    row.Tower = {first, 1, 1, 1, 1, 1, 1, 1};
    return row;
}

// A manager woken with the given tables, as the game scene does it.
class ConfigManagerTest : public ::testing::Test {
protected:
    // The tables are assigned inside the construction scope, which ends when the function returns,
    // so the manager has them before the scope closes. The caller's data is moved from; tests read
    // the rows through manager.GameConfigData afterwards.
    GameConfigDataManager& Wake(GameConfigData data) {
        runtime.log().SetEchoToStderr(false);
        engine::Runtime::ConstructionScope scope(runtime);
        auto& manager = runtime.CreateScene("Test")
                            .CreateObject("Config")
                            .AddComponent<GameConfigDataManager>();
        manager.GameConfigData = std::make_shared<const GameConfigData>(std::move(data));
        return manager;
    }

    engine::Runtime runtime;
};

TEST_F(ConfigManagerTest, WaveWithoutARowGetsTheLastRowOfTheTable) {
    GameConfigData data;
    data.TowerCardOdds = {OddsRow(1, 0.1f), OddsRow(5, 0.5f), OddsRow(10, 0.9f)};
    const auto& manager = Wake(std::move(data));
    struct Case {
        int wave;
        float first;
    };
    // Waves 3 and 7 lie between rows, 99 after them and 0 before them. All get the last row, not
    // the nearest one.
    for (const Case c : {Case{1, 0.1f}, Case{5, 0.5f}, Case{3, 0.9f}, Case{7, 0.9f}, Case{99, 0.9f},
                         Case{0, 0.9f}}) {
        const std::vector<float> odds = manager.GetTowerCardOddsByWave(c.wave);
        ASSERT_EQ(odds.size(), 8u);
        EXPECT_EQ(odds[0], c.first) << "wave " << c.wave;
    }
}

TEST_F(ConfigManagerTest, WaveDataListsTypesWithACountInAscendingOrder) {
    GameConfigData data;
    GameConfigDataEntity_Wave mixed;
    mixed.Wave = 1;
    // Index k holds the count of enemy type k + 1, so index 1 is type 2 and index 6 is type 7.
    mixed.EnemyNum[1] = 3;   // EnemyNum_2
    mixed.EnemyNum[6] = 1;   // EnemyNum_7
    mixed.EnemyNum[9] = -2;  // below zero counts as none
    GameConfigDataEntity_Wave empty;
    empty.Wave = 2;
    data.Wave = {mixed, empty};
    const auto& manager = Wake(std::move(data));

    // Each pair is a type and its count; types with no enemies or a negative count are left out.
    EXPECT_EQ(manager.GetWaveDataByWave(1), (std::vector<std::array<int, 2>>{{2, 3}, {7, 1}}));
    EXPECT_TRUE(manager.GetWaveDataByWave(2).empty());
    EXPECT_TRUE(manager.GetWaveDataByWave(8).empty()) << "wave 8 falls back to the last row";
}

TEST_F(ConfigManagerTest, TowerStatisticsSkipZeroForTheMinimumOnly) {
    GameConfigData data;
    // Damages of 0, 12 and 4 give a minimum of 4, since 0 is skipped, and a maximum of 12. The
    // shot rates 1.5, 0 and 0.4 likewise give 0.4 and 1.5.
    data.Tower = {TowerRow(1, 0, 3, 1.5f), TowerRow(2, 12, 2.5f, 0), TowerRow(3, 4, 6, 0.4f)};
    const auto& manager = Wake(std::move(data));
    EXPECT_EQ(manager.TowerDamageMin(), 4.0f);
    EXPECT_EQ(manager.TowerDamageMax(), 12.0f);
    EXPECT_EQ(manager.TowerRadiusMin(), 2.5f);
    EXPECT_EQ(manager.TowerRadiusMax(), 6.0f);
    EXPECT_EQ(manager.TowerShotRateMin(), 0.4f);
    EXPECT_EQ(manager.TowerShotRateMax(), 1.5f);
}

TEST_F(ConfigManagerTest, StatisticsThatNoRowFeedsKeepTheirStartValues) {
    GameConfigData data;
    data.Tower = {TowerRow(1, 0, 3, 1), TowerRow(2, 0, 3, 1)};
    const auto& manager = Wake(std::move(data));
    // No row has damage above zero, so the minimum stays at its start value of 2 to the power 31
    // and the maximum at 0.
    EXPECT_EQ(manager.TowerDamageMin(), 2147483648.0f);
    EXPECT_EQ(manager.TowerDamageMax(), 0.0f);
}

TEST_F(ConfigManagerTest, LookupsAnswerNoneForIdsWithoutARowAndShareTheRows) {
    GameConfigData data;
    data.Tower = {TowerRow(1, 5, 3, 1)};
    data.Enemy.resize(1);
    // The row sits at index 0 but has ID 4, which shows that the lookup goes by key and not by
    // position.
    data.Enemy[0].ID = 4;
    data.Event.resize(2);
    const auto& manager = Wake(std::move(data));

    // Comparing addresses proves that the manager hands out the shared rows themselves and no
    // copies.
    EXPECT_EQ(manager.GetTowerConfigData(1), &manager.GameConfigData->Tower[0]);
    EXPECT_EQ(manager.GetTowerConfigData(2), nullptr);
    EXPECT_EQ(manager.GetEnemyConfigData(4), &manager.GameConfigData->Enemy[0]);
    EXPECT_EQ(manager.GetEnemyConfigData(1), nullptr);
    EXPECT_EQ(&manager.GetEventConfigDataList(), &manager.GameConfigData->Event);
}

TEST_F(ConfigManagerTest, ASecondRowWithTheSameKeyIsReportedAndStopsIndexing) {
    // Has to exist before Wake, because the error is logged while the tables are being indexed.
    engine::LogCapture log(runtime.log());
    GameConfigData data;
    data.Tower = {TowerRow(1, 5, 3, 1), TowerRow(1, 9, 3, 1)};
    data.Enemy.resize(1);
    data.Enemy[0].ID = 1;
    const auto& manager = Wake(std::move(data));

    EXPECT_TRUE(log.Contains("table Tower has a second row with key 1", engine::LogLevel::Error));
    EXPECT_EQ(manager.GetTowerConfigData(1)->DamageSec, 5.0f) << "the first row keeps the key";
    // The enemy row is valid by itself. It is not found because Tower is indexed before Enemy and
    // the work stops at the first duplicate.
    EXPECT_EQ(manager.GetEnemyConfigData(1), nullptr)
        << "the tables after the fault stay unindexed";
}

TEST_F(ConfigManagerTest, EmptyWaveTablesAnswerEmptyListsWithAnError) {
    engine::LogCapture log(runtime.log());
    const auto& manager = Wake(GameConfigData{});
    // With no last row to fall back to, the answer is an empty list and a logged error, so callers
    // must be ready for zero entries.
    EXPECT_TRUE(manager.GetTowerCardOddsByWave(1).empty());
    EXPECT_TRUE(manager.GetWaveDataByWave(1).empty());
    EXPECT_TRUE(log.Contains("TowerCardOdds table is empty", engine::LogLevel::Error));
    EXPECT_TRUE(log.Contains("Wave table is empty", engine::LogLevel::Error));
}

}  // namespace
}  // namespace skerry
