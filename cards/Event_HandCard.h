#pragma once

#include "cards/HandCardBase.h"
#include "config/GameConfigData.h"

namespace skerry {

// An event card: applies a rule change when used. Its value was fixed when it was offered.
class Event_HandCard : public HandCardBase {
public:
    engine::Ref<engine::TextLabel> Text_Name;
    engine::Ref<engine::TextLabel> Text_Intro;

    const GameConfigDataEntity_Event* ConfigData() const { return _configData; }
    float EventNum() const { return _eventNum; }
    void init(const GameConfigDataEntity_Event* eventConfigData, float eventNum);
    // The use button: the click sound, then the event's effect; the card leaves the hand.
    void onClickBtn_Use();

private:
    bool _listening = false;
    const GameConfigDataEntity_Event* _configData = nullptr;
    float _eventNum = 0.0f;
};

// The event's description with every "{}" replaced by the value in shortest form.
std::string FillIntro(const std::string& intro, float value);

}  // namespace skerry
