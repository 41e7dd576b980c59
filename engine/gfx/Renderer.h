#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/gfx/GraphicsDevice.h"
#include "engine/gfx/pipeline/ScriptableRenderContext.h"
#include "engine/gfx/pipeline/ScriptableRenderer.h"

namespace engine {

class Camera;
class Runtime;

// Draws a runtime's scenes through a graphics device: every enabled game camera through the
// render pipeline and its features, then the main camera's image on the screen (the user
// interface is drawn over it by its own renderer). Lines, trails and particles are turned into
// camera-facing geometry each frame, and moving objects are drawn between their last two fixed
// steps. The device must outlive the renderer, and the runtime too.
class Renderer {
public:
    Renderer(Runtime& runtime, GraphicsDevice& device);
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    bool Initialize(std::string& error);
    ScriptableRenderer& pipeline() { return pipeline_; }
    GraphicsDevice& device() { return device_; }

    // Renders one frame for a screen of width × height pixels.
    void Render(int width, int height);

    // When above 0 and below the screen's height: cameras draw into an image this many rows
    // high (with the screen's aspect), which is scaled up to the screen with nearest-neighbour
    // sampling. A picture pixelated to a coarse grid loses nothing when drawn at a small
    // multiple of that grid, and the fill costs a fraction of the screen's. 0: the screen's size.
    int renderRows = 0;
    // Why the last frame could not be drawn in full (an image it needed could not be made), or
    // empty when it was.
    const std::string& frameFault() const { return device_.imageFault(); }

private:
    void GatherEffects(const Camera& camera);
    void GatherDrawCorrections();

    Runtime& runtime_;
    GraphicsDevice& device_;
    ScriptableRenderer pipeline_;
    ScriptableRenderContext context_;
    std::vector<Camera*> cameras_;
    int fixedStepListener_ = 0;
};

}  // namespace engine
