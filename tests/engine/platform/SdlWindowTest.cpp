/*
 * Opens real SDL windows on the offscreen video driver and checks them through OpenGL, the SDL
 * event queue and the PointerInput they fill. The fixture picks the driver through an environment
 * variable, creates the window, and offers helpers that push made-up SDL events. A test pushes
 * events, calls PumpEvents to turn them into pointer state, and then reads the input or the
 * window. A final test outside the fixture takes the displays away and checks the error text when
 * no window can be opened.
 */
#include <GLES3/gl3.h>
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/PointerInput.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace engine {
namespace {

// Looks through the drivers compiled into SDL. A match means that SDL can try the driver, not that
// it will start on this machine.
bool VideoDriverBuiltIn(const char* name) {
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        if (std::strcmp(SDL_GetVideoDriver(i), name) == 0) {
            return true;
        }
    }
    return false;
}

// Sets an environment variable (or unsets it, for nullopt) for the life of the scope.
class ScopedEnv {
public:
    // Keeps the name pointer without copying the text, so it must outlive the object; the callers
    // here pass string literals.
    ScopedEnv(const char* name, std::optional<std::string> value) : name_(name) {
        if (const char* old = std::getenv(name)) {
            // Copied into a string because the text that getenv returns may change or go away once
            // Set modifies the environment.
            old_ = old;
        }
        Set(value);
    }
    // An empty old_ means that the variable did not exist before, so it is unset again rather than
    // left as an empty string.
    ~ScopedEnv() { Set(old_); }
    // A copy would restore the old value a second time, possibly over one that was set in between.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    void Set(const std::optional<std::string>& value) {
        if (value) {
            // The last argument lets setenv replace an existing value; with 0 it would silently
            // keep the old one.
            setenv(name_, value->c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }
    const char* name_;
    std::optional<std::string> old_;
};

class SdlWindowTest : public testing::Test {
protected:
    // Runs after the fixture's members are built, so SDL_VIDEODRIVER already says offscreen when
    // the window is created. Skipping or failing here keeps the test body from running with a null
    // window.
    void SetUp() override {
        if (!VideoDriverBuiltIn("offscreen")) {
            GTEST_SKIP() << "this SDL has no offscreen video driver";
        }
        std::string error;
        window = SdlWindow::Create(WindowSettings{}, error);
        ASSERT_NE(window, nullptr) << error;
        ASSERT_TRUE(error.empty()) << error;
    }

    // Queues a finger event; nothing reaches the input until PumpEvents runs. x and y are
    // fractions of the window size, as SDL reports touches, so 0.25 and 0.5 mean 320 and 360 in a
    // 1280 by 720 window.
    void PushFinger(Uint32 type, SDL_FingerID finger, float x, float y) {
        SDL_Event event{};
        event.tfinger.type = type;
        event.tfinger.touchId = 1;
        event.tfinger.fingerId = finger;
        event.tfinger.x = x;
        event.tfinger.y = y;
        event.tfinger.pressure = 1.0f;
        // The window id is taken from the current GL window, so a window must exist and its
        // context must be current before an event is pushed.
        event.tfinger.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    // Unlike fingers, mouse events carry pixel positions. which names the mouse: 0 stands in for
    // an ordinary one, and SDL_TOUCH_MOUSEID marks events that SDL makes from touches.
    void PushMouseButton(Uint32 type, int x, int y, Uint32 which = 0,
                         Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event event{};
        event.button.type = type;
        event.button.which = which;
        event.button.button = button;
        event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        event.button.clicks = 1;
        event.button.x = x;
        event.button.y = y;
        event.button.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    void PushMouseMove(int x, int y, Uint32 which = 0) {
        SDL_Event event{};
        event.motion.type = SDL_MOUSEMOTION;
        event.motion.which = which;
        event.motion.x = x;
        event.motion.y = y;
        event.motion.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    void PushWindowEvent(SDL_WindowEventID id) {
        SDL_Event event{};
        event.window.type = SDL_WINDOWEVENT;
        // SDL keeps the window event id in a single byte, hence the cast.
        event.window.event = static_cast<Uint8>(id);
        event.window.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }

    // Declared before window so that it is built first and destroyed last: the variable keeps its
    // value until the window is gone.
    ScopedEnv driver_{"SDL_VIDEODRIVER", "offscreen"};
    std::unique_ptr<SdlWindow> window;
    PointerInput input;
};

TEST_F(SdlWindowTest, OpensALandscapeWindowWithAGles3Context) {
    const char* version = reinterpret_cast<const char*>(glGetString(GL_VERSION));
    // glGetString returns null without a current context, and building a string from null below
    // would be undefined.
    ASSERT_NE(version, nullptr);
    EXPECT_NE(std::string(version).find("OpenGL ES 3"), std::string::npos) << version;
    EXPECT_EQ(window->width(), 1280);
    EXPECT_EQ(window->height(), 720);
    EXPECT_FALSE(window->IsHeadless());
    EXPECT_FALSE(window->shouldQuit());
    EXPECT_TRUE(window->hasFocus());
}

TEST_F(SdlWindowTest, ReadPixelsGivesTheClearedColoursTopRowFirst) {
    struct Case {
        std::array<std::uint8_t, 4> top;
        std::array<std::uint8_t, 4> bottom;
    };
    const Case cases[] = {
        {{255, 0, 0, 255}, {0, 0, 255, 255}},
        {{0, 255, 0, 255}, {255, 255, 255, 255}},
        {{51, 102, 204, 255}, {0, 0, 0, 255}},
    };
    const int w = window->width();
    const int h = window->height();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "top " << int(c.top[0]) << "," << int(c.top[1]) << "," << int(c.top[2]));
        auto clear = [](const std::array<std::uint8_t, 4>& rgba) {
            glClearColor(rgba[0] / 255.0f, rgba[1] / 255.0f, rgba[2] / 255.0f, rgba[3] / 255.0f);
            glClear(GL_COLOR_BUFFER_BIT);
        };
        // glClear obeys the scissor box, so the test must be off while the bottom colour fills the
        // whole window. The top colour then overwrites just the upper half.
        glDisable(GL_SCISSOR_TEST);
        clear(c.bottom);
        glEnable(GL_SCISSOR_TEST);
        glScissor(0, h / 2, w, h - h / 2);  // GL's y runs up: this is the upper half
        clear(c.top);
        glDisable(GL_SCISSOR_TEST);

        std::vector<std::uint8_t> rgba;
        ASSERT_TRUE(window->ReadPixels(rgba));
        ASSERT_EQ(rgba.size(), static_cast<std::size_t>(w) * h * 4);
        // Counts the wrong pixels instead of checking them one by one, which could print 921600
        // failures for one flipped image.
        int wrong = 0;
        for (int y = 0; y < h; ++y) {
            // Row 0 of the result is the top of the picture, so rows 0 to 359 should hold the top
            // colour. Rows left in GL's own bottom-up order would come out swapped.
            const std::array<std::uint8_t, 4>& want = y < h / 2 ? c.top : c.bottom;
            for (int x = 0; x < w; ++x) {
                // Four bytes a pixel with no padding between rows: x 2 in row 1 starts at (1280 +
                // 2) * 4 = 5128.
                const std::size_t i = (static_cast<std::size_t>(y) * w + x) * 4;
                if (std::memcmp(&rgba[i], want.data(), 4) != 0) {
                    ++wrong;
                }
            }
        }
        EXPECT_EQ(wrong, 0);
    }
}

TEST_F(SdlWindowTest, FingerEventsBecomePixelTouches) {
    PushFinger(SDL_FINGERDOWN, 11, 0.25f, 0.5f);
    PushFinger(SDL_FINGERDOWN, 12, 0.75f, 0.25f);
    window->PumpEvents(input);
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).fingerId, 11);
    EXPECT_EQ(input.touch(0).position, glm::vec2(320, 360));
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Down);
    EXPECT_EQ(input.touch(1).fingerId, 12);
    EXPECT_EQ(input.touch(1).position, glm::vec2(960, 180));
    EXPECT_TRUE(input.primaryPressedThisFrame());
    EXPECT_EQ(input.firstTouchFinger(), 11);
    EXPECT_EQ(input.primaryPosition(), glm::vec2(320, 360));

    // Finger 11 moves to half of 1280, which is 640. Finger 12 lifts in the same pump, and since
    // it is not the primary, the press stays held.
    PushFinger(SDL_FINGERMOTION, 11, 0.5f, 0.5f);
    PushFinger(SDL_FINGERUP, 12, 0.75f, 0.25f);
    window->PumpEvents(input);
    EXPECT_FALSE(input.primaryPressedThisFrame());
    EXPECT_TRUE(input.primaryHeld());
    EXPECT_EQ(input.primaryPosition(), glm::vec2(640, 360));
    ASSERT_EQ(input.touchCount(), 2);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Move);
    EXPECT_EQ(input.touch(1).phase, TouchPhase::Up);

    // A fraction of 1.0 maps to the full size, 1280 by 720, with no clamping to the last pixel.
    PushFinger(SDL_FINGERUP, 11, 1.0f, 1.0f);
    window->PumpEvents(input);
    EXPECT_TRUE(input.primaryReleasedThisFrame());
    EXPECT_FALSE(input.primaryHeld());
    EXPECT_EQ(input.primaryPosition(), glm::vec2(1280, 720));
    ASSERT_EQ(input.touchCount(), 1);

    // No event is pushed, yet the lifted finger and the release flag must go. The test does not
    // call BeginFrame itself, so PumpEvents has to start the new frame.
    window->PumpEvents(input);
    EXPECT_EQ(input.touchCount(), 0);
    EXPECT_FALSE(input.primaryReleasedThisFrame());
}

