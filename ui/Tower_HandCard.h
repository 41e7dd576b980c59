#pragma once

#include "config/GameConfigData.h"
#include "config/GameConfigDataManager.h"
#include "engine/widgets/Bar.h"
#include "ui/HandCardBase.h"

namespace skerry {

// A tower card: places one tower of its type.
class Tower_HandCard : public HandCardBase {
public:
    engine::Ref<engine::Bar> Bar_ATK;
    engine::Ref<engine::Bar> Bar_RNG;
    engine::Ref<engine::Bar> Bar_SPD;
    engine::Ref<engine::TextLabel> Text_Name;

    const GameConfigDataEntity_Tower* ConfigData() const { return _configData; }
    // Fills the card from the tower row: name, picture and the attack, range and speed bars of
    // the card's figures (CardFigures), as the offer showed them. What the tower is and is good
    // at shows while the card is raised (CardInfoPanel): the card is too small for it.
    void init(const GameConfigDataEntity_Tower* row, const GameConfigDataManager& config);

private:
    const GameConfigDataEntity_Tower* _configData = nullptr;
};

}  // namespace skerry
