#include "ui/ChooseOneCards.h"

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "ui/CardTexts.h"
#include "ui/Texts.h"

namespace skerry {

void Btn_ChooseOneCard_Tower::init(const GameConfigDataEntity_Tower* row) {
    _configData = row;
    if (_configData == nullptr) {
        return;
    }
    WriteCardTexts(*this, LanguageOf(runtime()));
    if (Picture) {
        Picture->SetPicture(_configData->CardImgPath);
    }
    if (Text_ATK) {
        Text_ATK->SetText(engine::FormatNumber(_configData->Damage));
    }
    if (Text_RNG) {
        Text_RNG->SetText(engine::FormatNumber(_configData->Radius));
    }
}

void Btn_ChooseOneCard_Event::init(const GameConfigDataEntity_Event* eventConfigData, float num) {
    _eventConfigData = eventConfigData;
    _num = num;
    if (_eventConfigData == nullptr) {
        return;
    }
    WriteCardTexts(*this, LanguageOf(runtime()));
    if (Picture) {
        Picture->gameObject().SetActive(false);
    }
}

}  // namespace skerry
