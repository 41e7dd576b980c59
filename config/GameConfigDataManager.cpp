/*
 * Indexes the configuration rows by id or wave when the component wakes and answers lookups from
 * those indexes. The indexes hold pointers into the vectors of GameConfigData, so that object must
 * be set before Awake and stay in place afterwards. While the tower rows are indexed, the spread
 * of damage, radius and shot rate is gathered for the card bars. Events are not indexed, because
 * their readers walk the list in table order.
 */
#include "config/GameConfigDataManager.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace skerry {

namespace {

// The first row of a key wins; a second one is reported. The file loader refuses such files, so
// this only guards tables assembled in code.
template <class Row>
bool IndexRow(std::unordered_map<int, const Row*>& index, int key, const Row& row,
              const char* table, engine::Log& log) {
    // emplace leaves an existing entry as it is, which is how the first row wins.
    if (!index.emplace(key, &row).second) {
        log.Error(std::string("GameConfigDataManager: table ") + table +
                  " has a second row with key " + std::to_string(key) +
                  "; indexing of the configuration stopped there");
        return false;
    }
    return true;
}

// Zero and negative values do not count towards the minimum, so a tower with shot rate 0 does not
// stretch the scale. The values 0, 3 and 8 give min 3 and max 8.
void Gather(float value, float& min, float& max) {
    if (value > 0) {
        min = std::min(min, value);
    }
    max = std::max(max, value);
}

// Waves beyond the table reuse the row that stands last in it, which need not be the one with the
// highest wave number. With rows for waves 1 to 20, wave 25 gets the row of wave 20. An empty
// table gives null.
template <class Row>
const Row* RowForWave(const std::unordered_map<int, const Row*>& index,
                      const std::vector<Row>& rows, int wave) {
    if (const auto found = index.find(wave); found != index.end()) {
        return found->second;
    }
    return rows.empty() ? nullptr : &rows.back();
}

}  // namespace

void GameConfigDataManager::Awake() {
    engine::Log& log = runtime().log();
    if (!GameConfigData) {
        log.Error("GameConfigDataManager: no configuration was given");
        return;
    }
    for (const auto& row : GameConfigData->Tower) {
        // A repeated key ends the whole of Awake, so the tables after it stay without an index.
        // The stats are gathered after this check, so the second row does not affect the spread.
        if (!IndexRow(_towerConfigDataDic, row.ID, row, "Tower", log)) {
            return;
        }
        Gather(row.DamageSec, _towerDamageMin, _towerDamageMax);
        Gather(row.Radius, _towerRadiusMin, _towerRadiusMax);
        Gather(row.ShotRate, _towerShotRateMin, _towerShotRateMax);
    }
    for (const auto& row : GameConfigData->TowerCardOdds) {
        if (!IndexRow(_towerCardOddsConfigDataDic, row.Wave, row, "TowerCardOdds", log)) {
            return;
        }
    }
    for (const auto& row : GameConfigData->Wave) {
        if (!IndexRow(_waveConfigDataDic, row.Wave, row, "Wave", log)) {
            return;
        }
    }
    for (const auto& row : GameConfigData->Enemy) {
        if (!IndexRow(_enemyConfigDataDic, row.ID, row, "Enemy", log)) {
            return;
        }
    }
}

const GameConfigDataEntity_Tower* GameConfigDataManager::GetTowerConfigData(int TowerTypeID) const {
    const auto found = _towerConfigDataDic.find(TowerTypeID);
    return found != _towerConfigDataDic.end() ? found->second : nullptr;
}

const GameConfigDataEntity_Enemy* GameConfigDataManager::GetEnemyConfigData(int EnemyTypeID) const {
    const auto found = _enemyConfigDataDic.find(EnemyTypeID);
    return found != _enemyConfigDataDic.end() ? found->second : nullptr;
}

const std::vector<GameConfigDataEntity_Event>& GameConfigDataManager::GetEventConfigDataList()
    const {
    // The result is a reference, so the empty case needs a list that outlives the call.
    static const std::vector<GameConfigDataEntity_Event> kNone;
    return GameConfigData ? GameConfigData->Event : kNone;
}

std::vector<float> GameConfigDataManager::GetTowerCardOddsByWave(int wave) const {
    if (!GameConfigData) {
        return {};
    }
    // Works without an index too: a wave that is not found falls back to the table's last row, so
    // null here means there are no rows.
    const auto* row = RowForWave(_towerCardOddsConfigDataDic, GameConfigData->TowerCardOdds, wave);
    if (row == nullptr) {
        runtime().log().Error("GameConfigDataManager: the TowerCardOdds table is empty");
        return {};
    }
    return std::vector<float>(row->Tower.begin(), row->Tower.end());
}

std::vector<std::array<int, 2>> GameConfigDataManager::GetWaveDataByWave(int wave) const {
    std::vector<std::array<int, 2>> pairs;
    if (!GameConfigData) {
        return pairs;
    }
    const auto* row = RowForWave(_waveConfigDataDic, GameConfigData->Wave, wave);
    if (row == nullptr) {
        runtime().log().Error("GameConfigDataManager: the Wave table is empty");
        return pairs;
    }
    // Types count from 1 and the array from 0, so the count of type 3 stands at index 2. Going
    // upwards gives the ascending order that callers are promised.
    for (int type = 1; type <= static_cast<int>(row->EnemyNum.size()); ++type) {
        if (const int count = row->EnemyNum[type - 1]; count > 0) {
            pairs.push_back({type, count});
        }
    }
    return pairs;
}

}  // namespace skerry
