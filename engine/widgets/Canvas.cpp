/*
 * Maps between canvas units and screen pixels for both render modes. A screen canvas fits
 * referenceResolution to the safe area and multiplies in the player's scale; a world-space canvas
 * derives its scale from its projected rectangle. rect, ToScreen and ToCanvas all go through
 * scaleFactor, so SetScreen or SetProjectedRect must have supplied current rectangles first.
 */
#include "engine/widgets/Canvas.h"

#include <algorithm>
#include <cmath>

namespace engine {

void Canvas::SetScreen(const glm::vec2& screenSize, const Rect& safeArea) {
    screenSize_ = screenSize;
    safeArea_ = safeArea;
}

namespace {

// Screen pixels per canvas unit that fit the reference resolution to the safe area.
float FitScale(const Rect& safeArea, const glm::vec2& reference, float matchWidthOrHeight) {
    // Blending logarithms makes opposite ratios cancel: width ratio 2 and height ratio 0.5 at
    // match 0.5 give 1, where a plain average would give 1.25.
    const float logWidth = std::log2(safeArea.width / reference.x);
    const float logHeight = std::log2(safeArea.height / reference.y);
    return std::exp2(logWidth + (logHeight - logWidth) * matchWidthOrHeight);
}

}  // namespace

float Canvas::appliedScale() const {
    if (renderMode == CanvasRenderMode::WorldSpace || !std::isfinite(scale) || scale <= 0.0f) {
        return 1.0f;
    }
    if (scale <= 1.0f) {
        return scale;
    }
    const float fit = FitScale(safeArea_, referenceResolution, matchWidthOrHeight);
    float most = scale;
    if (minimumSize.x > 0.0f && fit > 0.0f) {
        // The largest scale that still leaves minimumSize.x units across: 1920 pixels, fit 1 and a
        // minimum of 1600 cap it at 1.2.
        most = std::min(most, safeArea_.width / (fit * minimumSize.x));
    }
    if (minimumSize.y > 0.0f && fit > 0.0f) {
        most = std::min(most, safeArea_.height / (fit * minimumSize.y));
    }
    // The cap can fall below 1 on a small screen; the floor keeps minimumSize from shrinking the
    // plain fit.
    return std::max(1.0f, most);
}

float Canvas::scaleFactor() const {
    if (renderMode == CanvasRenderMode::WorldSpace) {
        return referenceResolution.x > 0.0f ? projected_.width / referenceResolution.x : 1.0f;
    }
    return FitScale(safeArea_, referenceResolution, matchWidthOrHeight) * appliedScale();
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

glm::vec2 Canvas::ToCanvas(const glm::vec2& screenPoint) const {
    const glm::vec2 origin =
        renderMode == CanvasRenderMode::WorldSpace ? projected_.min() : safeArea_.min();
    return (screenPoint - origin) / scaleFactor();
}

}  // namespace engine
