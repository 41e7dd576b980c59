#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/LineRenderer.h"
#include "engine/gfx/VirtualCamera.h"
#include "engine/widgets/Button.h"
#include "game/Commands.h"
#include "world/Node.h"

namespace skerry {

class GameManager;
class Island;
class TowerBase;

// The player's pointer and the camera rig: a drag pans the top view, a tap on the map gives the
// match a tap on the cell under it, and what the match then selects is shown (the marker, the
// range circle, the hand or the selected tower's panel, the camera framing the cell).
class InputManager : public engine::Component {
public:
    using ListedAs = InputManager;

    static constexpr int kCameraActivePriority = 20;
    static constexpr int kCameraInactivePriority = 0;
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
    engine::Ref<engine::Button> Btn_Destroy;
    // Brings the top view back over the home island; may be absent.
    engine::Ref<engine::Button> Btn_Home;
    engine::Ref<engine::GameObject> Panel_Handcard;
    engine::Ref<engine::GameObject> Panel_TowerInfo;
    // The panels and buttons along the top of the screen: what the camera frames stays below
    // the lowest of them (and above the hand's strip).
    std::vector<engine::Ref<engine::GameObject>> TopBar;

    // How far past the outermost island the middle of the top view may be panned, in world
    // units: an island's width and a little, so the squares beyond the last islands' exits,
    // where enemies wait, and the explore buttons beyond them can be brought to the middle of
    // the screen, and no further.
    static constexpr float kPanMargin = 9.0f;
    // How long the top view takes to glide back to the home island.
    static constexpr float kHomeGlideSeconds = 0.45f;

    // A tap that hit `node` (or none), given to the match as a tap on that cell.
    void TapNode(Node* node);
    // The remove button of the tower panel.
    void OnClickBtn_Destroy();
    // The match's selected cell, or none.
    Node* SelectedNode() const;

    // Shows what the match has selected: the marker, the range circle (dotted for the tower to
    // build, solid for a built tower), the hand or the tower's panel, and the framing.
    void RefreshSelectedNode();
    // The selection's display goes and the top view comes back.
    void ClearSelectionDisplay();
    void HideSelectionDisplay();
    void showTowerInfoPanel(const TowerBase& tower);
    void showHandCardScrollView();
    // A new island is framed from above, letting the shown selection go.
    void FrameNewIsland(Island& island);

    // The home button: the selection goes and the top view glides back over the home island.
    void OnClickBtn_Home();

    // Makes the top view active; both preview cameras drop to priority 0 and lose their targets.
    // When a preview framed something, the top view takes up the framed place, so that leaving
    // a framing does not throw the view back to where the player last panned.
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
    // Where the middle of the top view meets the sea plane (y = 0), and the top view placed so
    // that it meets it at `point` (held inside the islands' bounds).
    glm::vec3 TopViewLookPoint() const;
    void LookAtFromTop(const glm::vec3& point);
    // The rectangle of the sea plane the middle of the top view may be panned over: the
    // islands' bounds grown by kPanMargin (min x, min z, max x, max z).
    glm::vec4 PanBounds() const;

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void OnCommandApplied(const Command& command, const CommandResult& result);
    void DrawCircle(float radius, bool dotted, const glm::vec3& at);
    // The pan is measured as the top view sees the map: from its position, along its rays.
    glm::vec3 PanOrigin(const engine::Camera& camera) const;
    glm::vec3 GrabbedPlanePoint(const engine::Camera& camera, const glm::vec2& screen, float level,
                                const glm::vec3& topPosition) const;
    glm::vec3 AdoptedTopPosition() const;
    void HandlePointer();
    void FrameAboveTheHud();
    // The distance from which a preview frames a range of `nodeCount` cells around a target
    // (0: from the top view's height) so that the range fits the framed area.
    float PreviewDistance(float nodeCount, float targetLevel) const;
    // Moves the top view so its middle meets the sea plane inside the pan bounds.
    void KeepTopViewOverTheIslands();
    void GlideHome();

    // What the selection's display shows: the cell, its tower, and the circle's radius (0: none;
    // below 0: the dotted circle of the tower to build).
    struct Shown {
        const Node* node = nullptr;
        const TowerBase* tower = nullptr;
        float circle = 0.0f;
        bool operator==(const Shown&) const = default;
    };
    // What it should show now, from the match.
    Shown ToShow() const;

    engine::Ref<GameManager> _match;
    int _commandListener = 0;
    CellRef _displayedNode;  // the cell the display shows, if any
    Shown _shown;
    // What the preview camera frames on a selected cell: a point on its top face.
    engine::Ref<engine::GameObject> _cellFocus;
    // What the preview camera frames on a new island: its place once risen.
    engine::Ref<engine::GameObject> _islandFocus;
    // The top view's glide back home: from where, to where, and how far along (none: 1).
    glm::vec3 _glideFrom{0.0f};
    glm::vec3 _glideTo{0.0f};
    float _glide = 1.0f;
    glm::vec3 _mouseMoveBegin{0.0f};
    // Where the top view stood (or was about to stand, taking over from a framing) when the
    // press went down: the pan is measured from there.
    glm::vec3 _pressTopPosition{0.0f};
    float _camHitDistance = 300.0f;
    bool isMousePressed = false;
    bool isMovedMouse = false;
    bool pressStartedOnUi = false;
};

}  // namespace skerry