TEST_F(SdlWindowTest, LeftMouseButtonDrivesThePrimary) {
    // The hover, the press and the drag use different places, so a press position taken from the
    // wrong event would be noticed.
    PushMouseMove(5, 6);
    PushMouseButton(SDL_MOUSEBUTTONDOWN, 100, 200);
    PushMouseMove(150, 250);
    window->PumpEvents(input);
    EXPECT_TRUE(input.primaryPressedThisFrame());
    EXPECT_TRUE(input.primaryHeld());
    EXPECT_EQ(input.primaryPressPosition(), glm::vec2(100, 200));
    EXPECT_EQ(input.primaryPosition(), glm::vec2(150, 250));
    EXPECT_EQ(input.mousePosition(), glm::vec2(150, 250));
    EXPECT_EQ(input.touchCount(), 0);

    PushMouseButton(SDL_MOUSEBUTTONUP, 160, 260);
    window->PumpEvents(input);
    EXPECT_TRUE(input.primaryReleasedThisFrame());
    EXPECT_FALSE(input.primaryHeld());
    EXPECT_EQ(input.primaryPosition(), glm::vec2(160, 260));
}

// Guards against counting a touch twice: SDL can send a mouse event for the same finger, and
// taking both would make one tap two pointers.
TEST_F(SdlWindowTest, IgnoresMiceThatAreNotThePrimary) {
    struct Case {
        const char* name;
        Uint32 which;
        Uint8 button;
    };
    const Case cases[] = {
        {"a mouse SDL made from a touch", SDL_TOUCH_MOUSEID, SDL_BUTTON_LEFT},
        {"the right button", 0, SDL_BUTTON_RIGHT},
        {"the middle button", 0, SDL_BUTTON_MIDDLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A real move puts the mouse at a known place first. If an ignored event slipped through,
        // the position would become 100, 200 or 300, 400.
        PushMouseMove(10, 10);
        window->PumpEvents(input);
        PushMouseButton(SDL_MOUSEBUTTONDOWN, 100, 200, c.which, c.button);
        // The extra move is sent just for the mouse made from touch. In the other cases which is
        // 0, the real mouse, whose moves do count whatever button is down.
        if (c.which == SDL_TOUCH_MOUSEID) {
            PushMouseMove(300, 400, c.which);
        }
        window->PumpEvents(input);
        EXPECT_FALSE(input.primaryPressedThisFrame());
        EXPECT_FALSE(input.primaryHeld());
        EXPECT_EQ(input.mousePosition(), glm::vec2(10, 10));
        PushMouseButton(SDL_MOUSEBUTTONUP, 100, 200, c.which, c.button);
        window->PumpEvents(input);
        EXPECT_FALSE(input.primaryReleasedThisFrame());
    }
}

TEST_F(SdlWindowTest, QuitAndCloseRequestsSetShouldQuit) {
    struct Case {
        const char* name;
        bool quitEvent;
    };
    for (const Case& c : {Case{"SDL_QUIT", true}, Case{"window close", false}}) {
        SCOPED_TRACE(c.name);
        std::string error;
        // Destroys the old window before the new one is made; assignment alone would run Create
        // first and have both alive at once. The second case also needs a new window because the
        // first left shouldQuit true.
        window.reset();
        window = SdlWindow::Create(WindowSettings{}, error);
        ASSERT_NE(window, nullptr) << error;
        // Handles whatever the new window queued at its start and shows that none of it counts as
        // a request to quit.
        window->PumpEvents(input);
        ASSERT_FALSE(window->shouldQuit());
        if (c.quitEvent) {
            SDL_Event event{};
            event.type = SDL_QUIT;
            ASSERT_EQ(SDL_PushEvent(&event), 1);
        } else {
            PushWindowEvent(SDL_WINDOWEVENT_CLOSE);
        }
        window->PumpEvents(input);
        EXPECT_TRUE(window->shouldQuit());
    }
}

TEST_F(SdlWindowTest, FocusLossReleasesWhatWasHeld) {
    PushFinger(SDL_FINGERDOWN, 3, 0.5f, 0.5f);
    window->PumpEvents(input);
    ASSERT_TRUE(input.primaryHeld());

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    window->PumpEvents(input);
    EXPECT_FALSE(window->hasFocus());
    EXPECT_FALSE(input.primaryHeld());
    EXPECT_TRUE(input.primaryReleasedThisFrame());
    EXPECT_TRUE(input.primaryCancelledThisFrame());
    // The cancelled finger is still listed in this frame, so that code following it by id learns
    // that it ended.
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).phase, TouchPhase::Cancel);

    PushWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    window->PumpEvents(input);
    EXPECT_TRUE(window->hasFocus());
}

