#pragma once

#include "engine/core/Component.h"

namespace engine {

struct LayoutPadding {
    float left = 0.0f;
    float right = 0.0f;
    float top = 0.0f;
    float bottom = 0.0f;
};

// Lays the active children of its object out in a row, in child order from the left edge
// inside the padding, `spacing` canvas units apart, and sizes its own width to fit them. Each
// child keeps its own width (its sizeDelta.x); its height is its own, centred between the top
// and bottom padding, or with controlChildHeight the full height inside the padding.
class HorizontalLayout : public Component {
public:
    float spacing = 0.0f;
    LayoutPadding padding;
    bool controlChildHeight = false;

    // Lays the row out now; each late update does it too.
    void Rebuild();
    // The width the row needs, padding included.
    float preferredWidth() const;

protected:
    void LateUpdate() override { Rebuild(); }
};

}  // namespace engine
