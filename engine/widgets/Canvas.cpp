/*
 * Converts between canvas units and screen pixels with one scale and one origin. World-space
 * canvases take both from their projected rectangle, screen canvases from the safe area.
 */
#include "engine/widgets/Canvas.h"

#include <cmath>

namespace engine {

void Canvas::SetScreen(const glm::vec2& screenSize, const Rect& safeArea) {
    screenSize_ = screenSize;
    safeArea_ = safeArea;
}

float Canvas::scaleFactor() const {
    if (renderMode == CanvasRenderMode::WorldSpace) {
        return referenceResolution.x > 0.0f ? projected_.width / referenceResolution.x : 1.0f;
    }
    // Blending logarithms weighs doubling and halving equally. A 3840x1080 safe area on a
    // 1920x1080 reference with a match of 0.5 gives logs 1 and 0, so the scale is 2^0.5, about
    // 1.41.
    const float logWidth = std::log2(safeArea_.width / referenceResolution.x);
    const float logHeight = std::log2(safeArea_.height / referenceResolution.y);
    return std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight);
}

Rect Canvas::rect() const {
    if (renderMode == CanvasRenderMode::WorldSpace) {
        return Rect{0.0f, 0.0f, referenceResolution.x, referenceResolution.y};
    }
    const float scale = scaleFactor();
    return Rect{0.0f, 0.0f, safeArea_.width / scale, safeArea_.height / scale};
}

Rect Canvas::ToScreen(const Rect& canvasRect) const {
    const float scale = scaleFactor();
    const glm::vec2 origin =
        renderMode == CanvasRenderMode::WorldSpace ? projected_.min() : safeArea_.min();
    return Rect{origin.x + canvasRect.x * scale, origin.y + canvasRect.y * scale,
                canvasRect.width * scale, canvasRect.height * scale};
}

// The inverse of ToScreen for a point: the origin comes off before the division, as it is in
// pixels.
glm::vec2 Canvas::ToCanvas(const glm::vec2& screenPoint) const {
    const glm::vec2 origin =
        renderMode == CanvasRenderMode::WorldSpace ? projected_.min() : safeArea_.min();
    return (screenPoint - origin) / scaleFactor();
}

}  // namespace engine
