#pragma once

#include "config/GameConfigData.h"
#include "engine/core/Component.h"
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
    // Shows the row: its name, picture, attack, range and rate.
    void init(const GameConfigDataEntity_Tower* row);

private:
    const GameConfigDataEntity_Tower* _configData = nullptr;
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
