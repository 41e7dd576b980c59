/*
 * Turns mouse, touch and focus events into one primary pointer plus a list of touches. Events
 * reach the On methods directly or through Apply. Those methods update the mouse and touch state,
 * and when the primary changes hands they go through Press and Release, which set the per-frame
 * flags. BeginFrame has to run before a frame's events, since it clears those flags and drops the
 * touches that ended.
 */
#include "engine/platform/PointerInput.h"

#include <algorithm>

namespace engine {
namespace {

bool Ended(TouchPhase phase) {
    return phase == TouchPhase::Up || phase == TouchPhase::Cancel;
}

}  // namespace

void PointerInput::BeginFrame() {
    pressed_ = false;
    released_ = false;
    cancelled_ = false;
    // The finger's id outlives its release until this point, so the frame of the lift can still
    // name it.
    if (primarySource_ != Source::Touch) {
        primaryFinger_.reset();
    }
    std::erase_if(touches_, [](const TouchPoint& t) { return Ended(t.phase); });
    for (TouchPoint& t : touches_) {
        t.phase = TouchPhase::Stationary;
    }
}

void PointerInput::OnMouseButton(bool down, glm::vec2 position) {
    OnMouseMove(position);
    // A repeated state changes nothing beyond the position. The button-up that arrives after a
    // focus loss also stops here, because OnFocusLost has already cleared mouseDown_.
    if (down == mouseDown_) {
        return;
    }
    mouseDown_ = down;
    if (down) {
        if (primarySource_ == Source::None) {
            Press(Source::Mouse, position);
        }
    } else if (primarySource_ == Source::Mouse) {
        Release(false);
    }
}

void PointerInput::OnMouseMove(glm::vec2 position) {
    mousePosition_ = position;
    if (primarySource_ != Source::Touch) {
        primaryPosition_ = position;
    }
}

void PointerInput::OnTouch(std::int64_t fingerId, TouchPhase phase, glm::vec2 position) {
    TouchPoint* touch = FindLiveTouch(fingerId);
    const bool isPrimary = primarySource_ == Source::Touch && primaryFinger_ == fingerId;
    switch (phase) {
        case TouchPhase::Down:
            if (touch != nullptr) {  // a repeated down reads as a move
                OnTouch(fingerId, TouchPhase::Move, position);
                return;
            }
            // A finger that lifts and lands again within one frame gets a second entry, because
            // FindLiveTouch skips the ended one.
            touches_.push_back({fingerId, position, TouchPhase::Down});
            if (primarySource_ == Source::None) {
                primaryFinger_ = fingerId;
                Press(Source::Touch, position);
            }
            return;
        case TouchPhase::Move:
        case TouchPhase::Stationary:
            if (touch == nullptr) {
                return;
            }
            touch->position = position;
            // A finger that lands and moves in the same frame stays Down, so readers of the list
            // don't miss its start.
            if (touch->phase != TouchPhase::Down) {
                touch->phase = TouchPhase::Move;
            }
            break;
        case TouchPhase::Up:
        case TouchPhase::Cancel:
            if (touch == nullptr) {
                return;
            }
            touch->position = position;
            touch->phase = phase;
            break;
    }
    if (isPrimary) {
        primaryPosition_ = position;
        if (Ended(phase)) {
            Release(phase == TouchPhase::Cancel);
        }
    }
}

void PointerInput::OnFocusLost() {
    mouseDown_ = false;
    for (TouchPoint& t : touches_) {
        if (!Ended(t.phase)) {
            t.phase = TouchPhase::Cancel;
        }
    }
    // With nothing held there is no release to report, so released_ and cancelled_ keep their
    // values.
    if (primaryHeld_) {
        Release(true);
    }
    // Invoked last, so listeners find the pointer already released.
    FocusLost.Invoke();
}

void PointerInput::Apply(const PointerEvent& event) {
    switch (event.kind) {
        case PointerEvent::Kind::MouseButton:
            OnMouseButton(event.down, event.position);
            break;
        case PointerEvent::Kind::MouseMove:
            OnMouseMove(event.position);
            break;
        case PointerEvent::Kind::Touch:
            OnTouch(event.fingerId, event.phase, event.position);
            break;
        case PointerEvent::Kind::FocusLost:
            OnFocusLost();
            break;
    }
}

void PointerInput::Press(Source source, glm::vec2 position) {
    primarySource_ = source;
    primaryHeld_ = true;
    pressed_ = true;
    primaryPosition_ = position;
    pressPosition_ = position;
}

void PointerInput::Release(bool cancelled) {
    primarySource_ = Source::None;
    primaryHeld_ = false;
    released_ = true;
    cancelled_ = cancelled;
}

// The pointer refers into touches_, so adding or erasing a touch invalidates it.
TouchPoint* PointerInput::FindLiveTouch(std::int64_t fingerId) {
    auto it = std::find_if(touches_.begin(), touches_.end(), [&](const TouchPoint& t) {
        return t.fingerId == fingerId && !Ended(t.phase);
    });
    return it == touches_.end() ? nullptr : &*it;
}

}  // namespace engine
