#pragma once

#include <array>
#include <memory>
#include <unordered_map>
#include <vector>

#include "config/GameConfigData.h"
#include "engine/core/Component.h"

namespace skerry {

// The scene-wide keeper of the configuration tables: indexes them once when created and answers
// the lookups of every other part of the game. The rows are shared and read only.
class GameConfigDataManager : public engine::Component {
public:
    // The configuration asset, set before the manager wakes.
    std::shared_ptr<const skerry::GameConfigData> GameConfigData;

    const GameConfigDataEntity_Tower* GetTowerConfigData(int TowerTypeID) const;
    const GameConfigDataEntity_Enemy* GetEnemyConfigData(int EnemyTypeID) const;
    const std::vector<GameConfigDataEntity_Event>& GetEventConfigDataList() const;
    // Tower_1 to Tower_8 of the wave's card-odds row, or of the last row when the wave has none.
    std::vector<float> GetTowerCardOddsByWave(int wave) const;
    // (enemy type, count) for every type with a count above 0 in the wave's row, or in the
    // last row when the wave has none, by ascending type.
    std::vector<std::array<int, 2>> GetWaveDataByWave(int wave) const;

    float TowerDamageMin() const { return _towerDamageMin; }
    float TowerDamageMax() const { return _towerDamageMax; }
    float TowerRadiusMin() const { return _towerRadiusMin; }
    float TowerRadiusMax() const { return _towerRadiusMax; }
    float TowerShotRateMin() const { return _towerShotRateMin; }
    float TowerShotRateMax() const { return _towerShotRateMax; }

protected:
    void Awake() override;

private:
    static constexpr float kStatMinStart = 2147483648.0f;
    static constexpr float kStatMaxStart = -2147483648.0f;

    std::unordered_map<int, const GameConfigDataEntity_Tower*> _towerConfigDataDic;
    std::unordered_map<int, const GameConfigDataEntity_TowerCardOdds*> _towerCardOddsConfigDataDic;
    std::unordered_map<int, const GameConfigDataEntity_Wave*> _waveConfigDataDic;
    std::unordered_map<int, const GameConfigDataEntity_Enemy*> _enemyConfigDataDic;
    float _towerDamageMin = kStatMinStart;
    float _towerDamageMax = kStatMaxStart;
    float _towerRadiusMin = kStatMinStart;
    float _towerRadiusMax = kStatMaxStart;
    float _towerShotRateMin = kStatMinStart;
    float _towerShotRateMax = kStatMaxStart;
};

}  // namespace skerry
