#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/RectTransform.h"

namespace engine {

// A strip that scrolls sideways: the content (usually laid out by a HorizontalLayout) moves
// under the viewport, which carries a RectMask so only what lies inside it is drawn and hit.
// Drags move content.anchoredPosition.x; the content never leaves the viewport's edges, and
// content narrower than the viewport stays at the start. After a drag the strip may coast
// (inertia, in real time, so it also coasts while the game is paused).
//
// The event system drives it: a press on or inside the scroll view that moves past the drag
// threshold becomes a drag of the strip and clicks nothing.
class ScrollView : public Component {
public:
    Ref<RectTransform> viewport;  // none: the scroll view's own rectangle
    Ref<RectTransform> content;
    bool inertia = true;
    // The fraction of the coasting speed left after one second.
    float decelerationRate = 0.135f;

    // 0 with the content's start at the viewport's start, 1 with its end at the viewport's end;
    // 0 when the content fits.
    float normalizedPosition() const;
    void SetNormalizedPosition(float position);
    // Canvas units per second while coasting.
    float velocity() const { return velocity_; }
    bool isDragging() const { return dragging_; }
    void StopMovement() { velocity_ = 0.0f; }

    // Called by the event system, with pointer movements in screen pixels.
    void OnBeginDrag();
    void OnDrag(const glm::vec2& screenDelta);
    void OnEndDrag();

    // Moves the content back within the viewport.
    void Clamp();

protected:
    void LateUpdate() override;

private:
    Rect viewRect() const;
    // Moves the content by `dx` canvas units and clamps; false when an edge stopped it.
    bool MoveBy(float dx);

    bool dragging_ = false;
    float velocity_ = 0.0f;
};

}  // namespace engine
