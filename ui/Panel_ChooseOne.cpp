/*
 * Rebuilds the row of offered cards on each Show: the old children go, then each card gets an
 * object from the tower or the event template, its content, and a click listener that reports its
 * place in the offer. The panel keeps no copy of the offer; the caller learns of the choice only
 * through onTake.
 */
#include "ui/Panel_ChooseOne.h"

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/widgets/Button.h"
#include "game/GameManager.h"
#include "ui/ChooseOneCards.h"
#include "ui/SoundManager.h"

namespace skerry {

void Panel_ChooseOne::Show(const std::vector<Card>& offer, const PrefabDatabase& prefabs,
                           std::function<void(int index)> onTake) {
    engine::GameObject* panel = Panel.get();
    if (panel == nullptr) {
        return;
    }
    for (engine::GameObject* card : panel->children()) {
        runtime().Destroy(*card);
    }
    for (std::size_t i = 0; i < offer.size(); ++i) {
        const Card& card = offer[i];
        engine::GameObject* object = runtime().Instantiate(
            card.isTower() ? prefabs.Btn_ChooseOneCard_Tower : prefabs.Btn_ChooseOneCard_Event,
            panel);
        if (object == nullptr) {
            // A card whose template gives no object is skipped, but the others keep their places:
            // if the second of three fails, the buttons still report 0 and 2.
            continue;
        }
        object->SetAsLastSibling();
        object->transform().localScale = glm::vec3(1.0f);
        if (card.isTower()) {
            if (card.tower == nullptr) {
                runtime().log().Error("Btn_ChooseOneCard_Tower: no tower row for type " +
                                      std::to_string(card.id));
            }
            const GameManager* match = GameManager::instance(runtime());
            auto* shown = object->GetComponentInChildren<Btn_ChooseOneCard_Tower>(true);
            if (shown != nullptr && match != nullptr && match->GameConfigDataManager) {
                shown->init(card.tower, *match->GameConfigDataManager);
            }
        } else if (auto* shown = object->GetComponentInChildren<Btn_ChooseOneCard_Event>(true)) {
            shown->init(card.event, card.num);
        }
        if (auto* button = object->GetComponentInChildren<engine::Button>(true)) {
            const int index = static_cast<int>(i);
            // The listener keeps its own copies of onTake and index, since the tap comes long
            // after Show has returned.
            button->onClick.AddListener([this, onTake, index] {
                PlayButtonClick(runtime());
                if (onTake) {
                    onTake(index);
                }
            });
        }
    }
}

}  // namespace skerry
