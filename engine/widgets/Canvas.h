#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/widgets/RectTransform.h"

namespace engine {

enum class CanvasRenderMode {
    ScreenSpaceOverlay,  // drawn over the 3D scene, laid out on the screen's safe area
    WorldSpace,          // stands at its object's world position, turned to face the camera
};

// The root of a user-interface tree. A screen canvas lays its children out on a reference
// resolution scaled to fit the screen (blending between matching the width and the height),
// inside the safe area that notches and rounded corners leave. A world-space canvas is
// `referenceResolution` canvas units wide and high, `worldUnitsPerUnit` world units each,
// centred on its object and projected through the camera.
class Canvas : public Component {
public:
    using ListedAs = Canvas;

    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpaceOverlay;
    glm::vec2 referenceResolution{1920.0f, 1080.0f};
    float matchWidthOrHeight = 1.0f;  // 0: scale with the width, 1: with the height
    int sortingOrder = 0;             // higher draws on top and is hit first
    float worldUnitsPerUnit = 0.01f;  // world-space canvases only
    // World-space canvases only: the point of its rectangle, as fractions of its width and
    // height from the top-left corner, that lands on its object's projected position (the
    // middle by default). Fractions outside 0 to 1 put the rectangle beside the position.
    glm::vec2 pivot{0.5f, 0.5f};
    // World-space canvases only: the fewest screen pixels per canvas unit on a screen of
    // kMinScaleRows rows (scaled with the screen's height on others), so a label or a bar seen
    // from far away stays legible instead of shrinking with the distance (0: no floor).
    float minScreenScale = 0.0f;
    static constexpr float kMinScaleRows = 1080.0f;
    // World-space canvases only: a canvas of a group (not 0) whose centre would fall on a
    // nearer canvas of its group is neither drawn nor hit this frame, so labels kept legible far
    // away do not pile on one another; one only partly covered still shows, and the hidden ones
    // come back as the view comes closer.
    int declutterGroup = 0;
    // World-space canvases only: a canvas of a group that overlaps a nearer one at all is moved
    // beside it (to the nearer side that is free) instead of hidden, so that both stay in reach
    // of a finger and can be read; hidden only when neither side is free.
    bool declutterAside = false;
    // World-space canvases only: neither drawn nor hit where it would overlap a widget of a
    // screen canvas marked with CoversWorldLabels (the HUD's panels and buttons), so it never
    // shows through them or takes a tap meant for them.
    bool keepsOffPanels = false;
    // Screen canvases only: the player's interface size, multiplying the fit to the screen (1.5:
    // everything half as large again, and the canvas two thirds as many units across). Above 1 it
    // is held back where the canvas would be left fewer units than `minimumSize` (0: no floor),
    // the least the layout is made for; at 1 and below it applies as it is.
    float scale = 1.0f;
    glm::vec2 minimumSize{0.0f};

    // The screen and its safe area in pixels; the UI system sets them every frame.
    void SetScreen(const glm::vec2& screenSize, const Rect& safeArea);
    // For a world-space canvas: where its rectangle lands on the screen this frame, and how far
    // in front of the camera it stands.
    void SetProjectedRect(const Rect& screenRect, float depth = 0.0f) {
        projected_ = screenRect;
        projectedDepth_ = depth;
        onScreen_ = true;
    }
    // For a world-space canvas behind the camera: neither drawn nor hit this frame.
    void HideProjection() { onScreen_ = false; }
    // Screen canvases always are; a world-space canvas once projected in front of the camera.
    bool onScreen() const { return renderMode != CanvasRenderMode::WorldSpace || onScreen_; }
    float projectedDepth() const { return projectedDepth_; }
    // Where a world-space canvas's rectangle lands on the screen this frame.
    const Rect& projectedRect() const { return projected_; }

    glm::vec2 screenSize() const { return screenSize_; }
    Rect safeArea() const { return safeArea_; }
    // Screen pixels per canvas unit.
    float scaleFactor() const;
    // The part of scaleFactor() that is the player's: `scale`, as held back by `minimumSize`.
    float appliedScale() const;
    // The canvas's own rectangle in canvas units (origin at its top-left corner).
    Rect rect() const;
    // Canvas units to screen pixels.
    Rect ToScreen(const Rect& canvasRect) const;
    glm::vec2 ToCanvas(const glm::vec2& screenPoint) const;

private:
    glm::vec2 screenSize_{1920.0f, 1080.0f};
    Rect safeArea_{0.0f, 0.0f, 1920.0f, 1080.0f};
    Rect projected_{};
    float projectedDepth_ = 0.0f;
    bool onScreen_ = false;
};

}  // namespace engine
