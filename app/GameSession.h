#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "config/GameConfigData.h"
#include "engine/core/Runtime.h"
#include "engine/gfx/Renderer.h"
#include "engine/gfx/gl/GlBackend2D.h"
#include "engine/gfx/gl/GlDevice.h"
#include "engine/platform/Window.h"
#include "engine/widgets/ui/UiRenderer.h"

namespace skerry {

struct SessionSettings {
    int width = 1280;
    int height = 720;
    bool hidden = false;
    bool vsync = true;
    std::uint32_t seed = 1;
    std::string scene;  // the scene to start in
};

// The running game: the window, the runtime with every scene registered, the renderer with the
// game's look and the user interface drawn over it, both on OpenGL ES. The app drives it frame by
// frame; so do the end-to-end tests, through the very same path (window events, the frame loop,
// drawing). It knows no platform: the desktop and the browser each open their window (with its
// GL context current) and sound device, and hand them over.
class GameSession {
public:
    // On the desktop: an SDL window and sound through SDL_mixer (GameSessionDesktop.cpp).
    // Nothing, with `error` saying why, when the window, the renderer or the first scene fails.
    static std::unique_ptr<GameSession> Open(std::shared_ptr<const GameConfigData> config,
                                             const SessionSettings& settings, std::string& error);
    // On a window already open, its GL context current; the size and visibility settings are
    // the window's business then.
    static std::unique_ptr<GameSession> Open(std::shared_ptr<const GameConfigData> config,
                                             const SessionSettings& settings,
                                             std::unique_ptr<engine::Window> window,
                                             std::string& error);
    ~GameSession();

    // One drawn frame of `frameSeconds` real seconds: window events into the pointer, the layout
    // of the user interface inside the window's safe area, the logic frames the runtime's clock
    // owes (at most 8) with the screen's updates, then drawing (shown on screen by Present).
    void Step(double frameSeconds);
    // The same with exactly `logicFrames` logic frames, cut short when `stop` says so (a
    // script's or a replay's own clock). Returns the logic frames run.
    int Step(double frameSeconds, int logicFrames, const std::function<bool()>& stop = {});
    void Present() { window_->SwapBuffers(); }

    engine::Runtime& runtime() { return *runtime_; }
    engine::Window& window() { return *window_; }
    engine::Renderer& renderer() { return *renderer_; }
    engine::UiRenderer& ui() { return *ui_; }
    bool shouldQuit() const { return window_->shouldQuit(); }

private:
    GameSession() = default;
    void BeginFrame();
    void EndFrame();

    std::unique_ptr<engine::Window> window_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::gl::GlDevice> device_;
    std::unique_ptr<engine::gl::GlBackend2D> backend2D_;
    std::unique_ptr<engine::Renderer> renderer_;
    std::unique_ptr<engine::UiRenderer> ui_;
};

}  // namespace skerry
