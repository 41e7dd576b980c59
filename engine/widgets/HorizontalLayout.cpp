/*
 * Measures the row from the children's own widths, sizes the object to fit, then places the
 * children from left to right. Rebuild never changes a child's width, so repeating it does not
 * make the row drift.
 */
#include "engine/widgets/HorizontalLayout.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/RectTransform.h"

namespace engine {

namespace {

std::vector<RectTransform*> LaidOutChildren(const GameObject& object) {
    std::vector<RectTransform*> children;
    for (GameObject* child : object.children()) {
        if (auto* rect = child->GetComponent<RectTransform>();
            rect != nullptr && child->activeSelf()) {
            children.push_back(rect);
        }
    }
    return children;
}

// The rectangle the object is laid out in: its parent's, or its canvas's.
Rect ParentArea(const RectTransform& rect) {
    if (const GameObject* parent = rect.gameObject().parent()) {
        if (const auto* parentRect = parent->GetComponent<RectTransform>()) {
            return parentRect->rect();
        }
    }
    // Reached when there is no parent or the parent has no RectTransform.
    const Canvas* canvas = rect.canvas();
    return canvas != nullptr ? canvas->rect() : Rect{};
}

}  // namespace

float HorizontalLayout::preferredWidth() const {
    float width = padding.left + padding.right;
    const std::vector<RectTransform*> children = LaidOutChildren(gameObject());
    for (const RectTransform* child : children) {
        width += child->sizeDelta.x;
    }
    // The check keeps the unsigned size() - 1 from wrapping round. Three children 100 wide with
    // spacing 10 and side padding of 5 need 10 + 300 + 20 = 330.
    if (!children.empty()) {
        width += spacing * static_cast<float>(children.size() - 1);
    }
    return width;
}

void HorizontalLayout::Rebuild() {
    auto* own = GetComponent<RectTransform>();
    if (own == nullptr) {
        return;
    }
    // sizeDelta is added to the span between the anchors, so that span is taken off first.
    // Stretched across a parent 400 wide, a row needing 330 gets -70.
    const float anchoredSpan = ParentArea(*own).width * (own->anchorMax.x - own->anchorMin.x);
    own->sizeDelta.x = preferredWidth() - anchoredSpan;

    float x = padding.left;
    for (RectTransform* child : LaidOutChildren(gameObject())) {
        const float width = child->sizeDelta.x;
        child->anchorMin.x = 0.0f;
        child->anchorMax.x = 0.0f;
        // The position is that of the pivot: a child 100 wide starting at 5 with pivot 0.5 goes to
        // 55.
        child->anchoredPosition.x = x + child->pivot.x * width;
        if (controlChildHeight) {
            child->anchorMin.y = 0.0f;
            child->anchorMax.y = 1.0f;
            // With top padding 10 and bottom 20, the stretched child becomes 30 shorter than the
            // row. A pivot of 0.5 then needs an offset of -5 to leave 10 above it.
            child->sizeDelta.y = -(padding.top + padding.bottom);
            child->anchoredPosition.y =
                padding.top - child->pivot.y * (padding.top + padding.bottom);
        } else {
            child->anchorMin.y = 0.5f;
            child->anchorMax.y = 0.5f;
            // The first term centres the child between the paddings; the second cancels the shift
            // of an off-centre pivot.
            child->anchoredPosition.y = (padding.top - padding.bottom) * 0.5f +
                                        (child->pivot.y - 0.5f) * child->sizeDelta.y;
        }
        x += width + spacing;
    }
}

}  // namespace engine
