#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/gl/GlDevice.h"
#include "engine/gfx/pipeline/ScriptableRenderContext.h"
#include "engine/gfx/pipeline/ScriptableRenderer.h"
#include "engine/widgets/ui/UiRenderer.h"

namespace engine {

class Camera;
class Runtime;

// Draws a runtime's scenes into the window: every enabled game camera through the render
// pipeline and its features, then the main camera's image on the screen, then the user
// interface over it at the screen's full resolution. Lines, trails and particles are turned
// into camera-facing geometry each frame. Needs a current GL context.
class Renderer {
public:
    explicit Renderer(Runtime& runtime);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool Initialize(std::string& error);
    ScriptableRenderer& pipeline() { return pipeline_; }
    gl::GlDevice& device() { return device_; }
    UiRenderer& ui() { return ui_; }

    // Renders one frame for a screen of width × height pixels.
    void Render(int width, int height);
    // Why the last frame could not be drawn in full (an image it needed could not be made), or
    // empty when it was.
    const std::string& frameFault() const { return device_.imageFault(); }

private:
    void GatherEffects(const Camera& camera);
    void GatherDrawCorrections();

    Runtime& runtime_;
    gl::GlDevice device_;
    ScriptableRenderer pipeline_;
    ScriptableRenderContext context_;
    UiRenderer ui_;
    std::vector<Camera*> cameras_;
    int fixedStepListener_ = 0;
};

}  // namespace engine
