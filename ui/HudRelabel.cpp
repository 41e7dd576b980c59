/*
 * Rewrites the texts that code composed, once the language setting changes. Relabel asks each
 * owner to write itself again from current data, so no text is stored here. Cards are sought
 * through the whole scene, the other widgets only on or under this object, so the component has to
 * sit on the object that holds the Hud.
 */
#include "ui/HudRelabel.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/GameManager.h"
#include "ui/CardInfoPanel.h"
#include "ui/CardTexts.h"
#include "ui/ChooseOneCards.h"
#include "ui/Event_HandCard.h"
#include "ui/EventsRow.h"
#include "ui/Hud.h"
#include "ui/PaceControls.h"
#include "ui/Panel_GameOver.h"
#include "ui/Panel_TowerInfo.h"
#include "ui/Settings.h"
#include "ui/Tower_HandCard.h"
#include "ui/WaveForecast.h"

namespace skerry {

namespace {

// Card picks the WriteCardTexts overload. Hidden cards are rewritten too, so one shown later does
// not come up in the old language.
template <class Card>
void RewriteAll(const engine::Scene& scene, Language language) {
    for (engine::GameObject* root : scene.rootObjects()) {
        for (Card* card : root->GetComponentsInChildren<Card>(true)) {
            WriteCardTexts(*card, language);
        }
    }
}

}  // namespace

void HudRelabel::Awake() {
    listener_ = Settings::Of(runtime()).OnLanguageChanged.AddListener([this] { Relabel(); });
}

void HudRelabel::OnDestroy() {
    // 0 stands for not listening, as when Awake never ran.
    if (listener_ != 0) {
        Settings::Of(runtime()).OnLanguageChanged.RemoveListener(listener_);
        listener_ = 0;
    }
}

void HudRelabel::Relabel() {
    const Language language = Settings::Of(runtime()).language();
    if (auto* hud = GetComponent<Hud>()) {
        hud->WriteStatus();
    }
    const engine::Scene& scene = gameObject().scene();
    RewriteAll<Tower_HandCard>(scene, language);
    RewriteAll<Event_HandCard>(scene, language);
    RewriteAll<Btn_ChooseOneCard_Tower>(scene, language);
    RewriteAll<Btn_ChooseOneCard_Event>(scene, language);
    for (PaceControls* pace : gameObject().GetComponentsInChildren<PaceControls>(true)) {
        pace->Show();
    }
    for (WaveForecast* forecast : gameObject().GetComponentsInChildren<WaveForecast>(true)) {
        forecast->Relabel();
    }
    for (CardInfoPanel* panel : gameObject().GetComponentsInChildren<CardInfoPanel>(true)) {
        panel->Refresh();
    }
    for (EventsRow* row : gameObject().GetComponentsInChildren<EventsRow>(true)) {
        row->Refresh();
    }
    const GameManager* match = GameManager::instance(runtime());
    for (Panel_GameOver* over : gameObject().GetComponentsInChildren<Panel_GameOver>(true)) {
        // Only a game over panel that is on screen is refreshed, and it needs the match for its
        // data.
        if (match != nullptr && over->gameObject().activeInHierarchy()) {
            over->Refresh(*match);
        }
    }
    // With no match or no tower selected, the tower panels are left as they are.
    if (const TowerBase* tower = match != nullptr ? match->SelectedTower() : nullptr) {
        for (Panel_TowerInfo* info : gameObject().GetComponentsInChildren<Panel_TowerInfo>(true)) {
            info->refresh(*tower);
        }
    }
}

}  // namespace skerry
