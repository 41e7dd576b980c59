/*
 * Fills a hand card from a tower row, with each bar asking CardFigures for a fill scaled to its
 * own maximum. The row is kept by pointer, not copied, so it must outlive the card's use of it.
 */
#include "ui/Tower_HandCard.h"

#include "ui/TowerCardFacts.h"

#include "ui/CardTexts.h"
#include "ui/Texts.h"

namespace skerry {

void Tower_HandCard::init(const GameConfigDataEntity_Tower* row,
                          const GameConfigDataManager& config) {
    _configData = row;
    // Comes before the null check, so this also happens for a card without a row, whose texts,
    // picture and bars are then left alone.
    HideUseButton();
    if (_configData == nullptr) {
        return;
    }
    WriteCardTexts(*this, LanguageOf(runtime()));
    if (Picture) {
        Picture->SetPicture(_configData->CardImgPath);
    }
    // The bars show what the offer's card showed, from the same figures.
    const auto fill = [this, &config](engine::Bar* bar, float TowerCardFigures::*value) {
        if (bar != nullptr) {
            // The figures are worked out anew for each bar, as maxValue may differ between them.
            bar->SetValue(CardFigures(*_configData, config, bar->maxValue()).*value);
        }
    };
    fill(Bar_ATK.get(), &TowerCardFigures::attackBar);
    fill(Bar_RNG.get(), &TowerCardFigures::rangeBar);
    fill(Bar_SPD.get(), &TowerCardFigures::speedBar);
}

}  // namespace skerry
