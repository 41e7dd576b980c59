#pragma once

#include <vector>

#include "config/GameConfigData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/TextLabel.h"

namespace skerry {

class HandCardBase;

// Turns the player's input into actions: the HUD buttons and the hand of cards.
class InputManager : public engine::Component {
public:
    engine::Ref<engine::Button> Btn_StartWave;
    engine::Ref<engine::Button> Btn_DrawCard;
    engine::Ref<engine::Button> Btn_Setting;
    engine::Ref<engine::TextLabel> Text_Coin_Btn_DrawCard;  // the price of the next draw
    engine::Ref<engine::GameObject> HandCard_Content;  // every card of the hand is a child of it
    engine::Ref<engine::GameObject> Panel_Handcard;
    engine::Ref<engine::GameObject> Panel_TowerInfo;

    // A new card goes first in the hand, so the newest card stands at the start of the strip.
    void AddTowerHandCard(int TowerTypeID);
    void AddTowerHandCard(int TowerTypeID, int num);
    void AddEventHandCard(const GameConfigDataEntity_Event* eventConfigData, float eventNum);
    // The cards of the hand, first child first.
    std::vector<HandCardBase*> HandCards() const;

    void showHandCardScrollView();
    // Redraws what shows the selected cell. Cells cannot be selected until the map exists.
    void RefreshSelectedNode() {}
    // Frames a target with the preview camera from above. The camera rig is not built yet.
    void CameraToTopPreview(engine::GameObject* target, float nodeCount) {
        (void)target;
        (void)nodeCount;
    }

protected:
    void Awake() override;
    void Start() override;

private:
    engine::GameObject* AddHandCard(const engine::TemplateRef& cardTemplate, const char* what);
};

}  // namespace skerry
