/*
 * Feeds PointerInput scripted mouse, finger and focus events and checks what it reports at the end
 * of a frame. Two table tests share one shape: a case is a list of frames, and a frame is a
 * BeginFrame call, its events through Apply, then a comparison with the expected state. One table
 * follows the primary pointer, which a mouse or a finger can hold, and the other follows the list
 * of touches. State carries over from frame to frame within a case, so the frames of a case depend
 * on their order. The last test calls the OnMouseMove and OnTouch methods directly to tell the
 * different positions apart.
 */
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/PointerInput.h"

namespace glm {
// Readable positions in failure messages.
inline void PrintTo(const vec2& v, std::ostream* os) {
    *os << "(" << v.x << ", " << v.y << ")";
}
}  // namespace glm

namespace engine {
namespace {

using E = PointerEvent;
using P = TouchPhase;

// The primary pointer as it should look after a frame's events. held lasts across frames, while
// pressed, released and cancelled describe that one frame; a quick click gives held false with
// both pressed and released true.
struct Primary {
    bool held;
    bool pressed;
    bool released;
    glm::vec2 position;
    // Defaults to false so that just the cases that end in a cancel have to spell it out. A cancel
    // also counts as a release, so those cases set both.
    bool cancelled = false;
};

// An empty event list is a real step in a script: it shows that one-frame flags have gone while
// held and the position stay.
struct Frame {
    std::vector<PointerEvent> events;
    Primary expect;
};

struct Case {
    const char* name;
    std::vector<Frame> frames;
};

// Uses EXPECT rather than ASSERT so that one bad frame reports all its wrong fields together. The
// positions can be compared exactly because they are the very values that the events carried.
void ExpectPrimary(const PointerInput& input, const Primary& expect) {
    EXPECT_EQ(input.primaryHeld(), expect.held);
    EXPECT_EQ(input.primaryPressedThisFrame(), expect.pressed);
    EXPECT_EQ(input.primaryReleasedThisFrame(), expect.released);
    EXPECT_EQ(input.primaryCancelledThisFrame(), expect.cancelled);
    EXPECT_EQ(input.primaryPosition(), expect.position);
}

TEST(PointerInputTest, PrimaryPointerFrameByFrame) {
    const glm::vec2 a{10, 20};
    const glm::vec2 b{30, 40};
    const glm::vec2 c{50, 60};
    const glm::vec2 d{70, 80};
    // The primary belongs to whichever pointer pressed first, until that pointer lifts or is
    // cancelled. In the second-finger case finger 1 holds it at a, so finger 2 going down at b and
    // moving to c leaves the position at a, and just finger 1's own move brings it to d. After a
    // lift, a finger that is already down does not inherit it; a new press is needed.
    const Case cases[] = {
        {"mouse press, drag, release",
         {{{E::MouseMove(a)}, {false, false, false, a}},
          {{E::MouseDown(a)}, {true, true, false, a}},
          {{E::MouseMove(b), E::MouseMove(c)}, {true, false, false, c}},
          {{}, {true, false, false, c}},
          {{E::MouseUp(d)}, {false, false, true, d}},
          {{}, {false, false, false, d}}}},
        {"mouse hover moves the primary position",
         {{{E::MouseMove(a), E::MouseMove(b)}, {false, false, false, b}}}},
        {"fast mouse click inside one frame",
         {{{E::MouseDown(a), E::MouseMove(b), E::MouseUp(b)}, {false, true, true, b}},
          {{}, {false, false, false, b}}}},
        {"fast tap inside one frame",
         {{{E::Touch(7, P::Down, a), E::Touch(7, P::Up, a)}, {false, true, true, a}},
          {{}, {false, false, false, a}}}},
        {"release and press again inside one frame stays held",
         {{{E::MouseDown(a)}, {true, true, false, a}},
          {{E::MouseUp(a), E::MouseDown(b)}, {true, true, true, b}}}},
        {"first finger is the primary",
         {{{E::Touch(3, P::Down, a)}, {true, true, false, a}},
          {{E::Touch(3, P::Move, b)}, {true, false, false, b}},
          {{E::Touch(3, P::Up, c)}, {false, false, true, c}}}},
        {"second finger neither moves nor releases the primary",
         {{{E::Touch(1, P::Down, a)}, {true, true, false, a}},
          {{E::Touch(2, P::Down, b)}, {true, false, false, a}},
          {{E::Touch(2, P::Move, c), E::Touch(2, P::Up, c)}, {true, false, false, a}},
          {{E::Touch(1, P::Move, d)}, {true, false, false, d}}}},
        {"first finger up releases the primary while others stay down",
         {{{E::Touch(1, P::Down, a), E::Touch(2, P::Down, b)}, {true, true, false, a}},
          {{E::Touch(1, P::Up, c)}, {false, false, true, c}},
          {{E::Touch(2, P::Move, d)}, {false, false, false, c}}}},
        {"a finger going down after the primary lifted takes it again",
         {{{E::Touch(1, P::Down, a), E::Touch(2, P::Down, b)}, {true, true, false, a}},
          {{E::Touch(1, P::Up, a)}, {false, false, true, a}},
          {{E::Touch(3, P::Down, c)}, {true, true, false, c}}}},
        {"a held finger does not hand the primary over",
         {{{E::Touch(1, P::Down, a), E::Touch(2, P::Down, b)}, {true, true, false, a}},
          {{E::Touch(1, P::Up, a), E::Touch(2, P::Move, c)}, {false, false, true, a}}}},
        {"the mouse is ignored while a finger holds the primary",
         {{{E::Touch(1, P::Down, a)}, {true, true, false, a}},
          {{E::MouseDown(b), E::MouseMove(c)}, {true, false, false, a}},
          {{E::MouseUp(c)}, {true, false, false, a}},
          {{E::Touch(1, P::Up, d)}, {false, false, true, d}}}},
        {"fingers are ignored while the mouse holds the primary",
         {{{E::MouseDown(a)}, {true, true, false, a}},
          {{E::Touch(1, P::Down, b), E::Touch(1, P::Up, c)}, {true, false, false, a}},
          {{E::MouseUp(d)}, {false, false, true, d}}}},
        {"focus loss releases the held mouse as a cancel",
         {{{E::MouseDown(a)}, {true, true, false, a}},
          {{E::FocusLost()}, {false, false, true, a, true}},
          {{E::MouseUp(b)}, {false, false, false, b}}}},
        {"focus loss releases the held finger as a cancel",
         {{{E::Touch(1, P::Down, a)}, {true, true, false, a}},
          {{E::FocusLost()}, {false, false, true, a, true}},
          {{E::Touch(1, P::Up, b)}, {false, false, false, a}}}},
        {"focus loss with nothing held changes nothing",
         {{{E::MouseMove(a), E::FocusLost()}, {false, false, false, a}}}},
        {"a cancelled primary finger is a cancel",
         {{{E::Touch(1, P::Down, a)}, {true, true, false, a}},
          {{E::Touch(1, P::Cancel, b)}, {false, false, true, b, true}}}},
        {"a repeated mouse down is one press",
         {{{E::MouseDown(a)}, {true, true, false, a}},
          {{E::MouseDown(b)}, {true, false, false, b}}}},
        {"moves and lifts of unknown fingers are ignored",
         {{{E::Touch(9, P::Move, a), E::Touch(9, P::Up, a)}, {false, false, false, {0, 0}}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new object for the case, so that a pointer left held by one script cannot take the
        // primary in the next.
        PointerInput input;
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            // Adds the frame index to failure messages, since ExpectPrimary's own lines are the
            // same for all frames.
            SCOPED_TRACE(testing::Message() << "frame " << f);
            // Has to run before the frame's events: it ends the one-frame flags of the previous
            // frame. Called after them, it would wipe the press that is about to be checked.
            input.BeginFrame();
            for (const PointerEvent& event : c.frames[f].events) {
                input.Apply(event);
            }
            ExpectPrimary(input, c.frames[f].expect);
        }
    }
}

// Follows the touch list through the same kind of script. A lifted or cancelled finger stays
// listed for the frame in which it ended, so that callers can see the Up or Cancel, and is gone in
// the next.
TEST(PointerInputTest, TouchListFrameByFrame) {
    struct TouchFrame {
        std::vector<PointerEvent> events;
        std::vector<TouchPoint> touches;
        // The finger that started the touch, or nullopt once it has left the list, even if other
        // fingers are still down.
        std::optional<std::int64_t> firstFinger;
    };
    struct TouchCase {
        const char* name;
        std::vector<TouchFrame> frames;
    };
    const glm::vec2 a{1, 2};
    const glm::vec2 b{3, 4};
    const glm::vec2 c{5, 6};
    // In the ordering case finger 8 touches before finger 2, so it is listed first despite its
    // larger id. When 8 lifts and 4 arrives in one frame, the list is 8, 2, 4; a frame later it is
    // 2, 4 and there is no first finger, because 2 is not promoted.
    const TouchCase cases[] = {
        {"a finger's phases",
         {{{E::Touch(5, P::Down, a)}, {{5, a, P::Down}}, 5},
          {{}, {{5, a, P::Stationary}}, 5},
          {{E::Touch(5, P::Move, b)}, {{5, b, P::Move}}, 5},
          {{E::Touch(5, P::Up, c)}, {{5, c, P::Up}}, 5},
          {{}, {}, std::nullopt}}},
        {"moving in the frame it went down stays Down",
         {{{E::Touch(5, P::Down, a), E::Touch(5, P::Move, b)}, {{5, b, P::Down}}, 5}}},
        {"a tap inside one frame is listed as lifted",
         {{{E::Touch(5, P::Down, a), E::Touch(5, P::Up, b)}, {{5, b, P::Up}}, 5},
          {{}, {}, std::nullopt}}},
        {"fingers are listed in the order they touched",
         {{{E::Touch(8, P::Down, a), E::Touch(2, P::Down, b)},
           {{8, a, P::Down}, {2, b, P::Down}},
           8},
          {{E::Touch(4, P::Down, c), E::Touch(8, P::Up, a)},
           {{8, a, P::Up}, {2, b, P::Stationary}, {4, c, P::Down}},
           8},
          {{}, {{2, b, P::Stationary}, {4, c, P::Stationary}}, std::nullopt}}},
        {"a repeated down is a move",
         {{{E::Touch(5, P::Down, a)}, {{5, a, P::Down}}, 5},
          {{E::Touch(5, P::Down, b)}, {{5, b, P::Move}}, 5}}},
        {"focus loss cancels every finger",
         {{{E::Touch(1, P::Down, a), E::Touch(2, P::Down, b)},
           {{1, a, P::Down}, {2, b, P::Down}},
           1},
          {{E::FocusLost()}, {{1, a, P::Cancel}, {2, b, P::Cancel}}, 1},
          {{}, {}, std::nullopt}}},
        {"the mouse adds no touch", {{{E::MouseDown(a), E::MouseMove(b)}, {}, std::nullopt}}},
    };
    for (const TouchCase& c : cases) {
        SCOPED_TRACE(c.name);
        PointerInput input;
        for (std::size_t f = 0; f < c.frames.size(); ++f) {
            SCOPED_TRACE(testing::Message() << "frame " << f);
            input.BeginFrame();
            for (const PointerEvent& event : c.frames[f].events) {
                input.Apply(event);
            }
            const std::vector<TouchPoint>& expected = c.frames[f].touches;
            // Must stop the test on a mismatch: the loop below runs to touchCount and would index
            // past the end of expected if the input listed more touches.
            ASSERT_EQ(input.touchCount(), static_cast<int>(expected.size()));
            for (int i = 0; i < input.touchCount(); ++i) {
                const TouchPoint& want = expected[static_cast<std::size_t>(i)];
                EXPECT_EQ(input.touch(i).fingerId, want.fingerId) << "touch " << i;
                EXPECT_EQ(input.touch(i).position, want.position) << "touch " << i;
                EXPECT_EQ(input.touch(i).phase, want.phase) << "touch " << i;
            }
            EXPECT_EQ(input.firstTouchFinger(), c.frames[f].firstFinger);
        }
    }
}

// Mixes a mouse move with a finger to show that the positions are kept apart. The finger takes the
// primary from a hovering mouse, the press position stays where the finger went down, and the
// mouse position remains at its own last move.
TEST(PointerInputTest, MousePositionFollowsTheMouseOnly) {
    PointerInput input;
    input.BeginFrame();
    input.OnMouseMove({4, 5});
    input.OnTouch(1, TouchPhase::Down, {100, 200});
    input.OnTouch(1, TouchPhase::Move, {110, 210});
    EXPECT_EQ(input.mousePosition(), glm::vec2(4, 5));
    EXPECT_EQ(input.primaryPosition(), glm::vec2(110, 210));
    EXPECT_EQ(input.primaryPressPosition(), glm::vec2(100, 200));
    // A finger that holds the primary must not look like a pressed mouse button.
    EXPECT_FALSE(input.mouseButtonHeld());
}

}  // namespace
}  // namespace engine
