#pragma once

namespace engine {

// Points in a camera's frame where a pass runs, in frame order.
enum class RenderPassEvent : int {
    BeforeRenderingOpaques,
    AfterRenderingOpaques,
    BeforeRenderingTransparents,
    AfterRenderingTransparents,
    BeforeRenderingPostProcessing,
    AfterRenderingPostProcessing,
    AfterRendering,
};

}  // namespace engine
