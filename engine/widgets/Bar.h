#pragma once

#include "engine/core/Component.h"

namespace engine {

// A bar widget: a value shown between a minimum and a maximum. The value always lies in
// [minValue, maxValue]; moving a bound moves the value with it.
class Bar : public Component {
public:
    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    float value() const { return value_; }

    void SetMinValue(float min);
    void SetMaxValue(float max);
    void SetValue(float value);
    // Fraction of the bar that is filled, 0 to 1.
    float normalizedValue() const;

private:
    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
};

}  // namespace engine
