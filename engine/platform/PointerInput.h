#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/Event.h"

namespace engine {

// Down and Up are the frame a finger touched and lifted; Stationary is a held finger that has
// not moved this frame. Cancel means the system took the touch away (focus loss, a gesture of
// the OS): treat it as a release that must not click.
enum class TouchPhase { Down, Move, Stationary, Up, Cancel };

struct TouchPoint {
    std::int64_t fingerId = 0;
    glm::vec2 position{0.0f};  // pixels, origin top-left, y down
    TouchPhase phase = TouchPhase::Down;
};

// One input event in the pointer model's own terms, so a headless run or a test can replay
// input without a platform.
struct PointerEvent {
    enum class Kind { MouseButton, MouseMove, Touch, FocusLost };

    Kind kind = Kind::MouseMove;
    bool down = false;  // MouseButton only
    std::int64_t fingerId = 0;
    TouchPhase phase = TouchPhase::Down;
    glm::vec2 position{0.0f};

    static PointerEvent MouseDown(glm::vec2 at) { return {Kind::MouseButton, true, 0, {}, at}; }
    static PointerEvent MouseUp(glm::vec2 at) { return {Kind::MouseButton, false, 0, {}, at}; }
    static PointerEvent MouseMove(glm::vec2 at) { return {Kind::MouseMove, false, 0, {}, at}; }
    static PointerEvent Touch(std::int64_t finger, TouchPhase phase, glm::vec2 at) {
        return {Kind::Touch, false, finger, phase, at};
    }
    static PointerEvent FocusLost() { return {Kind::FocusLost, false, 0, {}, {}}; }
};

// The game's one pointer: the left mouse button on a desktop, the first finger on a touch
// screen. Every platform feeds it; the UI and the game read only this.
//
// The primary pointer is taken by a press while it is free (the mouse button, or a finger going
// down) and held by that source alone until it lets go: other fingers, or the mouse during a
// touch, neither move nor release it. When the primary finger lifts, the primary is released
// even if other fingers remain; the next finger to go down takes it again.
//
// Flags are per frame: a press and a release inside one frame are both seen that frame.
class PointerInput {
public:
    // Starts a new frame: clears the pressed and released flags, drops the touches that ended
    // last frame and marks the held ones Stationary.
    void BeginFrame();

    void OnMouseButton(bool down, glm::vec2 position);
    void OnMouseMove(glm::vec2 position);
    // Positions in pixels; platforms that report normalised touches scale them by the window's
    // size first.
    void OnTouch(std::int64_t fingerId, TouchPhase phase, glm::vec2 position);
    // Releases everything held, as a cancel, and tells OnFocusLost: the window lost focus, the
    // app went to the background or the page was hidden.
    void OnFocusLost();
    engine::Event<> FocusLost;
    void Apply(const PointerEvent& event);

    bool primaryHeld() const { return primaryHeld_; }
    bool primaryPressedThisFrame() const { return pressed_; }
    bool primaryReleasedThisFrame() const { return released_; }
    // The release this frame was a cancel (focus loss, a cancelled touch), not a lift.
    bool primaryCancelledThisFrame() const { return cancelled_; }
    // Where the primary is, or was last: pixels, origin top-left, y down. With no press held the
    // mouse's hover moves it.
    glm::vec2 primaryPosition() const { return primaryPosition_; }
    // Where the latest primary press went down.
    glm::vec2 primaryPressPosition() const { return pressPosition_; }

    // The fingers down this frame, including those that lifted or were cancelled this frame,
    // in the order they touched.
    int touchCount() const { return static_cast<int>(touches_.size()); }
    const TouchPoint& touch(int index) const {
        return touches_.at(static_cast<std::size_t>(index));
    }
    // The finger that holds the primary pointer; it stays named through the frame it lifted.
    std::optional<std::int64_t> firstTouchFinger() const { return primaryFinger_; }

    glm::vec2 mousePosition() const { return mousePosition_; }
    bool mouseButtonHeld() const { return mouseDown_; }

private:
    enum class Source { None, Mouse, Touch };

    void Press(Source source, glm::vec2 position);
    void Release(bool cancelled);
    TouchPoint* FindLiveTouch(std::int64_t fingerId);

    Source primarySource_ = Source::None;
    bool primaryHeld_ = false;
    bool pressed_ = false;
    bool released_ = false;
    bool cancelled_ = false;
    glm::vec2 primaryPosition_{0.0f};
    glm::vec2 pressPosition_{0.0f};
    std::optional<std::int64_t> primaryFinger_;

    bool mouseDown_ = false;
    glm::vec2 mousePosition_{0.0f};

    std::vector<TouchPoint> touches_;
};

}  // namespace engine
