/*
 * Holds a value within a range, shows it through the anchors of the fill and handle, and turns
 * pointer positions into values. ValueAt measures the pointer along travel(), and Clamped limits
 * the result. The value follows the pointer in LateUpdate while the slider is held, and Click
 * takes the release position.
 */
#include "engine/widgets/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/PointerInput.h"
#include "engine/widgets/EventSystem.h"

namespace engine {

void Slider::Awake() {
    Selectable::Awake();
    UpdateVisuals();
}

void Slider::SetRange(float min, float max) {
    if (!std::isfinite(min) || !std::isfinite(max)) {
        return;
    }
    min_ = std::min(min, max);
    max_ = std::max(min, max);
    // The value may move with the new bounds, but onValueChanged is not invoked here.
    value_ = Clamped(value_);
    UpdateVisuals();
}

float Slider::Clamped(float value) const {
    if (!std::isfinite(value)) {
        return value_;
    }
    value = std::clamp(value, min_, max_);
    // Rounding can leave the range: in 0.2 to 3.7, 3.7 rounds to 4 and is brought back to 3. A
    // range such as 0.2 to 0.8 holds no whole number, so the fraction stays.
    if (wholeNumbers && std::ceil(min_) <= std::floor(max_)) {
        value = std::clamp(std::round(value), std::ceil(min_), std::floor(max_));
    }
    return value;
}

void Slider::Set(float value, bool notify) {
    const float next = Clamped(value);
    // Compared after clamping, so dragging on past an end does not notify again.
    if (next == value_) {
        return;
    }
    value_ = next;
    UpdateVisuals();
    if (notify) {
        onValueChanged.Invoke(value_);
    }
}

float Slider::normalizedValue() const {
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Slider::SetNormalizedValue(float fraction) {
    SetValue(min_ + std::clamp(fraction, 0.0f, 1.0f) * (max_ - min_));
}

// The handle's anchors are fractions of its parent, so measuring along that parent keeps the
// handle under the pointer.
Rect Slider::travel() const {
    if (const RectTransform* handle = handleRect.get()) {
        if (const GameObject* area = handle->gameObject().parent()) {
            if (const auto* rect = area->GetComponent<RectTransform>()) {
                return rect->screenRect();
            }
        }
    }
    return restingScreenRect();
}

float Slider::ValueAt(const glm::vec2& screenPoint) const {
    const Rect along = travel();
    const float fraction =
        along.width > 0.0f ? std::clamp((screenPoint.x - along.x) / along.width, 0.0f, 1.0f) : 0.0f;
    // With travel from x 100, 400 wide, a pointer at 200 gives 0.25, or 2.5 in a range of 0 to 10.
    return Clamped(min_ + fraction * (max_ - min_));
}

void Slider::Click() {
    if (IsInteractable()) {
        SetValue(ValueAt(runtime().Get<PointerInput>().primaryPosition()));
    }
}

void Slider::LateUpdate() {
    Selectable::LateUpdate();
    const EventSystem* events = EventSystem::current(runtime());
    if (events != nullptr && events->pressedSelectable() == this && IsInteractable()) {
        SetValue(ValueAt(runtime().Get<PointerInput>().primaryPosition()));
    }
}

void Slider::UpdateVisuals() {
    const float fraction = normalizedValue();
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin.x = 0.0f;
        fill->anchorMax.x = fraction;
    }
    if (RectTransform* handle = handleRect.get()) {
        handle->anchorMin.x = fraction;
        handle->anchorMax.x = fraction;
        handle->pivot.x = 0.5f;  // centred on the value
        handle->anchoredPosition.x = 0.0f;
    }
}

}  // namespace engine
