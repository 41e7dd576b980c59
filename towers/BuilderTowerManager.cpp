/*
 * Builds and removes towers on island cells, keeps the list of standing ones and applies event
 * bonuses to them. A tower's figures stay on the tower while it stands and move into _gone when it
 * is destroyed, so Tallies adds the two together. The bonus methods walk the standing towers, by
 * type or all of them, and change only those built so far.
 */
#include "towers/BuilderTowerManager.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Saturating.h"
#include "towers/TowerBase.h"
#include "world/Island.h"
#include "world/Node.h"

namespace skerry {

namespace {

// A tower without a config row counts as type 0, so it falls outside the special cases for types
// 2, 4 and 7.
int TypeOf(const TowerBase& tower) {
    return tower.ConfigData() != nullptr ? tower.ConfigData()->ID : 0;
}

}  // namespace

// Returns true only once the tower is on its cell and in the list. An occupied cell or a null row
// is refused before anything is instantiated.
bool BuilderTowerManager::BuildTower(Island& island, int rowIndex, int colIndex,
                                     const GameConfigDataEntity_Tower* currBuildInfo_Tower) {
    Node* node = island.GetNodeByRowAndCol(rowIndex, colIndex);
    if (node == nullptr || currBuildInfo_Tower == nullptr) {
        return false;
    }
    if (node->GetTower() != nullptr) {
        return false;
    }
    const engine::TemplateRef source =
        runtime().resources().LoadTemplate(currBuildInfo_Tower->PrefabPath);
    if (!source) {
        runtime().log().Error("BuilderTowerManager: no tower template at \"" +
                              currBuildInfo_Tower->PrefabPath + "\" (tower " +
                              std::to_string(currBuildInfo_Tower->ID) + "); nothing is built");
        return false;
    }
    engine::GameObject& object = runtime().Instantiate(*source);
    TowerBase* tower = object.GetComponent<TowerBase>();
    if (tower == nullptr) {
        runtime().log().Error("BuilderTowerManager: the template \"" +
                              currBuildInfo_Tower->PrefabPath +
                              "\" has no tower; nothing is built");
        // The instance already exists at this point and would otherwise stay in the scene without
        // a cell.
        runtime().Destroy(object);
        return false;
    }
    node->SetTower(tower);
    tower->SetCell(node);
    tower->SetKeeper(this);
    tower->SetConfigData(currBuildInfo_Tower);
    // The cell's height is passed on as extra radius: height 3 gives 3.0, a cell without data
    // gives 0.
    tower->SetNodeAddRadius(node->data != nullptr ? static_cast<float>(node->data->Height) : 0.0f);
    const bool listed = std::any_of(AllTowerList.begin(), AllTowerList.end(),
                                    [tower](const auto& ref) { return ref.get() == tower; });
    // One entry per tower, since a second would count its kills and damage twice in Tallies.
    if (!listed) {
        AllTowerList.emplace_back(*tower);
    }
    // Counted at building time under the row's ID, so DestroyTower and Tallies leave this number
    // alone. The first tower of a type starts from a new zero entry.
    int& built = _gone[currBuildInfo_Tower->ID].built;
    built = engine::SaturatingAdd(built, 1);
    _currBuildInfo_Tower = nullptr;
    return true;
}

void BuilderTowerManager::DestroyTower(Node* node) {
    if (node == nullptr) {
        return;
    }
    TowerBase* tower = node->GetTower();
    if (tower == nullptr) {
        return;
    }
    // Off the list before its figures go into _gone, so that no tower is counted in both.
    std::erase_if(AllTowerList, [tower](const auto& ref) { return ref.get() == tower; });
    if (const GameConfigDataEntity_Tower* row = tower->ConfigData()) {
        Tally& gone = _gone[row->ID];
        // Read before the object is destroyed: 12 kills already gone and 5 on this tower make 17.
        // The sum stops at the type's limit instead of wrapping.
        gone.kills = engine::SaturatingAdd(gone.kills, tower->Kills());
        gone.damageDealt += static_cast<double>(tower->DamageDealt());
        gone.damageHelped += static_cast<double>(tower->DamageHelped());
    }
    runtime().Destroy(tower->gameObject());
    node->SetTower(nullptr);
}

std::map<int, BuilderTowerManager::Tally> BuilderTowerManager::Tallies() const {
    // Works on a copy, so asking repeatedly does not add the standing towers' figures to _gone.
    std::map<int, Tally> tallies = _gone;
    for (const TowerBase* tower : Towers()) {
        if (const GameConfigDataEntity_Tower* row = tower->ConfigData()) {
            Tally& tally = tallies[row->ID];
            tally.kills = engine::SaturatingAdd(tally.kills, tower->Kills());
            tally.damageDealt += static_cast<double>(tower->DamageDealt());
            tally.damageHelped += static_cast<double>(tower->DamageHelped());
        }
    }
    return tallies;
}

std::vector<TowerBase*> BuilderTowerManager::Towers() const {
    std::vector<TowerBase*> towers;
    for (const auto& ref : AllTowerList) {
        // Refs whose tower no longer exists are skipped but stay in the list; the order is that of
        // building.
        if (TowerBase* tower = ref.get()) {
            towers.push_back(tower);
        }
    }
    return towers;
}

bool BuilderTowerManager::HasTowerTypeBuilt(int towerTypeID) const {
    const std::vector<TowerBase*> towers = Towers();
    return std::any_of(towers.begin(), towers.end(),
                       [towerTypeID](const TowerBase* t) { return TypeOf(*t) == towerTypeID; });
}

std::vector<TowerBase*> BuilderTowerManager::GetTowerTypeBuiltList(int towerTypeID) const {
    std::vector<TowerBase*> towers = Towers();
    std::erase_if(towers, [towerTypeID](const TowerBase* t) { return TypeOf(*t) != towerTypeID; });
    return towers;
}

void BuilderTowerManager::AddDamage(TowerBase& tower, float addNum) {
    const int type = TypeOf(tower);
    // The beam tower, type 2, deals damage by the second, so its bonus goes to the per-second
    // figure, as it does for type 4.
    if (type == 2 || type == 4) {
        tower.SetEventDamageSec(addNum);
    } else {
        tower.SetEventDamage(tower.EventDamage() + addNum);
    }
}

void BuilderTowerManager::AddShotRate(TowerBase& tower, float addNum) {
    const float rate = tower.ConfigData() != nullptr ? tower.ConfigData()->ShotRate : 0.0f;
    // addNum is a factor, and the bonus is the difference it makes to the row's rate: rate 2 with
    // factor 0.5 gives -1. It starts from the row and not from an earlier bonus, so calls do not
    // compound. Without a row it is 0.
    tower.SetEventShotRate(rate * addNum - rate);
}

void BuilderTowerManager::AddDamageForBuilt(int towerTypeID, float addNum) {
    for (TowerBase* tower : GetTowerTypeBuiltList(towerTypeID)) {
        AddDamage(*tower, addNum);
    }
}

void BuilderTowerManager::AddDamageForAllBuilt(float addNum) {
    for (TowerBase* tower : Towers()) {
        // Type 7 gets no damage bonus here, though a call for that type alone would still reach
        // it.
        if (TypeOf(*tower) != 7) {
            AddDamage(*tower, addNum);
        }
    }
}

void BuilderTowerManager::AddRadiusForBuilt(int towerTypeID, float addNum) {
    for (TowerBase* tower : GetTowerTypeBuiltList(towerTypeID)) {
        tower->SetEventRadius(tower->EventRadius() + addNum);
    }
}

void BuilderTowerManager::AddRadiusForAllBuilt(float addNum) {
    // No type is left out here, unlike in the damage and shot rate versions.
    for (TowerBase* tower : Towers()) {
        tower->SetEventRadius(tower->EventRadius() + addNum);
    }
}

void BuilderTowerManager::AddShotRateForBuilt(int towerTypeID, float addNum) {
    for (TowerBase* tower : GetTowerTypeBuiltList(towerTypeID)) {
        AddShotRate(*tower, addNum);
    }
}

void BuilderTowerManager::AddShotRateForAllBuilt(float addNum) {
    for (TowerBase* tower : Towers()) {
        const int type = TypeOf(*tower);
        // Types 2 and 4, whose damage is counted by the second, are passed over, and so is type 7.
        if (type != 2 && type != 4 && type != 7) {
            AddShotRate(*tower, addNum);
        }
    }
}

void BuilderTowerManager::AddBulletRadiusForBuilt(int towerTypeID, float addNum) {
    for (TowerBase* tower : GetTowerTypeBuiltList(towerTypeID)) {
        // Set before Refresh, which reads it: the arrow tower's Refresh does nothing while the
        // radius is 0.
        tower->SetEventBulletRadius(addNum);
        tower->Refresh();
    }
}

void BuilderTowerManager::AddSlowSpeedPercentForBuilt(int towerTypeID, float addNum) {
    for (TowerBase* tower : GetTowerTypeBuiltList(towerTypeID)) {
        tower->SetEventSlowSpeedPercent(addNum);
        // The effect lasts 1 whatever the slowdown, and both values are in place before Refresh
        // runs.
        tower->SetEventEffectDuration(1.0f);
        tower->Refresh();
    }
}

void BuilderTowerManager::OnDestroy() {
    CancelInvoke();
}

}  // namespace skerry
