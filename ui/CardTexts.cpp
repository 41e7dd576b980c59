/*
 * Writes the words on the cards of the hand and of the choose-one offer, from each card's
 * configuration row. Every call builds the texts anew and keeps nothing, so calling again with
 * another language is enough to relabel a card. A card without a row keeps the words it has, and a
 * label that is not set is skipped.
 */
#include "ui/CardTexts.h"

#include "cards/EventCatalogue.h"
#include "ui/ChooseOneCards.h"
#include "ui/Event_HandCard.h"
#include "ui/Texts.h"
#include "ui/TowerCardFacts.h"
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
            // The value comes from the card and not from the row, so two cards of one event can
            // carry different numbers.
            card.Text_Intro->SetText(EventIntro(*row, card.EventNum(), language));
        }
    }
}

void WriteCardTexts(Btn_ChooseOneCard_Tower& card, Language language) {
    const GameConfigDataEntity_Tower* row = card.ConfigData();
    if (row == nullptr) {
        return;
    }
    const auto write = [](const engine::Ref<engine::TextLabel>& label, const std::string& text) {
        if (label) {
            label->SetText(text);
        }
    };
    write(card.Text_Name, TowerName(*row, language));
    write(card.Text_Info, TowerInfo(*row, language));
    write(card.Text_Strength, TowerStrength(row->ID, language));
    if (const GameConfigDataManager* config = card.Config()) {
        // Only the three texts are taken from these figures. The bars are filled in the card's
        // init, each against its own maximum, where this call passes 1.0f.
        const TowerCardFigures figures = CardFigures(*row, *config, 1.0f, language);
        write(card.Text_ATK, figures.attackText);
        write(card.Text_RNG, figures.rangeText);
        write(card.Text_SPD, figures.speedText);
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
