#pragma once

#include <optional>
#include <string>

#include "config/GameConfigData.h"
#include "engine/core/Component.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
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
    engine::Ref<engine::TextLabel> Text_Name;

    const GameConfigDataEntity_Tower* ConfigData() const { return _configData; }
    void init(int towerTypeID);
    void onClickMe();

private:
    const GameConfigDataEntity_Tower* _configData = nullptr;
    bool _listening = false;
};

// An event card in the choose-one offer; its value is drawn when it is offered.
class Btn_ChooseOneCard_Event : public engine::Component {
public:
    engine::Ref<engine::Image> Picture;
    engine::Ref<engine::TextLabel> Text_Name;
    engine::Ref<engine::TextLabel> Text_Intro;

    float Num() const { return _num; }
    const GameConfigDataEntity_Event* ConfigData() const { return _eventConfigData; }
    void init(const GameConfigDataEntity_Event* eventConfigData);
    void onClickMe();

private:
    float _num = 0.0f;
    const GameConfigDataEntity_Event* _eventConfigData = nullptr;
    bool _listening = false;
};

// The value of an offered event card, with the draws it needs from `random`: one decimal for
// ids 1 to 30, 0.8 for 31, whole numbers for 34 and 41 to 43, half the exploration price for 35,
// a whole number plus the stored value for 36, a share of the price for 40, 0 otherwise.
// Halves go to the even neighbour.
float DrawEventValue(const GameConfigDataEntity_Event& row, engine::Random& random,
                     int explorePrice, std::optional<float> stored36);

// The shot rate as the cards show it: "Continuous" for 0, else rounded to two decimals.
std::string ShotRateText(float shotRate);

}  // namespace skerry
