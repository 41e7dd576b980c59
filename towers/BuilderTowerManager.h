#pragma once

#include <map>
#include <memory>
#include <vector>

#include "config/GameConfigData.h"
#include "config/PrefabDatabase.h"
#include "enemies/EnemyManager.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace skerry {

class Island;
class Node;
class TowerBase;

// The keeper of a match's towers: builds a tower of a type on a cell, removes one, tells which
// types stand on the map, and writes stat bonuses into the towers standing at the call. It also
// holds the tower row the player chose to build next. Its towers and their projectiles find the
// enemies and their templates through it, and signal the effects that the screen plays.
class BuilderTowerManager : public engine::Component {
public:
    engine::Ref<EnemyManager> Enemies;
    std::shared_ptr<const PrefabDatabase> Prefabs;
    // A mortar fired; a mortar shell landed.
    engine::Event<> OnMortarShot;
    engine::Event<> OnMortarShellHit;

    const GameConfigDataEntity_Tower* CurrBuildInfo_Tower() const { return _currBuildInfo_Tower; }
    void SetCurrBuildInfo_Tower(const GameConfigDataEntity_Tower* row) {
        _currBuildInfo_Tower = row;
    }

    // Every standing tower, in build order.
    std::vector<engine::Ref<TowerBase>> AllTowerList;

    // False when the cell does not exist, already has a tower, or the template is missing.
    bool BuildTower(Island& island, int rowIndex, int colIndex,
                    const GameConfigDataEntity_Tower* currBuildInfo_Tower);
    void DestroyTower(Node* node);
    bool HasTowerTypeBuilt(int towerTypeID) const;
    std::vector<TowerBase*> GetTowerTypeBuiltList(int towerTypeID) const;
    std::vector<TowerBase*> Towers() const;

    // What the towers of a type did in the match: how many were built, and the kills and the
    // damage of them all, the removed ones included.
    struct Tally {
        int built = 0;
        int kills = 0;
        double damageDealt = 0.0;
        double damageHelped = 0.0;  // by slowing others' targets
    };
    // By tower type, every type ever built.
    std::map<int, Tally> Tallies() const;

    void AddDamageForBuilt(int towerTypeID, float addNum);
    void AddDamageForAllBuilt(float addNum);
    void AddRadiusForBuilt(int towerTypeID, float addNum);
    void AddRadiusForAllBuilt(float addNum);
    void AddShotRateForBuilt(int towerTypeID, float addNum);
    void AddShotRateForAllBuilt(float addNum);
    void AddBulletRadiusForBuilt(int towerTypeID, float addNum);
    void AddSlowSpeedPercentForBuilt(int towerTypeID, float addNum);

protected:
    void OnDestroy() override;

private:
    static void AddDamage(TowerBase& tower, float addNum);
    static void AddShotRate(TowerBase& tower, float addNum);

    const GameConfigDataEntity_Tower* _currBuildInfo_Tower = nullptr;
    std::map<int, Tally> _gone;  // by type: the built count, and the removed towers' deeds
};

}  // namespace skerry
