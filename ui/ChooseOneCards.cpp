#include "ui/ChooseOneCards.h"

#include "cards/EventCatalogue.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"

namespace skerry {

void Btn_ChooseOneCard_Tower::init(const GameConfigDataEntity_Tower* row) {
    _configData = row;
    if (_configData == nullptr) {
        return;
    }
    if (Text_Name) {
        Text_Name->SetText(_configData->NameEN);
    }
    if (Picture) {
        Picture->SetPicture(_configData->CardImgPath);
    }
    if (Text_ATK) {
        Text_ATK->SetText(engine::FormatNumber(_configData->Damage));
    }
    if (Text_RNG) {
        Text_RNG->SetText(engine::FormatNumber(_configData->Radius));
    }
    if (Text_SPD) {
        Text_SPD->SetText(ShotRateText(_configData->ShotRate));
    }
}

void Btn_ChooseOneCard_Event::init(const GameConfigDataEntity_Event* eventConfigData, float num) {
    _eventConfigData = eventConfigData;
    _num = num;
    if (_eventConfigData == nullptr) {
        return;
    }
    if (Text_Name) {
        Text_Name->SetText(_eventConfigData->NameEN);
    }
    if (Text_Intro) {
        Text_Intro->SetText(FillIntro(_eventConfigData->IntroEN, _num));
    }
    if (Picture) {
        Picture->gameObject().SetActive(false);
    }
}

}  // namespace skerry
