#include "input/InputManager.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/gfx/CameraBrain.h"
#include "engine/physics/Physics.h"
#include "engine/platform/PointerInput.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/RectTransform.h"
#include "game/GameManager.h"
#include "input/UiHitTest.h"
#include "towers/BuilderTowerManager.h"
#include "towers/TowerBase.h"
#include "ui/Panel_TowerInfo.h"
#include "ui/SoundManager.h"
#include "world/Island.h"
#include "world/IslandManager.h"
#include "world/Node.h"

namespace skerry {

void InputManager::Awake() {
    if (Btn_Destroy) {
        Btn_Destroy->onClick.AddListener([this] { OnClickBtn_Destroy(); });
    }
    if (Btn_Home) {
        Btn_Home->onClick.AddListener([this] { OnClickBtn_Home(); });
    }
    if (Node_Selected) {
        Node_Selected->SetActive(false);
    }
    if (RangeCircle) {
        RangeCircle->gameObject().SetActive(false);
    }
    showHandCardScrollView();
    _match = GameManager::instance(runtime());
    if (GameManager* match = _match.get()) {
        _commandListener = match->OnCommandApplied.AddListener(
            [this](const Command& command, const CommandResult& result, std::int64_t) {
                OnCommandApplied(command, result);
            });
    }
}

void InputManager::OnDestroy() {
    if (GameManager* match = _match.get()) {
        match->OnCommandApplied.RemoveListener(_commandListener);
    }
}

void InputManager::OnCommandApplied(const Command& command, const CommandResult& result) {
    if (!result.accepted()) {
        return;
    }
    // What shows the selected cell follows the commands that change it, as the taps that gave
    // them would: a tap on a cell or a card, a card taken, a tower removed or built.
    const bool tapped = std::holds_alternative<command::TapCell>(command);
    if (std::holds_alternative<command::RemoveTower>(command)) {
        // The emptied cell is shown afresh, from the top view.
        ClearSelectionDisplay();
        RefreshSelectedNode();
    } else if (tapped || std::holds_alternative<command::SelectCard>(command) ||
               std::holds_alternative<command::Take>(command) ||
               (std::holds_alternative<command::UseCard>(command) && _displayedNode &&
                SelectedNode() == nullptr)) {
        RefreshSelectedNode();
    }
    if (tapped && SelectedNode() != nullptr) {
        PlayButtonClick(runtime());
    }
}

Node* InputManager::SelectedNode() const {
    const GameManager* match = _match.get();
    return match != nullptr ? match->SelectedNode() : nullptr;
}

void InputManager::TapNode(Node* node) {
    GameManager* match = _match.get();
    if (match == nullptr) {
        return;
    }
    command::TapCell tap;
    if (node != nullptr && node->data != nullptr) {
        if (const Island* island = node->data->OnIsland.get(); island && island->Data()) {
            tap.cell = CellAddress{island->Data()->RowIndex, island->Data()->ColIndex,
                                   node->data->RowIndex, node->data->ColIndex};
        }
    }
    // A tap on the sea with a card raised puts the card back as well.
    const std::optional<std::size_t> raised = match->state().SelectedCardIndex();
    const bool lowerCard = !tap.cell && raised.has_value();
    match->Submit(tap);
    if (lowerCard) {
        match->Submit(command::SelectCard{static_cast<int>(*raised)});
    }
}

void InputManager::OnClickBtn_Destroy() {
    PlayButtonClick(runtime());
    if (GameManager* match = _match.get()) {
        match->Submit(command::RemoveTower{});
    }
}

void InputManager::FrameNewIsland(Island& island) {
    // Framing another target lets the selected cell go.
    if (_displayedNode) {
        ClearSelectionDisplay();
    }
    // The island is framed where it stands once risen: it rises from below the sea, and a
    // framing of where it starts would be taken from too far away.
    if (!_islandFocus) {
        _islandFocus = &runtime().activeScene()->CreateObject("Island_Focus");
    }
    _islandFocus->transform().SetPosition(island.transform().position());
    CameraToTopPreview(_islandFocus.get(), 0.0f);
}

void InputManager::OnClickBtn_Home() {
    PlayButtonClick(runtime());
    if (GameManager* match = _match.get(); match != nullptr && match->SelectedNode() != nullptr) {
        match->Submit(command::TapCell{});
    }
    ClearSelectionDisplay();
    GlideHome();
}

void InputManager::GlideHome() {
    const GameManager* match = _match.get();
    const IslandManager* islands = match != nullptr ? match->IslandManager.get() : nullptr;
    if (!Vcam_TOP || islands == nullptr || islands->AllIslandList().empty() ||
        !islands->AllIslandList().front()) {
        return;
    }
    // The home island is the first made.
    glm::vec3 home = islands->AllIslandList().front()->transform().position();
    home.y = 0.0f;
    engine::Transform& top = Vcam_TOP->transform();
    _glideFrom = top.localPosition;
    LookAtFromTop(home);
    _glideTo = top.localPosition;
    top.localPosition = _glideFrom;
    _glide = 0.0f;
}

glm::vec3 InputManager::TopViewLookPoint() const {
    if (!Vcam_TOP) {
        return glm::vec3(0.0f);
    }
    const engine::Transform& top = Vcam_TOP->transform();
    const glm::vec3 from = top.position();
    const glm::vec3 forward = top.forward();
    if (forward.y > -1e-4f) {
        return glm::vec3(from.x, 0.0f, from.z);
    }
    return from + forward * (-from.y / forward.y);
}

void InputManager::LookAtFromTop(const glm::vec3& point) {
    if (!Vcam_TOP) {
        return;
    }
    engine::Transform& top = Vcam_TOP->transform();
    const glm::vec3 look = TopViewLookPoint();
    top.localPosition += glm::vec3(point.x - look.x, 0.0f, point.z - look.z);
    KeepTopViewOverTheIslands();
}

glm::vec4 InputManager::PanBounds() const {
    const GameManager* match = _match.get();
    const IslandManager* islands = match != nullptr ? match->IslandManager.get() : nullptr;
    const float halfX = 0.5f * static_cast<float>(islands != nullptr ? islands->IslandColCount : 7);
    const float halfZ = 0.5f * static_cast<float>(islands != nullptr ? islands->IslandRowCount : 7);
    glm::vec4 bounds{0.0f};
    bool any = false;
    if (islands != nullptr) {
        for (const engine::Ref<Island>& ref : islands->AllIslandList()) {
            const Island* island = ref.get();
            if (island == nullptr) {
                continue;
            }
            const glm::vec3 c = island->transform().position();
            const glm::vec4 own{c.x - halfX, c.z - halfZ, c.x + halfX, c.z + halfZ};
            bounds = any ? glm::vec4(std::min(bounds.x, own.x), std::min(bounds.y, own.y),
                                     std::max(bounds.z, own.z), std::max(bounds.w, own.w))
                         : own;
            any = true;
        }
    }
    if (!any) {
        bounds = {-halfX, -halfZ, halfX, halfZ};
    }
    return bounds + glm::vec4(-kPanMargin, -kPanMargin, kPanMargin, kPanMargin);
}

void InputManager::KeepTopViewOverTheIslands() {
    if (!Vcam_TOP) {
        return;
    }
    const glm::vec4 bounds = PanBounds();
    const glm::vec3 look = TopViewLookPoint();
    const float x = std::clamp(look.x, bounds.x, bounds.z);
    const float z = std::clamp(look.z, bounds.y, bounds.w);
    Vcam_TOP->transform().localPosition += glm::vec3(x - look.x, 0.0f, z - look.z);
}

void InputManager::ClearSelectionDisplay() {
    CameraToTop();
    showHandCardScrollView();
    HideSelectionDisplay();
    _displayedNode = nullptr;
    _shown = Shown{};
}

InputManager::Shown InputManager::ToShow() const {
    Shown show;
    const GameManager* match = _match.get();
    const Node* node = SelectedNode();
    if (match == nullptr || node == nullptr) {
        return show;
    }
    show.node = node;
    show.tower = node->GetTower();
    if (show.tower != nullptr) {
        show.circle = show.tower->Radius();
    } else if (const GameConfigDataEntity_Tower* toBuild =
                   match->BuilderTowerManager ? match->BuilderTowerManager->CurrBuildInfo_Tower()
                                              : nullptr) {
        const float height = node->data != nullptr ? static_cast<float>(node->data->Height) : 0.0f;
        show.circle = -(toBuild->Radius + height);
    }
    return show;
}

void InputManager::HideSelectionDisplay() {
    if (Node_Selected) {
        Node_Selected->SetActive(false);
    }
    if (RangeCircle) {
        RangeCircle->gameObject().SetActive(false);
    }
}

void InputManager::showTowerInfoPanel(const TowerBase& tower) {
    if (Panel_Handcard) {
        Panel_Handcard->SetActive(false);
    }
    if (Panel_TowerInfo) {
        Panel_TowerInfo->SetActive(true);
        if (auto* info = Panel_TowerInfo->GetComponent<skerry::Panel_TowerInfo>()) {
            info->refresh(tower);
        }
    }
}

void InputManager::RefreshSelectedNode() {
    HideSelectionDisplay();
    Node* node = SelectedNode();
    if (node == nullptr) {
        ClearSelectionDisplay();
        return;
    }
    _displayedNode = node;
    _shown = ToShow();
    const glm::vec3 at = node->TopFacePosition();
    if (!_cellFocus) {
        _cellFocus = &runtime().activeScene()->CreateObject("Node_Focus");
    }
    engine::GameObject* top = _cellFocus.get();
    top->transform().SetPosition(at);
    if (Node_Selected) {
        Node_Selected->SetActive(true);
        Node_Selected->transform().SetPosition(at);
    }
    const float height = node->data != nullptr ? static_cast<float>(node->data->Height) : 0.0f;
    if (TowerBase* tower = node->GetTower()) {
        DrawCircle(tower->Radius(), false, at);
        showTowerInfoPanel(*tower);
        CameraToTopPreview(top, tower->Radius());
        return;
    }
    showHandCardScrollView();
    const GameManager* match = _match.get();
    const GameConfigDataEntity_Tower* toBuild =
        match != nullptr && match->BuilderTowerManager
            ? match->BuilderTowerManager->CurrBuildInfo_Tower()
            : nullptr;
    if (toBuild == nullptr) {
        CameraToTopPreview(top, 0.0f);
        return;
    }
    DrawCircle(toBuild->Radius + height, true, at);
    CameraToTopPreview(top, toBuild->Radius + height);
}

void InputManager::Update() {
    FrameAboveTheHud();
    // The marks follow what they mark however it changed (a tower removed or built by any
    // command, the selection let go by the rules): shown afresh the frame it differs, once the
    // commands the screen has given are applied (a drag lets the display go a frame before the
    // match lets the cell go).
    if (const GameManager* match = _match.get();
        match != nullptr && !match->HasPending() && ToShow() != _shown) {
        RefreshSelectedNode();
    }
    if (_glide < 1.0f && Vcam_TOP) {
        _glide = std::min(1.0f, _glide + runtime().time().unscaledDeltaTime() / kHomeGlideSeconds);
        const float eased = _glide * _glide * (3.0f - 2.0f * _glide);
        Vcam_TOP->transform().localPosition = glm::mix(_glideFrom, _glideTo, eased);
    }
    HandlePointer();
}

// The last return is a fallback without a priority test: the second preview camera is given even
// when inactive, and the result is null if it is not set. Callers have to check for null.
engine::VirtualCamera* InputManager::ActiveView() const {
    if (Vcam_TOP && Vcam_TOP->Priority > 0) {
        return Vcam_TOP.get();
    }
    if (Vcam_TOP_Preview_1 && Vcam_TOP_Preview_1->Priority > 0) {
        return Vcam_TOP_Preview_1.get();
    }
    return Vcam_TOP_Preview_2.get();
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
    // As thick on the screen in the range's framing, taken from farther away, as it would be
    // from the top view.
    const float near = PreviewDistance(0.0f, at.y);
    const float away = near > 1e-3f ? std::max(1.0f, PreviewDistance(radius, at.y) / near) : 1.0f;
    circle->startWidth = circle->endWidth = (dotted ? 0.05f : 0.08f) * away;
    engine::Transform& t = circle->transform();
    t.SetPosition(glm::vec3(at.x, t.position().y, at.z));
}

void InputManager::FrameAboveTheHud() {
    // The hand and the tower information share the strip along the bottom, the status panel
    // and the round buttons the top: what the camera frames goes in the band between them, as
    // fractions of the whole screen (the HUD stands inside its safe area). Until the HUD has
    // been laid out, the whole screen.
    engine::Camera* camera = MainCamera.get();
    if (camera == nullptr) {
        return;
    }
    // Where a widget's edge is down the screen, as a fraction of the screen's height.
    const auto down = [](const engine::GameObject* object,
                         bool bottomEdge) -> std::optional<float> {
        if (object == nullptr || !object->activeInHierarchy()) {
            return std::nullopt;
        }
        const auto* rect = object->GetComponent<engine::RectTransform>();
        const engine::Canvas* canvas = rect != nullptr ? rect->canvas() : nullptr;
        if (canvas == nullptr || canvas->screenSize().y <= 0.0f) {
            return std::nullopt;
        }
        const engine::Rect own = rect->screenRect();
        return (own.y + (bottomEdge ? own.height : 0.0f)) / canvas->screenSize().y;
    };
    float top = 0.0f;
    for (const engine::Ref<engine::GameObject>& item : TopBar) {
        if (const std::optional<float> edge = down(item.get(), true)) {
            top = std::max(top, *edge);
        }
    }
    float bottom = 1.0f;
    for (const engine::Ref<engine::GameObject>& panel : {Panel_Handcard, Panel_TowerInfo}) {
        if (const std::optional<float> stripTop = down(panel.get(), false)) {
            if (*stripTop > 0.3f && *stripTop <= 1.0f) {
                bottom = *stripTop;
            }
            break;
        }
    }
    // A band too thin to frame in (an interface far too large for the screen) gives way to
    // the whole screen above the strip.
    camera->framedArea.y = bottom - top >= 0.25f ? top : 0.0f;
    camera->framedArea.w = bottom;
}

// The press and every later drag step must measure from this same origin, since the pan is the
// difference between the two measurements.
glm::vec3 InputManager::PanOrigin(const engine::Camera& camera) const {
    return Vcam_TOP ? Vcam_TOP->transform().position() : camera.transform().position();
}

glm::vec3 InputManager::AdoptedTopPosition() const {
    // Where the top view will stand once it takes up the live preview's place.
    const engine::VirtualCamera* live = ActiveView();
    if (!Vcam_TOP || live == nullptr || live == Vcam_TOP.get() || live->Priority <= 0 ||
        !live->Follow) {
        return Vcam_TOP ? Vcam_TOP->transform().position() : glm::vec3(0.0f);
    }
    const engine::Transform& top = Vcam_TOP->transform();
    const glm::vec3 from = top.position();
    const glm::vec3 forward = top.forward();
    const glm::vec3 target = live->Follow->transform().position();
    if (forward.y > -1e-4f) {
        return glm::vec3(target.x, from.y, target.z);
    }
    // Its own height, its middle ray through the framed target.
    return target - forward * ((target.y - from.y) / forward.y);
}

glm::vec3 InputManager::GrabbedPlanePoint(const engine::Camera& camera, const glm::vec2& screen,
                                          float level, const glm::vec3& topPosition) const {
    // Where the pointer's ray, as the top view casts it from `topPosition`, meets the level of
    // the point first grabbed: that point stays exactly under the pointer, where a point at a
    // fixed distance from the camera would slide under an oblique view. A ray that never
    // reaches the level keeps the distance.
    const engine::Ray ray =
        Vcam_TOP ? camera.ScreenPointToRay(screen, topPosition, Vcam_TOP->transform().rotation(),
                                           Vcam_TOP->fieldOfView)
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
    const bool topIsLive = Vcam_TOP && Vcam_TOP->Priority != kCameraInactivePriority;
    // The pan is measured from where the top view stands, or will stand once a drag takes it
    // over from the framing on screen.
    const glm::vec3 origin = topIsLive || !Vcam_TOP ? PanOrigin(*camera) : AdoptedTopPosition();
    if (pointer->primaryHeld()) {
        if (!isMousePressed) {
            isMousePressed = true;
            // A finger if one is down, else the mouse.
            pressStartedOnUi =
                pointer->touchCount() > 0
                    ? UiHitTest::IsRaycastUI(runtime(), pointer->touch(0), kPassThroughPrefix)
                    : UiHitTest::IsMouseRaycastUI(runtime(), kPassThroughPrefix);
            if (!pressStartedOnUi) {
                _glide = 1.0f;  // a finger on the map takes the view over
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
                _mouseMoveBegin =
                    GrabbedPlanePoint(*camera, pointer->primaryPosition(), level, origin);
                _pressTopPosition = origin;
            }
        }
        if (!pressStartedOnUi) {
            // How far the pointer has moved over the map, as the top view shows it: the main
            // camera only follows that view with a blend (from a preview, or still settling),
            // and measured from where it has got to, its lag would add to the pan frame after
            // frame and run the map away from the finger. The top view is put where the point
            // first grabbed lies under the pointer.
            const glm::vec3 p =
                GrabbedPlanePoint(*camera, pointer->primaryPosition(), _mouseMoveBegin.y, origin);
            const glm::vec3 d = (p - origin) - (_mouseMoveBegin - _pressTopPosition);
            if (!isMovedMouse && glm::length(d) > 0.1f) {
                // A drag lets the selected cell go; the top view takes over from the framing.
                CameraToTop();
                ClearSelectionDisplay();
                if (GameManager* match = GameManager::instance(runtime())) {
                    match->Submit(command::TapCell{});
                }
                isMovedMouse = true;
            }
            if (Vcam_TOP && Vcam_TOP->Priority != kCameraInactivePriority) {
                engine::Transform& top = Vcam_TOP->transform();
                top.localPosition = glm::vec3(_pressTopPosition.x - d.x, top.localPosition.y,
                                              _pressTopPosition.z - d.z);
                KeepTopViewOverTheIslands();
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
        pressStartedOnUi =
            UiHitTest::Raycast(runtime(), pointer->primaryPressPosition(), kPassThroughPrefix);
    }
    if (pressStartedOnUi) {
        pressStartedOnUi = false;
    } else if (!isMovedMouse) {
        engine::RaycastHit hit;
        Node* node = nullptr;
        if (engine::Physics::Raycast(runtime(),
                                     camera->ScreenPointToRay(pointer->primaryPosition()),
                                     engine::Physics::kUnlimited, hit) &&
            hit.gameObject && hit.gameObject->tag() == Island::kCellsTag) {
            const engine::GameObject* owner = hit.gameObject->parent();
            if (const Island* island = owner != nullptr ? owner->GetComponent<Island>() : nullptr) {
                node = island->CellOfPart(hit.part);
            }
        }
        TapNode(node);
    }
    isMousePressed = false;
    isMovedMouse = false;
}

void InputManager::CameraToTop() {
    if (Vcam_TOP) {
        if (Vcam_TOP->Priority == kCameraInactivePriority) {
            // A framing from the top view's height and field of view shows what the top view
            // will: the hand-over is a cut, so a drag that starts in it moves the map at once.
            const engine::VirtualCamera* live = ActiveView();
            const glm::vec3 adopted = AdoptedTopPosition();
            const bool same = live != nullptr && live != Vcam_TOP.get() && live->Priority > 0 &&
                              live->fieldOfView == Vcam_TOP->fieldOfView &&
                              glm::distance(live->transform().position(), adopted) < 1e-3f;
            Vcam_TOP->transform().SetPosition(adopted);
            KeepTopViewOverTheIslands();
            if (engine::CameraBrain* brain =
                    MainCamera ? MainCamera->GetComponent<engine::CameraBrain>() : nullptr;
                brain != nullptr && same) {
                brain->CutNextChange();
            }
        }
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

// The angle grows with the range up to 19 (66.15) and shrinks beyond it, reaching zero at 40,
// where the floor of 2.25 takes over. A range of 3 gives 5 * 5.55 = 27.75. Zero is handled apart
// because the formula would give 12.
float InputManager::PreviewFieldOfView(float nodeCount) {
    if (nodeCount == 0.0f) {
        return 20.0f;
    }
    return std::max((nodeCount + 2.0f) * (6.0f - 0.15f * nodeCount), 2.25f);
}

void InputManager::CameraToTopPreview(engine::GameObject* target, float nodeCount) {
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
        chosen->transform().SetRotation(Vcam_TOP->transform().rotation());
    }
    chosen->fieldOfView = PreviewFieldOfView(nodeCount);
    // A single cell or an island is framed from the top view's height, so tapping about the
    // map moves the view without changing its scale; a range is framed from as far as it
    // takes to fit it whole in the framed area.
    chosen->fixedFollowOffset = nodeCount > 0.0f && Vcam_TOP && target != nullptr;
    if (chosen->fixedFollowOffset) {
        chosen->followOffset = -Vcam_TOP->transform().forward() *
                               PreviewDistance(nodeCount, target->transform().position().y);
    }
    if (other != nullptr) {
        other->Priority = kCameraInactivePriority;
    }
}

float InputManager::PreviewDistance(float nodeCount, float targetLevel) const {
    if (!Vcam_TOP) {
        return 0.0f;
    }
    const glm::vec3 forward = Vcam_TOP->transform().forward();
    const float down = std::max(-forward.y, 1e-3f);  // the sine of the view's pitch
    const float level = std::max(1e-3f, (Vcam_TOP->transform().position().y - targetLevel) / down);
    if (nodeCount <= 0.0f) {
        return level;
    }
    // The range's nearest point, a ring of half a cell around it, kept inside the framed area:
    // at depth D - r cos(pitch) it stands r sin(pitch) below the middle.
    const float r = nodeCount + 0.5f;
    const float across = std::cos(std::asin(std::min(down, 1.0f)));
    const float halfView = std::tan(glm::radians(PreviewFieldOfView(nodeCount)) * 0.5f);
    return std::max(level, r * down / halfView + r * across);
}

void InputManager::showHandCardScrollView() {
    if (Panel_Handcard) {
        Panel_Handcard->SetActive(true);
    }
    if (Panel_TowerInfo) {
        Panel_TowerInfo->SetActive(false);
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

}  // namespace skerry
