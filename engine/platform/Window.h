#pragma once

#include <cstdint>
#include <vector>

namespace engine {

// Pixels that notches, rounded corners and system bars take from each edge of the screen.
struct ScreenInsets {
    float left = 0.0f;
    float top = 0.0f;
    float right = 0.0f;
    float bottom = 0.0f;
};

class PointerInput;

// The screen the game draws to, or none at all in a headless run. Sizes are drawable pixels,
// which on a high-density screen are more than the window's points.
class Window {
public:
    virtual ~Window() = default;

    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual void SwapBuffers() = 0;
    virtual void SetVsync(bool on) = 0;
    virtual bool shouldQuit() const = 0;
    virtual void RequestQuit() = 0;
    virtual bool hasFocus() const = 0;
    // Starts the pointer's new frame (BeginFrame) and feeds it every pending event. A request
    // to quit or close sets shouldQuit, losing focus releases what was held, and a resize
    // updates the size.
    virtual void PumpEvents(PointerInput& input) = 0;
    // No screen and no GL context: nothing is drawn.
    virtual bool IsHeadless() const = 0;
    virtual ScreenInsets safeInsets() const { return {}; }
    // The picture drawn so far this frame (read before SwapBuffers), RGBA rows from the top.
    // False where the window cannot read it back (no GL, or GL reported an error).
    virtual bool ReadPixels(std::vector<std::uint8_t>& rgba) const = 0;
};

}  // namespace engine
