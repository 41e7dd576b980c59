#include "ui/ChooseOneCards.h"

#include "cards/EventCatalogue.h"
#include "engine/core/GameObject.h"
#include "ui/CardTexts.h"
#include "ui/Texts.h"
#include "ui/TowerCardFacts.h"

namespace skerry {

void Btn_ChooseOneCard_Tower::init(const GameConfigDataEntity_Tower* row,
                                   const GameConfigDataManager& config) {
    _configData = row;
    if (_configData == nullptr) {
        return;
    }
    WriteCardTexts(*this, LanguageOf(runtime()));
    if (Picture) {
        Picture->SetPicture(_configData->CardImgPath);
    }
    if (Text_Info) {
        Text_Info->SetText(_configData->Info);
    }
    if (Text_Strength) {
        Text_Strength->SetText(TowerStrength(_configData->ID));
    }
    const auto show = [this, &config](engine::TextLabel* label, engine::Bar* bar,
                                      std::string TowerCardFigures::*text,
                                      float TowerCardFigures::*value) {
        const TowerCardFigures figures =
            CardFigures(*_configData, config, bar != nullptr ? bar->maxValue() : 1.0f);
        if (label != nullptr) {
            label->SetText(figures.*text);
        }
        if (bar != nullptr) {
            bar->SetValue(figures.*value);
        }
    };
    show(Text_ATK.get(), Bar_ATK.get(), &TowerCardFigures::attackText,
         &TowerCardFigures::attackBar);
    show(Text_RNG.get(), Bar_RNG.get(), &TowerCardFigures::rangeText, &TowerCardFigures::rangeBar);
    show(Text_SPD.get(), Bar_SPD.get(), &TowerCardFigures::speedText, &TowerCardFigures::speedBar);
    WriteCardTexts(*this, LanguageOf(runtime()));  // the figures' words in the language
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
