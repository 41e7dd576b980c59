#pragma once

#include "engine/gfx/pipeline/RenderBackend.h"
#include "engine/gfx/pipeline/RenderPassEvent.h"

namespace engine {

class CommandBuffer;
class ScriptableRenderContext;
struct RenderingData;

// One step of a camera's frame, added by a renderer feature. The renderer calls, per camera
// frame: OnCameraSetup and Configure (recording into the camera's set-up list), Execute at the
// pass's point in the frame, then OnCameraCleanup and FrameCleanup (recording into the clean-up
// list). Every operation does nothing unless overridden.
class ScriptableRenderPass {
public:
    virtual ~ScriptableRenderPass() = default;

    RenderPassEvent renderPassEvent = RenderPassEvent::AfterRenderingOpaques;

    virtual void OnCameraSetup(CommandBuffer& /*cmd*/, const RenderingData& /*renderingData*/) {}
    virtual void Configure(CommandBuffer& /*cmd*/,
                           const RenderTextureDescriptor& /*cameraTextureDescriptor*/) {}
    virtual void Execute(ScriptableRenderContext& /*context*/,
                         const RenderingData& /*renderingData*/) {}
    virtual void OnCameraCleanup(CommandBuffer* /*cmd*/) {}
    virtual void FrameCleanup(CommandBuffer* /*cmd*/) {}
};

}  // namespace engine
