/*
 * Fills the choose-one panel with a fresh set of cards that depends on the wave. refresh forgets
 * the previous offer, destroys its cards and then generates new ones one after another. The two id
 * lists tie those steps together: a generated card adds its id, and later draws of the same offer
 * avoid it. Cards are cloned from the prefab database under Panel and then given their row or
 * type.
 */
#include "cards/Panel_ChooseOne.h"

#include <algorithm>

#include "cards/ChooseOneCards.h"
#include "cards/EventManager.h"
#include "config/GameConfigDataManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/GameManager.h"
#include "towers/BuilderTowerManager.h"

namespace skerry {

namespace {

// The draw falls back over types 1 to this count, so it has to match the number of thresholds in a
// TowerCardOdds row.
constexpr int kTowerTypes = 8;

bool Contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void Panel_ChooseOne::refresh() {
    _existTowerCardIDList.clear();
    _existEventDataIDList.clear();
    if (engine::GameObject* panel = Panel.get()) {
        for (engine::GameObject* card : panel->children()) {
            runtime().Destroy(*card);
        }
    }
    // The old cards are gone by now, so without a GameManager the panel stays empty instead of
    // showing a stale offer.
    const GameManager* hub = GameManager::Require(*this, "no cards are offered");
    if (hub == nullptr) {
        return;
    }
    const int wave = hub->GetWave();
    if (wave == 1) {
        GenerateTowerCard();
    } else if (wave <= 3) {
        GenerateTowerCard();
        GenerateTowerCard();
    } else {
        // Drawn before the first tower card. The cards draw from the same generator, so moving
        // this line changes which number decides what.
        const float r = runtime().random().Range(0.0f, 1.0f);
        GenerateTowerCard();
        if (r <= 0.4f) {
            GenerateTowerCard();
        } else {
            GenerateEventCard();
        }
        GenerateEventCard();
    }
}

void Panel_ChooseOne::GenerateTowerCard() {
    const GameManager* hub = GameManager::Require(*this, "no tower card is offered");
    if (hub == nullptr || !hub->GameConfigDataManager || !Panel) {
        return;
    }
    const std::vector<float> odds =
        hub->GameConfigDataManager->GetTowerCardOddsByWave(hub->GetWave());
    const float r = runtime().random().Range(0.0f, 1.0f);
    int chosen = 0;
    // Takes the first type whose threshold reaches r and that is not offered yet. With thresholds
    // 0.5, 0.8 and 1, r = 0.6 gives type 2; if type 2 is already offered, the scan goes on and
    // gives type 3.
    for (std::size_t i = 0; i < odds.size(); ++i) {
        const int type = static_cast<int>(i) + 1;
        if (r <= odds[i] && !Contains(_existTowerCardIDList, type)) {
            chosen = type;
            break;
        }
    }
    for (int type = 1; chosen == 0 && type <= kTowerTypes; ++type) {
        if (!Contains(_existTowerCardIDList, type)) {
            chosen = type;
        }
    }
    // Reached when the eight types are all offered; type 1 is then repeated rather than leaving a
    // gap.
    if (chosen == 0) {
        chosen = 1;
    }
    engine::GameObject* object =
        runtime().Instantiate(hub->PrefabDatabase.Btn_ChooseOneCard_Tower, Panel.get());
    if (object == nullptr) {
        return;
    }
    object->SetAsLastSibling();
    object->transform().localScale = glm::vec3(1.0f);
    if (auto* card = object->GetComponentInChildren<Btn_ChooseOneCard_Tower>(true)) {
        card->init(chosen);
    }
    _existTowerCardIDList.push_back(chosen);
}

bool Panel_ChooseOne::Acceptable(const GameConfigDataEntity_Event& row) const {
    const GameManager* hub = GameManager::instance(runtime());
    if (hub == nullptr) {
        return false;
    }
    // A row tied to a tower type makes sense once such a tower stands, and without a
    // BuilderTowerManager that cannot be confirmed, so the row is refused. The listed ids are
    // refused here whatever has been built.
    if (row.NeedTower >= 1) {
        for (const int never : {7, 20, 22, 25, 29, 31}) {
            if (row.ID == never) {
                return false;
            }
        }
        if (!hub->BuilderTowerManager ||
            !hub->BuilderTowerManager->HasTowerTypeBuilt(row.NeedTower)) {
            return false;
        }
    } else {
        // These three are not offered again while their event is stored. Without an EventManager
        // this test is passed over.
        if ((row.ID == 37 || row.ID == 38 || row.ID == 39) && hub->EventManager &&
            hub->EventManager->GetEventData(row.ID)) {
            return false;
        }
        // Needs at least 2 points missing: with HPMax 20, a GetHP() of 18.5 refuses the row and 18
        // lets it through.
        if (row.ID == 41 && hub->HPMax - hub->GetHP() < 2.0f) {
            return false;
        }
    }
    return !Contains(_existEventDataIDList, row.ID);
}

void Panel_ChooseOne::GenerateEventCard() {
    const GameManager* hub = GameManager::Require(*this, "no event card is offered");
    if (hub == nullptr || !hub->GameConfigDataManager || !Panel) {
        return;
    }
    const std::vector<GameConfigDataEntity_Event>& rows =
        hub->GameConfigDataManager->GetEventConfigDataList();
    const GameConfigDataEntity_Event* accepted = nullptr;
    for (int attempt = 0; attempt < kMaxEventAttempts && accepted == nullptr; ++attempt) {
        const float r = runtime().random().Range(0.0f, 1.0f);
        for (const GameConfigDataEntity_Event& row : rows) {
            // The first row reaching r is the one drawn. If it is refused, the break leads to a
            // new draw instead of handing its chance to the next row. With Odds 0.1, 0.3 and 1, r
            // = 0.2 draws the second row, whose chance is 0.2.
            if (row.Odds >= r) {
                if (Acceptable(row)) {
                    accepted = &row;
                }
                break;
            }
        }
    }
    if (accepted == nullptr) {
        GenerateTowerCard();  // nothing fits now: the offer still holds a card to take
        return;
    }
    engine::GameObject* object =
        runtime().Instantiate(hub->PrefabDatabase.Btn_ChooseOneCard_Event, Panel.get());
    if (object == nullptr) {
        return;
    }
    object->SetAsLastSibling();
    object->transform().localScale = glm::vec3(1.0f);
    if (auto* card = object->GetComponentInChildren<Btn_ChooseOneCard_Event>(true)) {
        card->init(accepted);
    }
    _existEventDataIDList.push_back(accepted->ID);
}

}  // namespace skerry
