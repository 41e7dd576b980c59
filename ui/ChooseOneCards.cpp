/*
 * Fills the tower and event cards of the choose-one offer. Each init stores its row first, because
 * WriteCardTexts reads it back through the card's getters.
 */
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
    // Kept as a pointer and read again whenever the texts are rewritten, so the configuration must
    // outlive the card.
    _config = &config;
    if (Picture) {
        Picture->SetPicture(_configData->CardImgPath);
    }
    // The figures are worked out once per bar, since each bar may have another maxValue; the
    // member pointer picks the figure to show.
    const auto fill = [this, &config](engine::Bar* bar, float TowerCardFigures::*value) {
        if (bar != nullptr) {
            bar->SetValue(CardFigures(*_configData, config, bar->maxValue()).*value);
        }
    };
    fill(Bar_ATK.get(), &TowerCardFigures::attackBar);
    fill(Bar_RNG.get(), &TowerCardFigures::rangeBar);
    fill(Bar_SPD.get(), &TowerCardFigures::speedBar);
    WriteCardTexts(*this, LanguageOf(runtime()));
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
