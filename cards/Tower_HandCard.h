#pragma once

#include "cards/HandCardBase.h"
#include "config/GameConfigData.h"
#include "engine/widgets/Bar.h"

namespace skerry {

// A tower card: places one tower of its type.
class Tower_HandCard : public HandCardBase {
public:
    engine::Ref<engine::Bar> Bar_ATK;
    engine::Ref<engine::Bar> Bar_RNG;
    engine::Ref<engine::Bar> Bar_SPD;
    engine::Ref<engine::TextLabel> Text_Name;

    const GameConfigDataEntity_Tower* ConfigData() const { return _configData; }
    // Fills the card from the tower row: name, picture and the attack, range and speed bars
    // scaled by the spread of those stats over the tower table.
    void init(int TowerTypeID);
    // The use button: the click sound, then the tower is built on the selected cell.
    void onClickBtn_Use();

private:
    const GameConfigDataEntity_Tower* _configData = nullptr;
    bool _listening = false;
};

}  // namespace skerry
