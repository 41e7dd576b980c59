#pragma once

#include <vector>

#include "config/GameConfigData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Template.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/LineRenderer.h"
#include "engine/gfx/VirtualCamera.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/TextLabel.h"

namespace skerry {

class Event_HandCard;
class HandCardBase;
class Node;

// Turns the player's input into actions: the HUD buttons, the hand of cards and the camera rig.
class InputManager : public engine::Component {
public:
    static constexpr int kCameraActivePriority = 20;
    static constexpr int kCameraInactivePriority = 0;
    static constexpr const char* kStartWaveCall = "__OnClickBtn_StartWaveAfter__";
    static constexpr float kStartWaveDelaySeconds = 0.8f;
    // A press on a widget counts as a press on the interface unless the widget's name starts
    // with this: such widgets let the press through to the scene.
    static constexpr const char* kPassThroughPrefix = "PassThrough_";

    engine::Ref<engine::Camera> MainCamera;       // the rendering camera
    engine::Ref<engine::VirtualCamera> Vcam_TOP;  // the top view the player pans
    engine::Ref<engine::VirtualCamera> Vcam_TOP_Preview_1;
    engine::Ref<engine::VirtualCamera> Vcam_TOP_Preview_2;  // takes turns with the first
    engine::Ref<engine::Camera> CameraRipple;               // optional, kept beside the active view

    engine::Ref<engine::GameObject>
        Node_Selected;  // the marker on the selected cell; may be absent
    engine::Ref<engine::LineRenderer> RangeCircle;  // the range circle; may be absent
    engine::Ref<engine::Button> Btn_Destory;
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
    // The selected cell, or none; setting it keeps the one before as the last selected.
    Node* currectSlectedNode() const { return _currectSlectedNode.get(); }
    void SetCurrectSlectedNode(Node* node);
    Node* LastSelectedNode() const { return _lastSlectedNode.get(); }
    // Redraws what shows the selected cell: the marker, the range circle (dotted for the tower
    // to build, solid for a built tower), the hand or the tower information, and the framing.
    void RefreshSelectedNode();
    // Drops the selection and its display and returns to the top view.
    void clearSelectedNodeMark();
    void hideAllSelecedDisplayObject();
    void showTowerInfoPanel(Node& node);
    // A tap that hit `node` (or none): a ground cell becomes the selection; any other cell, or
    // the selected cell tapped again, clears it.
    void TapNode(Node* node);
    // A card's toggle turned on or off.
    void OnVelueChangedWithHandCard(bool value, HandCardBase& card);
    // Builds the tower to build on the selected cell; the card leaves the hand on success.
    void UseTowerHandCard();
    // The selected card of the hand, if any.
    HandCardBase* SelectedHandCard() const;
    void OnClickBtn_Destory();
    void onClickBtn_Setting();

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
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::GameObject* SelectedNodeTopFacePos() const;
    engine::GameObject* AddHandCard(const engine::TemplateRef& cardTemplate, const char* what);
    void JoinHand(HandCardBase& card);
    void DrawCircle(float radius, bool dotted, const glm::vec3& at);
    // The pan is measured as the top view sees the map: from its position, along its rays.
    glm::vec3 PanOrigin(const engine::Camera& camera) const;
    glm::vec3 GrabbedPlanePoint(const engine::Camera& camera, const glm::vec2& screen,
                                float level) const;
    void HandlePointer();
    void FrameAboveTheHud();

    engine::Ref<Node> _lastSlectedNode;
    engine::Ref<Node> _currectSlectedNode;
    glm::vec3 _mouseMoveBegin{0.0f};
    // Where the pan was measured from and where the top view stood when the press went down.
    glm::vec3 _pressCameraPosition{0.0f};
    glm::vec3 _pressTopPosition{0.0f};
    float _camHitDistance = 300.0f;
    bool isMousePressed = false;
    bool isMovedMouse = false;
    bool isMosuePressStartUI = false;
};

}  // namespace skerry
