#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Canvas;

// A rectangle: x, y its top-left corner, y growing downwards.
struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    bool Contains(const glm::vec2& point) const {
        return point.x >= x && point.x < x + width && point.y >= y && point.y < y + height;
    }
    glm::vec2 center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    glm::vec2 min() const { return {x, y}; }
    glm::vec2 max() const { return {x + width, y + height}; }
    bool operator==(const Rect&) const = default;
};

// The layout of a user-interface object inside its parent's rectangle. UI space is the screen's:
// (0, 0) is the top-left corner and y grows downwards, in canvas units (the canvas's reference
// resolution, 1920 x 1080 by default, scaled to the screen).
//
// The anchors are fractions of the parent rectangle ((0, 0) its top-left corner, (1, 1) its
// bottom-right); sizeDelta is the size beyond the anchors' span; anchoredPosition moves the pivot
// from its place between the anchors. On top of the layout the object's Transform shifts it by
// its local position (x right, y UP, as in the world) and scales it about the pivot by its local
// scale: a card lifted by +60 in y moves up the screen.
class RectTransform : public Component {
public:
    glm::vec2 anchorMin{0.5f};
    glm::vec2 anchorMax{0.5f};
    glm::vec2 pivot{0.5f};
    glm::vec2 anchoredPosition{0.0f};
    glm::vec2 sizeDelta{100.0f, 100.0f};

    // Anchored at one point of the parent (such as {1, 0}: its top-right corner), with the pivot
    // there too, a size and an offset.
    void Place(const glm::vec2& anchor, const glm::vec2& size,
               const glm::vec2& offset = glm::vec2(0.0f));
    // Filling the parent, inset by `margin` canvas units on every side.
    void Stretch(float margin = 0.0f);

    // In canvas units, relative to the canvas's top-left corner.
    Rect rect() const;
    // In screen pixels. For a world-space canvas: as projected for the camera last drawn with.
    Rect screenRect() const;
    // The nearest Canvas on this object or above it, or nullptr.
    Canvas* canvas() const;

    // The rectangle inside a parent rectangle, without the Transform's shift and scale.
    Rect LayoutIn(const Rect& parent) const;
};

}  // namespace engine
