#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "config/GameConfigData.h"
#include "engine/core/Runtime.h"
#include "engine/gfx/Renderer.h"
#include "engine/platform/SdlWindow.h"

namespace skerry {

struct SessionSettings {
    int width = 1280;
    int height = 720;
    bool hidden = false;
    bool vsync = true;
    std::uint32_t seed = 1;
    std::string scene;  // the scene to start in
};

// The running game: the window, the runtime with every scene registered, and the renderer with
// the game's look. The app drives it frame by frame; so do the end-to-end tests, through the
// very same path (window events, the frame loop, drawing).
class GameSession {
public:
    // Nothing, with `error` saying why, when the window, the renderer or the first scene fails.
    static std::unique_ptr<GameSession> Open(std::shared_ptr<const GameConfigData> config,
                                             const SessionSettings& settings, std::string& error);
    ~GameSession();

    // One frame of `frameSeconds` real seconds: window events into the pointer, the layout of the
    // user interface, the frame loop, then drawing (shown on screen by Present).
    void Step(double frameSeconds);
    void Present() { window_->SwapBuffers(); }

    engine::Runtime& runtime() { return *runtime_; }
    engine::SdlWindow& window() { return *window_; }
    engine::Renderer& renderer() { return *renderer_; }
    bool shouldQuit() const { return window_->shouldQuit(); }

private:
    GameSession() = default;

    std::unique_ptr<engine::SdlWindow> window_;
    std::unique_ptr<engine::Runtime> runtime_;
    std::unique_ptr<engine::Renderer> renderer_;
};

}  // namespace skerry
