#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/platform/PointerInput.h"
#include "engine/platform/Window.h"

namespace engine {

// The page's canvas with a WebGL 2 context (OpenGL ES 3.0 to the game), in a browser built with
// emscripten. The canvas fills the page: its drawable size follows its size on the page times the
// device pixel ratio, through resizes and turns of the device. Touches come with their ids and
// phases (the first finger is the primary pointer, as on the desktop), the mouse on desktops;
// every event the game takes is kept from the page, so nothing scrolls or zooms while playing.
// A hidden page loses focus. A lost WebGL context is reported; the page reloads when the browser
// gives the context back, since every GL object went with it.
class WebWindow : public Window {
public:
    // `canvas` is a CSS selector (`#canvas`). Null, with `error` naming what failed, when there
    // is no such canvas or it gives no WebGL 2 context.
    static std::unique_ptr<WebWindow> Create(const std::string& canvas, std::string& error);
    ~WebWindow() override;
    WebWindow(const WebWindow&) = delete;
    WebWindow& operator=(const WebWindow&) = delete;

    int width() const override { return width_; }
    int height() const override { return height_; }
    // The browser shows the frame when the animation frame returns.
    void SwapBuffers() override {}
    // Frames always follow the display.
    void SetVsync(bool) override {}
    bool shouldQuit() const override { return quit_; }
    void RequestQuit() override { quit_ = true; }
    bool hasFocus() const override { return visible_; }
    void PumpEvents(PointerInput& input) override;
    bool IsHeadless() const override { return false; }
    ScreenInsets safeInsets() const override { return insets_; }
    bool ReadPixels(std::vector<std::uint8_t>& rgba) const override;

    bool contextLost() const { return contextLost_; }

    // Events as the page delivers them (public for the page's callbacks).
    void Queue(const PointerEvent& event) { pending_.push_back(event); }
    void SetVisible(bool visible);
    void SetContextLost(bool lost) { contextLost_ = lost; }
    float pixelsPerCssPixel() const { return pixelsPerCssPixel_; }

private:
    WebWindow(std::string canvas, int context);
    void UpdateSize();

    std::string canvas_;
    int context_;  // EMSCRIPTEN_WEBGL_CONTEXT_HANDLE
    int width_ = 0;
    int height_ = 0;
    double cssWidth_ = 0.0;
    double cssHeight_ = 0.0;
    double devicePixelRatio_ = 0.0;
    float pixelsPerCssPixel_ = 1.0f;
    ScreenInsets insets_;
    bool quit_ = false;
    bool visible_ = true;
    bool contextLost_ = false;
    std::vector<PointerEvent> pending_;
};

}  // namespace engine
