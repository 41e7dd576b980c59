/*
 * Each setter ends in SetValue, which clamps the value and re-anchors the fill.
 */
#include "engine/widgets/Bar.h"

#include <algorithm>

namespace engine {

void Bar::SetMinValue(float min) {
    min_ = min;
    // A minimum raised past the maximum drags it along, because std::clamp needs ordered bounds.
    max_ = std::max(max_, min_);
    SetValue(value_);
}

void Bar::SetMaxValue(float max) {
    max_ = max;
    min_ = std::min(min_, max_);
    SetValue(value_);
}

void Bar::SetValue(float value) {
    value_ = std::clamp(value, min_, max_);
    UpdateFill();
}

float Bar::normalizedValue() const {
    // Equal bounds give 0 instead of dividing by zero.
    return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void Bar::UpdateFill() {
    if (RectTransform* fill = fillRect.get()) {
        fill->anchorMin.x = 0.0f;
        fill->anchorMax.x = normalizedValue();
    }
}

}  // namespace engine
