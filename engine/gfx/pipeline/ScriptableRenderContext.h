#pragma once

#include <cstddef>
#include <set>
#include <variant>
#include <vector>

#include "engine/gfx/pipeline/CommandBuffer.h"
#include "engine/gfx/pipeline/RenderBackend.h"

namespace engine {

class Camera;

// Work for the render backend, scheduled by the renderer and its passes and run in the order it
// was scheduled when Submit is called. Scheduled command lists are copied, so a list can be
// cleared and pooled again at once.
class ScriptableRenderContext {
public:
    explicit ScriptableRenderContext(RenderBackend& backend) : backend_(backend) {}

    void BeginCamera(const Camera& camera, const RenderTextureDescriptor& target);
    void EndCamera(const Camera& camera);
    void ExecuteCommandBuffer(const CommandBuffer& commandBuffer);
    void DrawRenderers(const Camera& camera, const DrawingSettings& drawingSettings,
                       const FilteringSettings& filteringSettings);
    // Schedules the release of every temporary image requested through this context and not
    // released yet.
    void ReleaseTemporaryRTs();

    // Runs everything scheduled, in order, and empties the schedule.
    void Submit();
    std::size_t scheduledCount() const { return scheduled_.size(); }

private:
    struct BeginCameraWork {
        const Camera* camera;
        RenderTextureDescriptor target;
    };
    struct EndCameraWork {
        const Camera* camera;
    };
    struct DrawRenderersWork {
        const Camera* camera;
        DrawingSettings drawing;
        FilteringSettings filtering;
    };
    using Work =
        std::variant<CommandBuffer::Command, BeginCameraWork, EndCameraWork, DrawRenderersWork>;

    RenderBackend& backend_;
    std::vector<Work> scheduled_;
    std::set<int> heldTemporaries_;  // property ids, in the order they are released
};

}  // namespace engine
