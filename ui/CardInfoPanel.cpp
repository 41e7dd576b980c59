/*
 * Fills one text box with what is selected, a built tower, a tower card or an event card, and
 * hides it when there is nothing to tell. The match's events serve only as triggers: Refresh reads
 * the selection afresh each time, so the order in which they come does not matter.
 */
#include "ui/CardInfoPanel.h"

#include "game/GameManager.h"
#include "towers/TowerBase.h"
#include "ui/Texts.h"
#include "ui/TowerCardFacts.h"

namespace skerry {

void CardInfoPanel::Start() {
    _match = GameManager::instance(runtime());
    if (GameManager* match = _match.get()) {
        // The selected card and the selected cell both tell the hand.
        _listener = match->OnHandChanged.AddListener([this] { Refresh(); });
        _selectionListener = match->OnSelectionChanged.AddListener([this] { Refresh(); });
    }
    Refresh();
}

void CardInfoPanel::OnDestroy() {
    if (GameManager* match = _match.get()) {
        match->OnHandChanged.RemoveListener(_listener);
        match->OnSelectionChanged.RemoveListener(_selectionListener);
    }
}

void CardInfoPanel::Refresh() {
    const GameManager* match = _match.get();
    const Card* card = match != nullptr ? match->state().SelectedCard() : nullptr;
    const TowerBase* tower = match != nullptr ? match->SelectedTower() : nullptr;
    // A selected tower wins over a raised card. If that tower has no row, the result is null and
    // not the card's row, and since the event below needs no tower selected, the panel then hides.
    const GameConfigDataEntity_Tower* row = tower != nullptr ? tower->ConfigData()
                                            : card != nullptr && card->isTower() ? card->tower
                                                                                 : nullptr;
    // A raised event card while no tower is selected: its whole text, which its card may cut.
    const GameConfigDataEntity_Event* event =
        tower == nullptr && card != nullptr && card->isEvent() ? card->event : nullptr;
    const auto write = [](const engine::Ref<engine::TextLabel>& label, const std::string& text) {
        if (label) {
            label->SetText(text);
        }
    };
    const Language language = LanguageOf(runtime());
    if (row != nullptr) {
        write(Text_Name, TowerName(*row, language));
        write(Text_Info, TowerInfo(*row, language));
        write(Text_Strength, TowerStrength(row->ID, language));
    } else if (event != nullptr) {
        write(Text_Name, EventName(*event, language));
        write(Text_Info, EventIntro(*event, card->num, language));
        // Events have no strength text, so the label is emptied; otherwise the last tower's
        // strength would stay under the event.
        write(Text_Strength, "");
    }
    // With neither a row nor an event the labels keep their old words, which hiding the panel
    // covers.
    const bool shown = row != nullptr || event != nullptr;
    if (engine::GameObject* panel = Panel.get(); panel && panel->activeSelf() != shown) {
        panel->SetActive(shown);
    }
}

}  // namespace skerry
