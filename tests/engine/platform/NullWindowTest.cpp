/*
 * Checks the window that stands in for a real screen: its size, its swap count and quit flag, and
 * the way posted pointer events wait until PumpEvents hands them to a PointerInput.
 */
#include <gtest/gtest.h>

#include <glm/vec2.hpp>

#include "engine/platform/NullWindow.h"
#include "engine/platform/PointerInput.h"

namespace engine {
namespace {

TEST(NullWindowTest, IsAHeadlessScreenOfAFixedSize) {
    NullWindow window;
    EXPECT_TRUE(window.IsHeadless());
    EXPECT_EQ(window.width(), 1280);
    EXPECT_EQ(window.height(), 720);
    window.SetSize(1920, 1080);
    EXPECT_EQ(window.width(), 1920);
    EXPECT_EQ(window.height(), 1080);

    PointerInput input;
    for (int frame = 0; frame < 3; ++frame) {
        window.PumpEvents(input);
        window.SwapBuffers();
    }
    EXPECT_FALSE(window.shouldQuit());
    EXPECT_EQ(window.swapCount(), 3);
    window.RequestQuit();
    EXPECT_TRUE(window.shouldQuit());
}

TEST(NullWindowTest, PumpStartsAFrameAndDeliversPostedEventsInOrder) {
    NullWindow window;
    PointerInput input;
    window.Post(PointerEvent::Touch(4, TouchPhase::Down, {10, 20}));
    window.Post(PointerEvent::Touch(4, TouchPhase::Move, {30, 40}));
    EXPECT_EQ(input.touchCount(), 0);  // nothing arrives before the pump

    // Both events arrive in one pump, so the press and the later position show in the same frame.
    window.PumpEvents(input);
    EXPECT_TRUE(input.primaryPressedThisFrame());
    EXPECT_EQ(input.primaryPosition(), glm::vec2(30, 40));

    // A pump with nothing posted still starts a new frame: the press flag clears while the touch
    // stays held and becomes stationary.
    window.PumpEvents(input);
    EXPECT_FALSE(input.primaryPressedThisFrame());
    EXPECT_TRUE(input.primaryHeld());
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary);

    window.SetFocus(false);
    EXPECT_FALSE(window.hasFocus());
    // Losing focus reaches the input at the next pump, where it ends the held touch as both
    // released and cancelled.
    window.PumpEvents(input);
    EXPECT_TRUE(input.primaryReleasedThisFrame());
    EXPECT_TRUE(input.primaryCancelledThisFrame());
}

}  // namespace
}  // namespace engine