TEST_F(SdlWindowTest, ResizeUpdatesTheSizeAndTheTouchScale) {
    SDL_SetWindowSize(SDL_GL_GetCurrentWindow(), 640, 360);
    // Queued after the resize, so one pump must take in the new size before it scales the finger:
    // half of 640 by 360 is 320, 180, where the old size would give 640, 360.
    PushFinger(SDL_FINGERDOWN, 1, 0.5f, 0.5f);
    window->PumpEvents(input);
    EXPECT_EQ(window->width(), 640);
    EXPECT_EQ(window->height(), 360);
    ASSERT_EQ(input.touchCount(), 1);
    EXPECT_EQ(input.touch(0).position, glm::vec2(320, 180));
}

// Uses no fixture, since that would choose the offscreen driver, which needs no display.
TEST(SdlWindowNoDisplayTest, ErrorPointsToTheOffscreenScreenshot) {
    struct Case {
        const char* name;
        std::optional<std::string> driver;
    };
    const Case cases[] = {
        {"no driver asked for", std::nullopt},
        {"x11", "x11"},
        {"wayland", "wayland"},
    };
    // With these still set, a run inside a desktop session could open a real window and Create
    // would succeed.
    ScopedEnv display("DISPLAY", std::nullopt);
    ScopedEnv wayland("WAYLAND_DISPLAY", std::nullopt);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        if (c.driver && !VideoDriverBuiltIn(c.driver->c_str())) {
            continue;  // this SDL cannot try it
        }
        // Lives for one round of the loop, so the previous value is back before the next case sets
        // its own. A nullopt unsets the variable and leaves the choice to SDL.
        ScopedEnv driver("SDL_VIDEODRIVER", c.driver);
        std::string error;
        std::unique_ptr<SdlWindow> window = SdlWindow::Create(WindowSettings{}, error);
        EXPECT_EQ(window, nullptr);
        EXPECT_NE(error.find("no X11 or Wayland display"), std::string::npos) << error;
        EXPECT_NE(error.find("SDL_VIDEODRIVER=offscreen skerry --screenshot shot.png"),
                  std::string::npos)
            << error;
    }
}

}  // namespace
}  // namespace engine
