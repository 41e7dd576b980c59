#pragma once

#include <algorithm>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/pipeline/RenderBackend.h"

namespace engine {

class GameObject;

// The sun, the ambient light and the haze of the scene shaders.
struct LightSettings {
    glm::vec3 direction =
        glm::normalize(glm::vec3(-0.45f, -1.0f, 0.35f));  // the way the light travels
    glm::vec3 color{1.0f, 0.96f, 0.88f};
    glm::vec3 skyAmbient{0.46f, 0.52f, 0.62f};
    glm::vec3 groundAmbient{0.22f, 0.26f, 0.34f};
    glm::vec3 fogColor{0.16f, 0.42f, 0.58f};
    float fogStart = 60.0f;
    float fogEnd = 160.0f;
    // The haze keeps clear of what the camera is framing: it starts no nearer than this many
    // times the distance to where the view's centre meets the plane y = fogFocusHeight (its
    // depth unchanged), so a view pulled back over a large map still shows it. 0: fixed.
    float fogBeyondFocus = 1.5f;
    float fogFocusHeight = 0.0f;

    // The haze's start and end for a camera at `position` looking along `forward`.
    glm::vec2 FogRangeFor(const glm::vec3& position, const glm::vec3& forward) const {
        float start = fogStart;
        if (fogBeyondFocus > 0.0f && forward.y < -1e-4f && position.y > fogFocusHeight) {
            const float focus = (position.y - fogFocusHeight) / -forward.y;
            start = std::max(start, focus * fogBeyondFocus);
        }
        return {start, start + (fogEnd - fogStart)};
    }
};

// Geometry rebuilt every frame (lines, particles, trails): world-space triangles drawn with a
// material and no model transform.
struct DynamicBatch {
    std::vector<Vertex> vertices;
    const Material* material = nullptr;
    std::uint32_t layer = 0;
};

struct FrameStats {
    int drawCalls = 0;
    int instances = 0;
    std::int64_t triangles = 0;
    int culled = 0;           // mesh renderers left out because they lie outside the camera's view
    int far = 0;              // mesh renderers drawn with their far stand-in
    int instanceUploads = 0;  // instanced draws whose instances changed since the last frame
};

// What the renderer draws a frame with: the render pipeline's commands, plus what the frame
// hands over (light, time, per-frame geometry, draw poses), the copy to the screen and reading
// the image back. The GL device implements it; a null one stands in where nothing is drawn.
class GraphicsDevice : public RenderBackend {
public:
    // Prepares the device (shaders, buffers); false with a message naming what failed.
    virtual bool Initialize(std::string& error) = 0;

    LightSettings lighting;
    // Seconds for animated shaders such as the sea's swell.
    float time = 0.0f;
    // Extra world-space geometry for the next draws (lines, particles, trails), replaced by the
    // caller every frame.
    std::vector<DynamicBatch> dynamicBatches;
    // Per moving object, the matrix that takes its current world pose to the pose to draw it at
    // (between fixed steps); applied to it and to its children. Replaced every frame.
    std::unordered_map<const GameObject*, glm::mat4> drawCorrections;

    // Copies the last camera's colour image to the screen, scaled to fit.
    virtual void PresentToScreen(int width, int height) = 0;
    // The last camera's colour image, rows top to bottom, RGBA.
    virtual bool ReadCameraImage(std::vector<std::uint8_t>& rgba, int& width, int& height) = 0;

    const FrameStats& stats() const { return stats_; }
    void ResetStats() { stats_ = {}; }
    // Why an image that the draws since the last ResetImageFault needed could not be made (too
    // large for the GPU, or refused by the driver): the draws into it are lost. Empty when every
    // image was made.
    const std::string& imageFault() const { return imageFault_; }
    void ResetImageFault() { imageFault_.clear(); }

protected:
    FrameStats stats_;
    std::string imageFault_;
};

// Draws nothing: for a renderer in a headless run or a test that only needs its frame hooks.
class NullGraphicsDevice : public GraphicsDevice {
public:
    bool Initialize(std::string&) override { return true; }
    void BeginCamera(const Camera&, const RenderTextureDescriptor&) override {}
    void ClearRenderTarget(bool, bool, const glm::vec4&) override {}
    void GetTemporaryRT(int, const RenderTextureDescriptor&, FilterMode) override {}
    void ReleaseTemporaryRT(int) override {}
    void Blit(RenderTargetIdentifier, RenderTargetIdentifier, const Material*, int) override {}
    void SetGlobalMatrix(const std::string&, const glm::mat4&) override {}
    void DrawRenderers(const Camera&, const FilteringSettings&, const DrawingSettings&) override {}
    void BeginSample(const std::string&) override {}
    void EndSample(const std::string&) override {}
    void EndCamera(const Camera&) override {}
    void PresentToScreen(int, int) override {}
    bool ReadCameraImage(std::vector<std::uint8_t>&, int&, int&) override { return false; }
};

}  // namespace engine
