#pragma once

#include "config/GameConfigData.h"
#include "ui/HandCardBase.h"

namespace skerry {

// An event card: changes a rule when used. Its value was fixed when it was offered.
class Event_HandCard : public HandCardBase {
public:
    engine::Ref<engine::TextLabel> Text_Name;
    engine::Ref<engine::TextLabel> Text_Intro;

    const GameConfigDataEntity_Event* ConfigData() const { return _configData; }
    float EventNum() const { return _eventNum; }
    void init(const GameConfigDataEntity_Event* eventConfigData, float eventNum);

private:
    const GameConfigDataEntity_Event* _configData = nullptr;
    float _eventNum = 0.0f;
};

}  // namespace skerry
