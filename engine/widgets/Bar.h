#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/RectTransform.h"

namespace engine {

// A bar widget: a value shown between a minimum and a maximum. The value always lies in
// [minValue, maxValue]; moving a bound moves the value with it. The fill (a child laid out over
// the bar's area) spans the filled fraction from the left: its horizontal anchors run from 0 to
// normalizedValue(), its vertical anchors and offsets stay as they were built.
class Bar : public Component {
public:
    Ref<RectTransform> fillRect;

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    float value() const { return value_; }

    void SetMinValue(float min);
    void SetMaxValue(float max);
    void SetValue(float value);
    // Fraction of the bar that is filled, 0 to 1.
    float normalizedValue() const;
    // Anchors the fill to the filled fraction; every change of value does it, and so does the
    // start, for a fill assigned after the value. A bar has no per-frame work: a thousand health
    // bars cost nothing while their values stand still.
    void UpdateFill();

protected:
    void Start() override { UpdateFill(); }

private:
    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
};

}  // namespace engine
