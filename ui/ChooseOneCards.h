#pragma once

#include "config/GameConfigData.h"
#include "config/GameConfigDataManager.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Bar.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/TextLabel.h"

namespace skerry {

// A tower card in the choose-one offer; the whole card is a button that takes it.
class Btn_ChooseOneCard_Tower : public engine::Component {
public:
    engine::Ref<engine::Image> Picture;
    engine::Ref<engine::TextLabel> Text_ATK;
    engine::Ref<engine::TextLabel> Text_RNG;
    engine::Ref<engine::TextLabel> Text_SPD;
    engine::Ref<engine::Bar> Bar_ATK;  // optional: the bars the hand's card shows too
    engine::Ref<engine::Bar> Bar_RNG;
    engine::Ref<engine::Bar> Bar_SPD;
    engine::Ref<engine::TextLabel> Text_Name;
    engine::Ref<engine::TextLabel> Text_Info;      // what the tower does
    engine::Ref<engine::TextLabel> Text_Strength;  // what it is good at

    const GameConfigDataEntity_Tower* ConfigData() const { return _configData; }
    // The configuration its figures are read against (none before init).
    const GameConfigDataManager* Config() const { return _config; }
    // Shows the row: its name, picture, what it does and is good at, and the card's figures
    // (CardFigures) as numbers and bars, as the hand's card will show them.
    void init(const GameConfigDataEntity_Tower* row, const GameConfigDataManager& config);

private:
    const GameConfigDataEntity_Tower* _configData = nullptr;
    const GameConfigDataManager* _config = nullptr;
};

// An event card in the choose-one offer, with the value it is offered at.
class Btn_ChooseOneCard_Event : public engine::Component {
public:
    engine::Ref<engine::Image> Picture;
    engine::Ref<engine::TextLabel> Text_Name;
    engine::Ref<engine::TextLabel> Text_Intro;

    float Num() const { return _num; }
    const GameConfigDataEntity_Event* ConfigData() const { return _eventConfigData; }
    void init(const GameConfigDataEntity_Event* eventConfigData, float num);

private:
    float _num = 0.0f;
    const GameConfigDataEntity_Event* _eventConfigData = nullptr;
};

}  // namespace skerry
