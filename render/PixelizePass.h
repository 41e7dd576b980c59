#pragma once

#include <cstdint>

#include "engine/gfx/Material.h"
#include "engine/gfx/pipeline/RenderBackend.h"
#include "engine/gfx/pipeline/ScriptableRenderPass.h"
#include "render/PixelizeFeature.h"

namespace skerry {

// Reduces the camera's colour image to pixelScreenWidth x pixelScreenHeight blocks through the
// pixelize shader and copies it back at full size; first draws the opaque objects of the layer
// mask again. The settings belong to the feature and are read at every camera set-up.
class PixelizePass : public engine::ScriptableRenderPass {
public:
    using CustomPassSettings = PixelizeFeature::CustomPassSettings;

    PixelizePass(const CustomPassSettings& settings, std::uint32_t layerMask);
    PixelizePass(const CustomPassSettings&& settings, std::uint32_t layerMask) = delete;

    const CustomPassSettings& settings;
    engine::RenderTargetIdentifier colorBuffer;
    engine::RenderTargetIdentifier pixelBuffer;
    int pixelBufferID;
    engine::MaterialRef material;
    int pixelScreenHeight = 0;
    int pixelScreenWidth = 0;
    engine::FilteringSettings filteringSettings;

    void OnCameraSetup(engine::CommandBuffer& cmd,
                       const engine::RenderingData& renderingData) override;
    // Throws std::invalid_argument("cmd") without a command list.
    void OnCameraCleanup(engine::CommandBuffer* cmd) override;
    void Execute(engine::ScriptableRenderContext& context,
                 const engine::RenderingData& renderingData) override;
};

}  // namespace skerry
