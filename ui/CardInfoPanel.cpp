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
    const GameConfigDataEntity_Tower* row = tower != nullptr ? tower->ConfigData()
                                            : card != nullptr && card->isTower() ? card->tower
                                                                                 : nullptr;
    if (row != nullptr) {
        const Language language = LanguageOf(runtime());
        if (Text_Name) {
            Text_Name->SetText(TowerName(*row, language));
        }
        if (Text_Info) {
            Text_Info->SetText(TowerInfo(*row, language));
        }
        if (Text_Strength) {
            Text_Strength->SetText(TowerStrength(row->ID, language));
        }
    }
    if (engine::GameObject* panel = Panel.get(); panel && panel->activeSelf() != (row != nullptr)) {
        panel->SetActive(row != nullptr);
    }
}

}  // namespace skerry
