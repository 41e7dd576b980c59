#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Camera;
class Material;

// An image a command reads or writes: the camera's colour image, or a temporary image named by
// a shader property id.
struct RenderTargetIdentifier {
    enum class Kind { CameraTarget, Temporary };
    Kind kind = Kind::CameraTarget;
    int id = 0;

    static RenderTargetIdentifier CameraTarget() { return {Kind::CameraTarget, 0}; }
    static RenderTargetIdentifier Temporary(int propertyId) {
        return {Kind::Temporary, propertyId};
    }
    bool operator==(const RenderTargetIdentifier&) const = default;
};

enum class FilterMode { Point, Bilinear };

// Size and format of an image: a camera's colour image, or a temporary one made like it.
struct RenderTextureDescriptor {
    int width = 0;
    int height = 0;
    int depthBufferBits = 24;
    int msaaSamples = 1;
    bool operator==(const RenderTextureDescriptor&) const = default;
};

// Which objects a draw picks: a range of render queues and a layer mask.
struct FilteringSettings {
    int renderQueueMin = 0;
    int renderQueueMax = 5000;
    std::uint32_t layerMask = 0xFFFFFFFFu;
    bool includeMotionVectors = true;

    static constexpr int kOpaqueMin = 0;
    static constexpr int kOpaqueMax = 2500;
    static constexpr int kTransparentMin = 2501;
    static constexpr int kTransparentMax = 5000;
};

enum class SortingCriteria { CommonOpaque, CommonTransparent };

// How a draw draws: the shader passes it uses and the sorting.
struct DrawingSettings {
    std::vector<std::string> shaderPassNames;
    SortingCriteria sorting = SortingCriteria::CommonOpaque;
};

// What the render pipeline asks of the device that draws. The GL device implements it; tests
// use a recording one.
class RenderBackend {
public:
    virtual ~RenderBackend() = default;

    // Starts a camera's frame: its colour image is `target` sized.
    virtual void BeginCamera(const Camera& camera, const RenderTextureDescriptor& target) = 0;
    virtual void ClearRenderTarget(bool clearDepth, bool clearColor, const glm::vec4& color) = 0;
    virtual void GetTemporaryRT(int propertyId, const RenderTextureDescriptor& descriptor,
                                FilterMode filter) = 0;
    virtual void ReleaseTemporaryRT(int propertyId) = 0;
    // Copies `source` into `destination`, through `material` (shader pass `pass`) when given,
    // else as a plain copy sampled with the source's filtering.
    virtual void Blit(RenderTargetIdentifier source, RenderTargetIdentifier destination,
                      const Material* material, int pass) = 0;
    virtual void SetGlobalMatrix(const std::string& name, const glm::mat4& value) = 0;
    // Draws the camera's visible objects that pass the filter into the camera's colour image.
    virtual void DrawRenderers(const Camera& camera, const FilteringSettings& filtering,
                               const DrawingSettings& drawing) = 0;
    virtual void BeginSample(const std::string& name) = 0;
    virtual void EndSample(const std::string& name) = 0;
    virtual void EndCamera(const Camera& camera) = 0;
};

}  // namespace engine
