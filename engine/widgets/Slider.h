#pragma once

#include <glm/glm.hpp>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/Selectable.h"

namespace engine {

// A value between a minimum and a maximum, set by the pointer along a track. The whole
// rectangle of the slider is its touch target (make it at least a thumb tall): a press anywhere
// on it moves the thumb under the pointer at once, the value follows the pointer while it is
// held (also beyond the slider's ends, where it stops at the minimum or the maximum), and a tap
// sets it where it landed. onValueChanged reports every change with the new value, and only
// changes.
//
// The thumb (`handleRect`) is centred at the value's fraction across its parent, the handle
// area: the track's travel, which is the slider's width less the thumb's, so that the thumb
// stays whole at both ends. Without a thumb the slider's own rectangle is the travel. The fill
// (`fillRect`) spans its parent from the left to the same fraction, as a Bar's fill does.
class Slider : public Selectable {
public:
    Event<float> onValueChanged;
    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    bool wholeNumbers = false;  // values are rounded to whole numbers

    float minValue() const { return min_; }
    float maxValue() const { return max_; }
    // The bounds, in either order; the value is kept inside them (without a report).
    void SetRange(float min, float max);
    float value() const { return value_; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    // 0 at the minimum, 1 at the maximum.
    float normalizedValue() const;
    void SetNormalizedValue(float fraction);

    // The value that a pointer at `screenPoint` sets: its place across the travel, clamped.
    float ValueAt(const glm::vec2& screenPoint) const;

    // A tap, as the event system delivers it: the value where the pointer was released.
    void Click() override;

protected:
    void Awake() override;
    // While the event system holds a press on the slider, the value follows the pointer.
    void LateUpdate() override;

private:
    void Set(float value, bool notify);
    float Clamped(float value) const;
    void UpdateVisuals();
    Rect travel() const;

    float min_ = 0.0f;
    float max_ = 1.0f;
    float value_ = 0.0f;
};

}  // namespace engine
