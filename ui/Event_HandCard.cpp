/*
 * Binds a hand card to its event; row and value are stored first because WriteCardTexts reads them
 * from the card.
 */
#include "ui/Event_HandCard.h"

#include "ui/CardTexts.h"
#include "ui/Texts.h"

namespace skerry {

void Event_HandCard::init(const GameConfigDataEntity_Event* eventConfigData, float eventNum) {
    _eventNum = eventNum;
    _configData = eventConfigData;
    WriteCardTexts(*this, LanguageOf(runtime()));
    if (Picture) {
        Picture->gameObject().SetActive(false);
    }
    HideUseButton();
}

}  // namespace skerry
