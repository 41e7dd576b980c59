#pragma once

#include <vector>

#include "config/GameConfigData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/VirtualCamera.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/TextLabel.h"

namespace skerry {

class Event_HandCard;
class HandCardBase;

// Turns the player's input into actions: the HUD buttons, the hand of cards and the camera rig.
class InputManager : public engine::Component {
public:
    static constexpr int kCameraActivePriority = 20;
    static constexpr int kCameraInactivePriority = 0;
    static constexpr const char* kStartWaveCall = "__OnClickBtn_StartWaveAfter__";
    static constexpr float kStartWaveDelaySeconds = 0.8f;

    engine::Ref<engine::Camera> MainCamera;       // the rendering camera
    engine::Ref<engine::VirtualCamera> Vcam_TOP;  // the top view the player pans
    engine::Ref<engine::VirtualCamera> Vcam_TOP_Preview_1;
    engine::Ref<engine::VirtualCamera> Vcam_TOP_Preview_2;  // takes turns with the first
    engine::Ref<engine::Camera> CameraRipple;               // optional, kept beside the active view

    engine::Ref<engine::Button> Btn_StartWave;
    engine::Ref<engine::Button> Btn_DrawCard;
    engine::Ref<engine::Button> Btn_Setting;
    engine::Ref<engine::TextLabel> Text_Coin_Btn_DrawCard;  // the price of the next draw
    engine::Ref<engine::GameObject> HandCard_Content;  // every card of the hand is a child of it
    engine::Ref<engine::GameObject> Panel_Handcard;
    engine::Ref<engine::GameObject> Panel_TowerInfo;

    // The start-wave button: the click sound and the wave announcement now, the wave itself
    // 0.8 s later (__OnClickBtn_StartWaveAfter__ starts the waiting enemies).
    void OnClickBtn_StartWave();
    // The draw button: pays the price and opens the offer, or says "Not enough coins.".
    void OnClickBtn_DrawCard();
    void __OnClickBtn_StartWaveAfter__();

    // A new card goes first in the hand, so the newest card stands at the start of the strip.
    void AddTowerHandCard(int TowerTypeID);
    void AddTowerHandCard(int TowerTypeID, int num);
    void AddEventHandCard(const GameConfigDataEntity_Event* eventConfigData, float eventNum);
    // The cards of the hand, first child first.
    std::vector<HandCardBase*> HandCards() const;
    // Destroys every selected card of the hand (the tower to build is not touched).
    void RemoveSelectedHandCard();
    // Applies a used event card by its id, then removes the selected card: tower bonuses at
    // once (1 to 31), stored events (32 to 34, 36 to 40, 43), coins (35), health (41) and more
    // health (42); an id outside 1 to 43 only leaves the hand.
    void UseEventrHandCard(Event_HandCard& card);

    void showHandCardScrollView();
    // Redraws what shows the selected cell. Cells cannot be selected until the map exists.
    void RefreshSelectedNode() {}
    // Drops the selection and returns to the top view. Cells cannot be selected yet, so only the
    // camera and the hand are reset.
    void clearSelectedNodeMark();

    // Makes the top view active; both preview cameras drop to priority 0 and lose their targets.
    void CameraToTop();
    // Frames `target` from above with the preview camera that is not active, starting from the
    // top view's position; `nodeCount` is the range to frame (0: a single cell).
    void CameraToTopPreview(engine::GameObject* target, float nodeCount);
    // The preview field of view for a range: 20 for 0, else
    // max((nodeCount + 2) * (6 - 0.15 * nodeCount), 2.25).
    static float PreviewFieldOfView(float nodeCount);
    // The view the secondary camera keeps beside: the top view if active, else the first preview
    // camera if active, else the second.
    engine::VirtualCamera* ActiveView() const;

protected:
    void Awake() override;
    void Start() override;
    void FixedUpdate() override;

private:
    // The TopFacePos of the selected cell; none until cells can be selected.
    engine::GameObject* SelectedNodeTopFacePos() const { return nullptr; }
    engine::GameObject* AddHandCard(const engine::TemplateRef& cardTemplate, const char* what);
};

}  // namespace skerry
