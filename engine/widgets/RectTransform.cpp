/*
 * Turns anchors, pivot, offset and size into rectangles by working up the object tree. rect() asks
 * the parent for its own rect(), lays this object out inside it with LayoutIn, then applies the
 * Transform's shift and scale; screenRect() passes that result through the canvas. No result is
 * kept between calls, so a changed field shows at once, at the cost of walking the ancestors each
 * time.
 */
#include "engine/widgets/RectTransform.h"

#include "engine/core/GameObject.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Graphic.h"

namespace engine {

void RectTransform::Place(const glm::vec2& anchor, const glm::vec2& size, const glm::vec2& offset) {
    anchorMin = anchorMax = pivot = anchor;
    sizeDelta = size;
    anchoredPosition = offset;
}

void RectTransform::Stretch(float margin) {
    anchorMin = glm::vec2(0.0f);
    anchorMax = glm::vec2(1.0f);
    pivot = glm::vec2(0.5f);
    anchoredPosition = glm::vec2(0.0f);
    sizeDelta = glm::vec2(-2.0f * margin);
}

Rect RectTransform::LayoutIn(const Rect& parent) const {
    const glm::vec2 parentMin = parent.min();
    const glm::vec2 parentSize(parent.width, parent.height);
    const glm::vec2 low = parentMin + anchorMin * parentSize;
    const glm::vec2 high = parentMin + anchorMax * parentSize;
    // A parent 400 wide at x 0 with anchors 0 and 1, sizeDelta -20 and pivot 0.5 gives size 380,
    // pivot point 200 and left edge 10, which is what Stretch(10) asks for.
    const glm::vec2 size = (high - low) + sizeDelta;
    const glm::vec2 pivotPoint = low + (high - low) * pivot + anchoredPosition;
    return Rect{pivotPoint.x - pivot.x * size.x, pivotPoint.y - pivot.y * size.y, size.x, size.y};
}

Canvas* RectTransform::canvas() const {
    for (const GameObject* object = &gameObject(); object != nullptr; object = object->parent()) {
        if (auto* found = object->GetComponent<Canvas>()) {
            return found;
        }
    }
    return nullptr;
}

Rect RectTransform::rect() const {
    const GameObject* parent = gameObject().parent();
    Rect laidOut;
    if (auto* own = gameObject().GetComponent<Canvas>(); own != nullptr && own == canvas()) {
        laidOut = own->rect();  // the canvas root fills the canvas
    } else {
        const RectTransform* parentRect =
            parent != nullptr ? parent->GetComponent<RectTransform>() : nullptr;
        const Canvas* root = canvas();
        // The parent's area already includes its own shift and scale, so a scaled parent changes
        // the anchors' span here but not sizeDelta or anchoredPosition.
        const Rect parentArea =
            parentRect != nullptr ? parentRect->rect() : (root != nullptr ? root->rect() : Rect{});
        laidOut = LayoutIn(parentArea);
    }
    const Transform& t = transform();
    const glm::vec2 scale(t.localScale.x, t.localScale.y);
    // Local y points up while UI y points down, hence the minus. The pivot point stays fixed under
    // scaling: width 100 at x 0 with pivot 0.5 and scale 0.8 becomes width 80 at x 10.
    const glm::vec2 pivotPoint = laidOut.min() + pivot * glm::vec2(laidOut.width, laidOut.height) +
                                 glm::vec2(t.localPosition.x, -t.localPosition.y);
    const glm::vec2 size = glm::vec2(laidOut.width, laidOut.height) * scale;
    return Rect{pivotPoint.x - pivot.x * size.x, pivotPoint.y - pivot.y * size.y, size.x, size.y};
}

Rect RectTransform::screenRect() const {
    const Canvas* root = canvas();
    return root != nullptr ? root->ToScreen(rect()) : rect();
}

RectTransform* Graphic::rectTransform() const {
    return gameObject().GetComponent<RectTransform>();
}

}  // namespace engine
