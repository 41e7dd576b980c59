#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/platform/Window.h"

struct SDL_Window;

namespace engine {

struct WindowSettings {
    std::string title = "Skerry";
    int width = 1280;  // landscape
    int height = 720;
    bool resizable = true;
    bool highDpi = true;
    bool vsync = true;
    bool hidden = false;
};

// A desktop window with an OpenGL ES 3.0 context, on SDL2. Owns SDL's video and event
// subsystems for its whole life, so there is one at a time.
class SdlWindow : public Window {
public:
    // Null, with `error` naming what failed, when SDL, the window or the context cannot be made.
    static std::unique_ptr<SdlWindow> Create(const WindowSettings& settings, std::string& error);
    ~SdlWindow() override;
    SdlWindow(const SdlWindow&) = delete;
    SdlWindow& operator=(const SdlWindow&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }
    void SwapBuffers() override;
    // Falls back to no vsync where the driver has none.
    void SetVsync(bool on) override;
    bool vsync() const { return vsync_; }
    bool shouldQuit() const override { return quit_; }
    void RequestQuit() override { quit_ = true; }
    bool hasFocus() const override { return focus_; }
    void PumpEvents(PointerInput& input) override;
    bool IsHeadless() const override { return false; }

    bool ReadPixels(std::vector<std::uint8_t>& rgba) const override;

    // The size in points, the unit of SDL's mouse coordinates (as of the last resize pumped).
    int pointsWide() const { return pointsWide_; }
    int pointsHigh() const { return pointsHigh_; }

    // A left-button mouse event at a point of this window (in points), put into SDL's event
    // queue as a player's mouse sends it, for the next PumpEvents to read: a script playing the
    // pointer. False, with SDL's reason in `error`, when the queue does not take it.
    enum class MouseAction { Move, Press, Release };
    bool QueueMouse(MouseAction action, int x, int y, std::string& error) const;

private:
    SdlWindow(SDL_Window* window, void* context);
    void UpdateSize();

    SDL_Window* window_;
    void* context_;  // SDL_GLContext
    std::uint32_t windowId_;
    int width_ = 0;
    int height_ = 0;
    int pointsWide_ = 0;
    int pointsHigh_ = 0;
    glm::vec2 pixelsPerPoint_{1.0f};  // mouse coordinates come in points
    bool vsync_ = false;
    bool quit_ = false;
    bool focus_ = true;
};

}  // namespace engine
