#include "input/InputManager.h"

#include <algorithm>

#include <cmath>
#include "cards/EventManager.h"
#include "cards/Event_HandCard.h"
#include "cards/HandCardBase.h"
#include "cards/Tower_HandCard.h"
#include "enemies/EnemyManager.h"
#include "engine/core/Format.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Physics.h"
#include "engine/platform/PointerInput.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Toggle.h"
#include "engine/widgets/ToggleGroup.h"
#include "game/GameManager.h"
#include "input/VexUtil.h"
#include "towers/BuilderTowerManager.h"
#include "towers/TowerBase.h"
#include "ui/Panel_EnemyComing.h"
#include "ui/Panel_Settings.h"
#include "ui/Panel_Tips.h"
#include "ui/Panel_TowerInfo.h"
#include "ui/SoundManager.h"
#include "world/Island.h"
#include "world/IslandManager.h"
#include "world/Node.h"

namespace skerry {

void InputManager::Awake() {
    if (Btn_StartWave) {
        Btn_StartWave->onClick.AddListener([this] { OnClickBtn_StartWave(); });
    }
    if (Btn_DrawCard) {
        Btn_DrawCard->onClick.AddListener([this] { OnClickBtn_DrawCard(); });
    }
    if (Btn_Destory) {
        Btn_Destory->onClick.AddListener([this] { OnClickBtn_Destory(); });
    }
    if (Btn_Setting) {
        Btn_Setting->onClick.AddListener([this] { onClickBtn_Setting(); });
    }
    if (Node_Selected) {
        Node_Selected->SetActive(false);
    }
    if (RangeCircle) {
        RangeCircle->gameObject().SetActive(false);
    }
    showHandCardScrollView();
    // The scene may hold placeholder cards; a match starts with an empty hand.
    if (engine::GameObject* content = HandCard_Content.get()) {
        for (engine::GameObject* card : content->children()) {
            runtime().Destroy(*card);
        }
    }
}

void InputManager::Start() {
    if (Text_Coin_Btn_DrawCard) {
        if (const GameManager* hub = GameManager::Require(*this, "the card price is not shown")) {
            // Not "-" + std::to_string(…), which g++ 12 warns about (-Wrestrict) when optimizing.
            std::string price = "-";
            price += std::to_string(hub->GetDrawCardNeedCoin());
            Text_Coin_Btn_DrawCard->SetText(price);
        }
    }
}

void InputManager::OnClickBtn_StartWave() {
    // A second press while the start is pending (a double tap) or the wave is under way would
    // send the wave twice: it is ignored.
    const GameManager* waving = GameManager::instance(runtime());
    if (IsInvoking(kStartWaveCall) ||
        (waving != nullptr && waving->GetGameState() == GameState::ENEMY_MOVING)) {
        return;
    }
    PlayButtonClick(runtime());
    if (const GameManager* hub = GameManager::Require(*this, "the wave does not start")) {
        if (Panel_EnemyComing* coming = hub->Panel_EnemyComing.get()) {
            coming->gameObject().SetActive(true);
            coming->Refresh(kStartWaveDelaySeconds);
        }
    }
    Invoke(kStartWaveCall, kStartWaveDelaySeconds, [this] { __OnClickBtn_StartWaveAfter__(); });
}

void InputManager::OnClickBtn_DrawCard() {
    PlayButtonClick(runtime());
    GameManager* hub = GameManager::Require(*this, "no card is drawn");
    if (hub == nullptr) {
        return;
    }
    const int price = hub->GetDrawCardNeedCoin();
    if (hub->GetCoin() < price) {
        if (hub->Panel_Tips) {
            hub->Panel_Tips->AddTip("Not enough coins.", 3.0f);
        }
    } else {
        hub->SetCoin(hub->GetCoin() - price);
        hub->OnOnceDrawCardSuccess();
    }
    if (Text_Coin_Btn_DrawCard) {
        std::string label = "-";
        label += std::to_string(hub->GetDrawCardNeedCoin());
        Text_Coin_Btn_DrawCard->SetText(label);
    }
}

void InputManager::__OnClickBtn_StartWaveAfter__() {
    GameManager* hub = GameManager::Require(*this, "the wave does not start");
    if (hub != nullptr && hub->EnemyManager) {
        hub->EnemyManager->AllWaitEnemyStart();
    }
}

void InputManager::LateUpdate() {
    engine::Camera* ripple = CameraRipple.get();
    const engine::VirtualCamera* view = ActiveView();
    if (ripple == nullptr || view == nullptr) {
        return;
    }
    constexpr float kRippleOffset = 25.0f;
    const glm::vec3 viewPosition = view->transform().position();
    engine::Transform& transform = ripple->transform();
    const glm::vec3 own = transform.position();
    transform.SetPosition(
        glm::vec3(viewPosition.x + kRippleOffset, own.y, viewPosition.z + kRippleOffset));
}

engine::VirtualCamera* InputManager::ActiveView() const {
    if (Vcam_TOP && Vcam_TOP->Priority > 0) {
        return Vcam_TOP.get();
    }
    if (Vcam_TOP_Preview_1 && Vcam_TOP_Preview_1->Priority > 0) {
        return Vcam_TOP_Preview_1.get();
    }
    return Vcam_TOP_Preview_2.get();
}

void InputManager::clearSelectedNodeMark() {
    CameraToTop();
    showHandCardScrollView();
    hideAllSelecedDisplayObject();
    SetCurrectSlectedNode(nullptr);
}

void InputManager::SetCurrectSlectedNode(Node* node) {
    _lastSlectedNode = _currectSlectedNode;
    _currectSlectedNode = node;
}

engine::GameObject* InputManager::SelectedNodeTopFacePos() const {
    const Node* node = _currectSlectedNode.get();
    return node != nullptr ? node->TopFacePos.get() : nullptr;
}

HandCardBase* InputManager::SelectedHandCard() const {
    for (HandCardBase* card : HandCards()) {
        if (card->GetSelected()) {
            return card;
        }
    }
    return nullptr;
}

void InputManager::hideAllSelecedDisplayObject() {
    if (Node_Selected) {
        Node_Selected->SetActive(false);
    }
    if (RangeCircle) {
        RangeCircle->gameObject().SetActive(false);
    }
    if (auto* tower = dynamic_cast<Tower_HandCard*>(SelectedHandCard()); tower && tower->Btn_Use) {
        tower->Btn_Use->gameObject().SetActive(false);
    }
}

void InputManager::showTowerInfoPanel(Node& node) {
    if (Panel_Handcard) {
        Panel_Handcard->SetActive(false);
    }
    if (Panel_TowerInfo) {
        Panel_TowerInfo->SetActive(true);
        auto* info = Panel_TowerInfo->GetComponent<skerry::Panel_TowerInfo>();
        if (info != nullptr && node.GetTower() != nullptr) {
            info->refresh(*node.GetTower());
        }
    }
}

void InputManager::DrawCircle(float radius, bool dotted, const glm::vec3& at) {
    engine::LineRenderer* circle = RangeCircle.get();
    if (circle == nullptr) {
        return;
    }
    constexpr int kLineCount = 50;
    circle->gameObject().SetActive(true);
    circle->useWorldSpace = false;
    circle->points.clear();
    for (int i = 0; i <= kLineCount; ++i) {
        const float a = glm::radians(360.0f * static_cast<float>(i) / kLineCount);
        circle->points.push_back(glm::vec3(std::sin(a), 0.0f, std::cos(a)) * radius);
    }
    // Dotted for the tower to build, solid for a built tower: a paler, thinner line.
    circle->startColor = circle->endColor =
        dotted ? glm::vec4(1.0f, 1.0f, 1.0f, 0.55f) : glm::vec4(1.0f, 0.9f, 0.4f, 0.9f);
    circle->startWidth = circle->endWidth = dotted ? 0.05f : 0.08f;
    engine::Transform& t = circle->transform();
    t.SetPosition(glm::vec3(at.x, t.position().y, at.z));
}

void InputManager::RefreshSelectedNode() {
    hideAllSelecedDisplayObject();
    Node* node = _currectSlectedNode.get();
    if (node == nullptr) {
        clearSelectedNodeMark();
        return;
    }
    engine::GameObject* top = node->TopFacePos.get();
    const glm::vec3 at =
        top != nullptr ? top->transform().position() : node->transform().position();
    if (Node_Selected) {
        Node_Selected->SetActive(true);
        Node_Selected->transform().SetPosition(at);
    }
    const GameManager* hub = GameManager::instance(runtime());
    const float height = node->data != nullptr ? static_cast<float>(node->data->Height) : 0.0f;
    if (TowerBase* tower = node->GetTower()) {
        DrawCircle(tower->Radius(), false, at);
        showTowerInfoPanel(*node);
        CameraToTopPreview(top, tower->Radius());
        return;
    }
    showHandCardScrollView();
    const GameConfigDataEntity_Tower* toBuild =
        hub != nullptr && hub->BuilderTowerManager ? hub->BuilderTowerManager->CurrBuildInfo_Tower()
                                                   : nullptr;
    if (toBuild == nullptr) {
        CameraToTopPreview(top, 0.0f);
        return;
    }
    if (auto* card = dynamic_cast<Tower_HandCard*>(SelectedHandCard()); card && card->Btn_Use) {
        card->Btn_Use->gameObject().SetActive(true);
    }
    DrawCircle(toBuild->Radius + height, true, at);
    CameraToTopPreview(top, toBuild->Radius + height);
}

void InputManager::TapNode(Node* node) {
    if (node != nullptr && (node->data == nullptr || node->data->WalkAble != NodeData::kGround)) {
        node = nullptr;
    }
    SetCurrectSlectedNode(node);
    if (node == nullptr || node == _lastSlectedNode.get()) {
        clearSelectedNodeMark();
    } else {
        RefreshSelectedNode();
    }
    if (_currectSlectedNode) {
        PlayButtonClick(runtime());
    }
}

void InputManager::OnVelueChangedWithHandCard(bool value, HandCardBase& card) {
    PlayButtonClick(runtime());
    card.SetSelected(value);
    if (auto* event = dynamic_cast<Event_HandCard*>(&card)) {
        runtime().log().Info(engine::FormatNumber(static_cast<float>(runtime().time().time())) +
                             ":" + (event->ConfigData() ? event->ConfigData()->NameEN : "") + "," +
                             (value ? "True" : "False"));
        return;
    }
    GameManager* hub = GameManager::instance(runtime());
    BuilderTowerManager* builder = hub != nullptr ? hub->BuilderTowerManager.get() : nullptr;
    // The first toggle of the group that is on; a card coming on already counts as on when
    // the card it replaces is reported going off.
    HandCardBase* first = nullptr;
    if (const engine::GameObject* content = HandCard_Content.get()) {
        if (const auto* group = content->GetComponent<engine::ToggleGroup>()) {
            for (engine::Toggle* toggle : group->toggles()) {
                if (toggle->isOn()) {
                    first = toggle->GetComponent<HandCardBase>();
                    break;
                }
            }
        }
    }
    if (builder != nullptr) {
        if (first != nullptr) {
            if (auto* tower = dynamic_cast<Tower_HandCard*>(first)) {
                builder->SetCurrBuildInfo_Tower(tower->ConfigData());
            }
        } else {
            builder->SetCurrBuildInfo_Tower(nullptr);
        }
    }
    if (value || first == nullptr) {
        RefreshSelectedNode();
    }
}

void InputManager::UseTowerHandCard() {
    GameManager* hub = GameManager::Require(*this, "no tower is built");
    BuilderTowerManager* builder = hub != nullptr ? hub->BuilderTowerManager.get() : nullptr;
    Node* node = _currectSlectedNode.get();
    if (builder != nullptr && builder->CurrBuildInfo_Tower() != nullptr && node != nullptr &&
        node->data != nullptr) {
        Island* island = node->data->OnIsland.get();
        if (island != nullptr &&
            builder->BuildTower(*island, node->data->RowIndex, node->data->ColIndex,
                                builder->CurrBuildInfo_Tower())) {
            RemoveSelectedHandCard();
        }
    }
    clearSelectedNodeMark();
}

void InputManager::OnClickBtn_Destory() {
    PlayButtonClick(runtime());
    GameManager* hub = GameManager::Require(*this, "nothing is removed");
    Node* node = _currectSlectedNode.get();
    if (hub != nullptr && node != nullptr && hub->BuilderTowerManager) {
        if (TowerBase* tower = node->GetTower(); tower != nullptr && tower->ConfigData()) {
            AddTowerHandCard(tower->ConfigData()->ID);
        }
        hub->BuilderTowerManager->DestoryTower(node);
    }
    clearSelectedNodeMark();
    SetCurrectSlectedNode(_lastSlectedNode.get());
    RefreshSelectedNode();
}

void InputManager::onClickBtn_Setting() {
    PlayButtonClick(runtime());
    if (GameManager* hub = GameManager::Require(*this, "the settings are not shown")) {
        if (hub->Panel_Settings) {
            hub->Panel_Settings->gameObject().SetActive(true);
        }
    }
}

void InputManager::Update() {
    FrameAboveTheHud();
    HandlePointer();
}

void InputManager::FrameAboveTheHud() {
    // The hand and the tower information share the strip along the bottom; what the camera
    // frames goes in the area above it. Until the HUD has been laid out, the whole screen.
    engine::Camera* camera = MainCamera.get();
    if (camera == nullptr) {
        return;
    }
    for (const engine::Ref<engine::GameObject>& panel : {Panel_Handcard, Panel_TowerInfo}) {
        const engine::GameObject* shown = panel.get();
        if (shown == nullptr || !shown->activeInHierarchy() || shown->parent() == nullptr) {
            continue;
        }
        const auto* rect = shown->GetComponent<engine::RectTransform>();
        const auto* screen = shown->parent()->GetComponent<engine::RectTransform>();
        if (rect == nullptr || screen == nullptr || screen->screenRect().height <= 0.0f) {
            continue;
        }
        const engine::Rect whole = screen->screenRect();
        const float stripTop = (rect->screenRect().y - whole.y) / whole.height;
        if (stripTop > 0.3f && stripTop <= 1.0f) {
            camera->framedArea.w = stripTop;
        }
        return;
    }
}

glm::vec3 InputManager::PanOrigin(const engine::Camera& camera) const {
    return Vcam_TOP ? Vcam_TOP->transform().position() : camera.transform().position();
}

glm::vec3 InputManager::GrabbedPlanePoint(const engine::Camera& camera, const glm::vec2& screen,
                                          float level) const {
    // Where the pointer's ray, as the top view casts it, meets the level of the point first
    // grabbed: that point stays exactly under the pointer, where a point at a fixed distance
    // from the camera would slide under an oblique view. A ray that never reaches the level
    // keeps the distance.
    const engine::Ray ray =
        Vcam_TOP ? camera.ScreenPointToRay(screen, Vcam_TOP->transform().position(),
                                           Vcam_TOP->transform().rotation(), Vcam_TOP->fieldOfView)
                 : camera.ScreenPointToRay(screen);
    if (std::abs(ray.direction.y) > 1e-4f) {
        const float t = (level - ray.origin.y) / ray.direction.y;
        if (t > 0.0f) {
            return ray.origin + ray.direction * t;
        }
    }
    return ray.origin + ray.direction * _camHitDistance;
}

void InputManager::HandlePointer() {
    const engine::PointerInput* pointer = runtime().Find<engine::PointerInput>();
    engine::Camera* camera = MainCamera.get();
    if (pointer == nullptr || camera == nullptr) {
        return;
    }
    if (pointer->primaryHeld()) {
        if (!isMousePressed) {
            isMousePressed = true;
            // A finger if one is down, else the mouse.
            isMosuePressStartUI =
                pointer->touchCount() > 0
                    ? VexUtil::IsRaycastUI(runtime(), pointer->touch(0), kPassThroughPrefix)
                    : VexUtil::IsMouseRaycastUI(runtime(), kPassThroughPrefix);
            if (!isMosuePressStartUI) {
                engine::RaycastHit hit;
                const bool grabbedSomething = engine::Physics::Raycast(
                    runtime(), camera->ScreenPointToRay(pointer->primaryPosition()),
                    engine::Physics::kUnlimited, hit);
                if (grabbedSomething) {
                    _camHitDistance = glm::length(hit.point - transform().position() -
                                                  camera->transform().position());
                }
                // On the level of what the finger went down on, the point under it as the top
                // view shows it.
                const float level =
                    grabbedSomething
                        ? hit.point.y
                        : camera->ScreenToWorldPoint(pointer->primaryPosition(), _camHitDistance).y;
                _mouseMoveBegin = GrabbedPlanePoint(*camera, pointer->primaryPosition(), level);
                _pressCameraPosition = PanOrigin(*camera);
                if (Vcam_TOP) {
                    _pressTopPosition = Vcam_TOP->transform().localPosition;
                }
            }
        }
        if (!isMosuePressStartUI) {
            // How far the pointer has moved over the map, as the top view shows it: the main
            // camera only follows that view with a blend (from a preview, or still settling),
            // and measured from where it has got to, its lag would add to the pan frame after
            // frame and run the map away from the finger. The top view is put where the point
            // first grabbed lies under the pointer.
            const glm::vec3 p =
                GrabbedPlanePoint(*camera, pointer->primaryPosition(), _mouseMoveBegin.y);
            const glm::vec3 d = (p - PanOrigin(*camera)) - (_mouseMoveBegin - _pressCameraPosition);
            if (Vcam_TOP && Vcam_TOP->Priority != kCameraInactivePriority) {
                engine::Transform& top = Vcam_TOP->transform();
                top.localPosition = glm::vec3(_pressTopPosition.x - d.x, top.localPosition.y,
                                              _pressTopPosition.z - d.z);
            }
            if (!isMovedMouse && glm::length(d) > 0.1f) {
                CameraToTop();
                clearSelectedNodeMark();
                isMovedMouse = true;
            }
        }
        return;
    }
    if (!pointer->primaryReleasedThisFrame() && !isMousePressed) {
        return;
    }
    if (!isMousePressed) {
        // Pressed and released inside this one frame (a quick tap at a low frame rate): the
        // press was never seen held, so where it went down decides now whether it was the
        // interface's. Without this a quick tap on a button also tapped the world under it.
        isMosuePressStartUI =
            VexUtil::Raycast(runtime(), pointer->primaryPressPosition(), kPassThroughPrefix);
    }
    if (isMosuePressStartUI) {
        isMosuePressStartUI = false;
    } else if (!isMovedMouse) {
        engine::RaycastHit hit;
        Node* node = nullptr;
        if (engine::Physics::Raycast(runtime(),
                                     camera->ScreenPointToRay(pointer->primaryPosition()),
                                     engine::Physics::kUnlimited, hit) &&
            hit.gameObject && hit.gameObject->tag() == Node::kTag) {
            node = hit.gameObject->GetComponent<Node>();
        }
        TapNode(node);
    }
    isMousePressed = false;
    isMovedMouse = false;
}

void InputManager::OnDestroy() {
    CancelInvoke();
}

void InputManager::CameraToTop() {
    if (Vcam_TOP) {
        Vcam_TOP->Priority = kCameraActivePriority;
    }
    for (engine::VirtualCamera* preview : {Vcam_TOP_Preview_1.get(), Vcam_TOP_Preview_2.get()}) {
        if (preview != nullptr) {
            preview->Priority = kCameraInactivePriority;
            preview->Follow = nullptr;
            preview->LookAt = nullptr;
        }
    }
}

float InputManager::PreviewFieldOfView(float nodeCount) {
    if (nodeCount == 0.0f) {
        return 20.0f;
    }
    return std::max((nodeCount + 2.0f) * (6.0f - 0.15f * nodeCount), 2.25f);
}

void InputManager::CameraToTopPreview(engine::GameObject* target, float nodeCount) {
    // Framing another target drops the selection.
    if (engine::GameObject* selected = SelectedNodeTopFacePos();
        selected != nullptr && selected != target) {
        clearSelectedNodeMark();
    }
    if (Vcam_TOP) {
        Vcam_TOP->Priority = kCameraInactivePriority;
    }
    const bool firstIsActive =
        Vcam_TOP_Preview_1 && Vcam_TOP_Preview_1->Priority != kCameraInactivePriority;
    engine::VirtualCamera* chosen =
        firstIsActive ? Vcam_TOP_Preview_2.get() : Vcam_TOP_Preview_1.get();
    engine::VirtualCamera* other =
        firstIsActive ? Vcam_TOP_Preview_1.get() : Vcam_TOP_Preview_2.get();
    if (chosen == nullptr) {
        runtime().log().Error("InputManager: no preview camera to frame a target with");
        return;
    }
    chosen->Priority = kCameraActivePriority;
    chosen->Follow = target;
    chosen->LookAt = target;
    if (Vcam_TOP) {
        chosen->transform().SetPosition(Vcam_TOP->transform().position());
    }
    chosen->fieldOfView = PreviewFieldOfView(nodeCount);
    if (other != nullptr) {
        other->Priority = kCameraInactivePriority;
    }
}

void InputManager::showHandCardScrollView() {
    if (Panel_Handcard) {
        Panel_Handcard->SetActive(true);
    }
    if (Panel_TowerInfo) {
        Panel_TowerInfo->SetActive(false);
    }
}

void InputManager::RemoveSelectedHandCard() {
    std::vector<engine::GameObject*> selected;
    for (HandCardBase* card : HandCards()) {
        const auto* toggle = card->GetComponent<engine::Toggle>();
        if (toggle != nullptr ? toggle->isOn() : card->GetSelected()) {
            selected.push_back(&card->gameObject());
        }
    }
    for (engine::GameObject* card : selected) {
        runtime().Destroy(*card);
    }
}

void InputManager::UseEventrHandCard(Event_HandCard& card) {
    GameManager* hub = GameManager::Require(*this, "the event card does nothing");
    const GameConfigDataEntity_Event* row = card.ConfigData();
    if (hub != nullptr && row != nullptr && row->ID >= 1) {
        const int id = row->ID;
        const float v = card.EventNum();
        const int tower = row->NeedTower;
        BuilderTowerManager* builder = hub->BuilderTowerManager.get();
        EventManager* events = hub->EventManager.get();
        if (id <= 31 && builder != nullptr) {
            if (id <= 8) {
                builder->AddDamageForBuilt(tower, v);
            } else if (id == 9) {
                builder->AddDamageForAllBuilt(v);
            } else if (id <= 17) {
                builder->AddRadiusForBuilt(tower, v);
            } else if (id == 18) {
                builder->AddRadiusForAllBuilt(v);
            } else if (id <= 26) {
                builder->AddShotRateForBuilt(tower, v);
            } else if (id == 27) {
                builder->AddShotRateForAllBuilt(v);
            } else if (id <= 30) {
                builder->AddBulletRadiusForBuilt(tower, v);
            } else {
                builder->AddSlowSpeedPercentForBuilt(tower, v);
            }
        } else if (events != nullptr &&
                   (id == 32 || id == 33 || id == 37 || id == 38 || id == 39)) {
            events->SetEventData(id);
        } else if (events != nullptr && (id == 34 || id == 36 || id == 43)) {
            events->SetEventData(id, v);
        } else if (id == 35) {
            hub->SetCoin(hub->GetCoin() + static_cast<int>(v));
        } else if (id == 40 && events != nullptr) {
            events->SetEventData(id, v);
            if (hub->IslandManager) {
                hub->IslandManager->UpdateAllIslandOutletDataList();
            }
        } else if (id == 41) {
            hub->SetHP(hub->GetHP() + v);
        } else if (id == 42) {
            hub->AddHPMax(v);
        }
    }
    RemoveSelectedHandCard();
}

engine::GameObject* InputManager::AddHandCard(const engine::TemplateRef& cardTemplate,
                                              const char* what) {
    engine::GameObject* content = HandCard_Content.get();
    if (content == nullptr || !cardTemplate) {
        runtime().log().Error(std::string("InputManager: cannot add a ") + what +
                              " card: the hand or the card template is missing");
        return nullptr;
    }
    engine::GameObject& card = runtime().Instantiate(*cardTemplate, content);
    card.SetAsFirstSibling();
    card.transform().localScale = glm::vec3(1.0f);
    return &card;
}

void InputManager::AddTowerHandCard(int TowerTypeID) {
    const GameManager* hub = GameManager::instance(runtime());
    engine::GameObject* card =
        AddHandCard(hub ? hub->PrefabDatabase.Tower_HandCard : nullptr, "tower");
    if (card == nullptr) {
        return;
    }
    if (auto* towerCard = card->GetComponent<Tower_HandCard>()) {
        JoinHand(*towerCard);
        towerCard->init(TowerTypeID);
    }
}

void InputManager::JoinHand(HandCardBase& card) {
    auto* toggle = card.GetComponent<engine::Toggle>();
    if (toggle == nullptr) {
        return;
    }
    if (engine::GameObject* content = HandCard_Content.get()) {
        toggle->SetGroup(content->GetComponent<engine::ToggleGroup>());
    }
    toggle->onValueChanged.AddListener([this, ref = engine::Ref<HandCardBase>(card)](bool value) {
        if (HandCardBase* alive = ref.get()) {
            OnVelueChangedWithHandCard(value, *alive);
        }
    });
}

void InputManager::AddTowerHandCard(int TowerTypeID, int num) {
    for (int i = 0; i < num; ++i) {
        AddTowerHandCard(TowerTypeID);
    }
}

void InputManager::AddEventHandCard(const GameConfigDataEntity_Event* eventConfigData,
                                    float eventNum) {
    const GameManager* hub = GameManager::instance(runtime());
    engine::GameObject* card =
        AddHandCard(hub ? hub->PrefabDatabase.Event_HandCard : nullptr, "event");
    if (card == nullptr) {
        return;
    }
    if (auto* eventCard = card->GetComponent<Event_HandCard>()) {
        JoinHand(*eventCard);
        eventCard->init(eventConfigData, eventNum);
    }
}

std::vector<HandCardBase*> InputManager::HandCards() const {
    std::vector<HandCardBase*> cards;
    if (const engine::GameObject* content = HandCard_Content.get()) {
        for (engine::GameObject* child : content->children()) {
            if (auto* card = child->GetComponent<HandCardBase>()) {
                cards.push_back(card);
            }
        }
    }
    return cards;
}

}  // namespace skerry
