/*
 * Scrolls the content by changing its anchoredPosition.x and then measuring where its rectangle
 * landed. Corrections are differences between the wanted and the measured left edge. Drags and
 * coasting share MoveBy, which does the clamping; a drag also builds up velocity_, which
 * LateUpdate spends once the drag has ended.
 */
#include "engine/widgets/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/HorizontalLayout.h"

namespace engine {

namespace {

constexpr float kStopSpeed = 1.0f;  // canvas units per second

}  // namespace

Rect ScrollView::viewRect() const {
    if (const RectTransform* view = viewport.get()) {
        return view->rect();
    }
    const auto* own = GetComponent<RectTransform>();
    return own != nullptr ? own->rect() : Rect{};
}

float ScrollView::normalizedPosition() const {
    const RectTransform* strip = content.get();
    if (strip == nullptr) {
        return 0.0f;
    }
    const Rect view = viewRect();
    const Rect shown = strip->rect();
    const float overflow = shown.width - view.width;
    // With the view at x 0 and 400 wide, content 1000 wide at x -300 overflows by 600, so the
    // position is 300 / 600 = 0.5.
    return overflow > 0.0f ? std::clamp((view.x - shown.x) / overflow, 0.0f, 1.0f) : 0.0f;
}

void ScrollView::SetNormalizedPosition(float position) {
    RectTransform* strip = content.get();
    if (strip == nullptr) {
        return;
    }
    const Rect view = viewRect();
    const Rect shown = strip->rect();
    const float overflow = std::max(0.0f, shown.width - view.width);
    const float left = view.x - std::clamp(position, 0.0f, 1.0f) * overflow;
    // Adding the difference works for whatever anchors and pivot the content has, because
    // anchoredPosition shifts its rectangle one for one.
    strip->anchoredPosition.x += left - shown.x;
    velocity_ = 0.0f;
}

void ScrollView::Clamp() {
    MoveBy(0.0f);
}

bool ScrollView::MoveBy(float dx) {
    RectTransform* strip = content.get();
    if (strip == nullptr) {
        return false;
    }
    strip->anchoredPosition.x += dx;
    const Rect view = viewRect();
    const Rect shown = strip->rect();
    const float overflow = shown.width - view.width;
    // For a view at 0, 400 wide, and content 1000 wide, the left edge may lie from -600 to 0. A
    // move to -650 is pulled back by 50 and returns false.
    const float left = overflow <= 0.0f ? view.x : std::clamp(shown.x, view.x - overflow, view.x);
    strip->anchoredPosition.x += left - shown.x;
    return left == shown.x;
}

void ScrollView::OnBeginDrag() {
    dragging_ = true;
    velocity_ = 0.0f;
}

void ScrollView::OnDrag(const glm::vec2& screenDelta) {
    const RectTransform* strip = content.get();
    const Canvas* canvas = strip != nullptr ? strip->canvas() : nullptr;
    const float scale = canvas != nullptr ? canvas->scaleFactor() : 1.0f;
    // The pointer moves in pixels and the content in canvas units: at scale 2, 30 pixels are 15
    // units.
    const float dx = scale > 0.0f ? screenDelta.x / scale : screenDelta.x;
    MoveBy(dx);
    const float dt = runtime().time().unscaledDeltaTime();
    // A frame without time would divide by zero below. The newest speed weighs 0.2 at 0.02 s, and
    // from 0.1 s upwards it replaces the old one outright.
    if (dt > 0.0f) {
        // Smoothed, so the last jittery frame of a flick does not decide the coast.
        velocity_ += (dx / dt - velocity_) * std::min(1.0f, dt * 10.0f);
    }
}

void ScrollView::OnEndDrag() {
    dragging_ = false;
    if (!inertia) {
        velocity_ = 0.0f;
    }
}

void ScrollView::LateUpdate() {
    // The layout runs before any clamping, so the edges are measured on the strip as it stands
    // after the rebuild.
    if (RectTransform* strip = content.get()) {
        if (auto* layout = strip->gameObject().GetComponent<HorizontalLayout>()) {
            layout->Rebuild();
        }
    }
    if (dragging_) {
        Clamp();
        return;
    }
    const float dt = runtime().time().unscaledDeltaTime();
    if (inertia && velocity_ != 0.0f && dt > 0.0f) {
        // Hitting an edge ends the coast, otherwise the strip would keep pushing against it until
        // the speed had decayed.
        if (!MoveBy(velocity_ * dt)) {
            velocity_ = 0.0f;
        }
        // The power makes the decay independent of the frame rate: two steps of 0.5 s multiply to
        // the same factor as one step of 1 s.
        velocity_ *= std::pow(decelerationRate, dt);
        if (std::abs(velocity_) < kStopSpeed) {
            velocity_ = 0.0f;
        }
    } else {
        Clamp();
    }
}

}  // namespace engine
