#include "ui/Event_HandCard.h"

#include "cards/EventCatalogue.h"

namespace skerry {

void Event_HandCard::init(const GameConfigDataEntity_Event* eventConfigData, float eventNum) {
    _eventNum = eventNum;
    _configData = eventConfigData;
    if (_configData != nullptr) {
        if (Text_Name) {
            Text_Name->SetText(_configData->NameEN);
        }
        if (Text_Intro) {
            Text_Intro->SetText(FillIntro(_configData->IntroEN, eventNum));
        }
    }
    if (Picture) {
        Picture->gameObject().SetActive(false);
    }
    HideUseButton();
}

}  // namespace skerry
