#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/platform/Window.h"
#include "engine/widgets/RectTransform.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;
class Runtime;

// One graphic to draw: where it lands on the screen and the scissor its masks impose.
struct UiDrawItem {
    Canvas* canvas = nullptr;
    Graphic* graphic = nullptr;
    Rect screenRect;  // pixels
    bool clipped = false;
    Rect clipRect;  // pixels: the intersection of every RectMask at or above the graphic
};

// The user interface of a runtime as a whole: fitting canvases to the screen, and the one order
// in which its graphics are drawn and hit.
//
// Canvases stack by sortingOrder (higher on top); at equal order screen canvases lie over
// world-space ones, nearer world-space canvases over farther ones, and then later canvases in
// hierarchy order over earlier ones. Inside a canvas, graphics are drawn depth first in child
// order, so a later sibling lies over an earlier one and a child over its parent. A canvas
// under another canvas is stacked on its own, and its subtree is not part of the outer one.
class UiLayout {
public:
    static Rect SafeAreaFor(const glm::vec2& screenSize, const ScreenInsets& insets);

    // Every enabled canvas of the runtime gets the screen and its safe area. A world-space
    // canvas is projected through `camera`: its rectangle of referenceResolution x
    // worldUnitsPerUnit world units, centred on its object and turned to face the camera, lands
    // on the screen at the pixels per world unit of its depth. Behind the camera (or without
    // one), or with its centre on a nearer canvas of its declutter group, it is neither drawn
    // nor hit.
    static void UpdateCanvases(Runtime& runtime, const glm::vec2& screenSize, const Rect& safeArea,
                               const Camera* camera);

    // The enabled canvases of the runtime that are on screen, bottom first.
    static std::vector<Canvas*> CanvasesBackToFront(Runtime& runtime);
    // Every active graphic of those canvases, in drawing order (bottom first); the hit test
    // walks it from the end.
    static std::vector<UiDrawItem> DrawList(Runtime& runtime);

private:
    static void Declutter(const std::vector<Canvas*>& canvases);
    // Moves a covered canvas beside the canvases of its group it overlaps; false when there is
    // no free place beside them.
    static bool MoveAside(Canvas& canvas, const std::vector<const Canvas*>& shown);
    static void KeepOffPanels(Runtime& runtime, const std::vector<Canvas*>& canvases);
};

}  // namespace engine
