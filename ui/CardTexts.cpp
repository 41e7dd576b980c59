#include "ui/CardTexts.h"

#include "cards/EventCatalogue.h"
#include "ui/ChooseOneCards.h"
#include "ui/Event_HandCard.h"
#include "ui/Texts.h"
#include "ui/Tower_HandCard.h"

namespace skerry {

void WriteCardTexts(Tower_HandCard& card, Language language) {
    if (card.ConfigData() != nullptr && card.Text_Name) {
        card.Text_Name->SetText(TowerName(*card.ConfigData(), language));
    }
}

void WriteCardTexts(Event_HandCard& card, Language language) {
    if (const GameConfigDataEntity_Event* row = card.ConfigData()) {
        if (card.Text_Name) {
            card.Text_Name->SetText(EventName(*row, language));
        }
        if (card.Text_Intro) {
            card.Text_Intro->SetText(EventIntro(*row, card.EventNum(), language));
        }
    }
}

void WriteCardTexts(Btn_ChooseOneCard_Tower& card, Language language) {
    if (const GameConfigDataEntity_Tower* row = card.ConfigData()) {
        if (card.Text_Name) {
            card.Text_Name->SetText(TowerName(*row, language));
        }
        if (card.Text_SPD) {
            card.Text_SPD->SetText(Text(ShotRateText(row->ShotRate), language));
        }
    }
}

void WriteCardTexts(Btn_ChooseOneCard_Event& card, Language language) {
    if (const GameConfigDataEntity_Event* row = card.ConfigData()) {
        if (card.Text_Name) {
            card.Text_Name->SetText(EventName(*row, language));
        }
        if (card.Text_Intro) {
            card.Text_Intro->SetText(EventIntro(*row, card.Num(), language));
        }
    }
}

}  // namespace skerry
