#pragma once

#include <memory>
#include <string>

#include "engine/gfx/Material.h"
#include "engine/gfx/pipeline/RenderBackend.h"
#include "engine/gfx/pipeline/RenderPassEvent.h"
#include "engine/gfx/pipeline/ScriptableRenderPass.h"
#include "engine/gfx/pipeline/ScriptableRendererFeature.h"

namespace skerry {

// A full-screen effect: every game camera's colour image runs through the material of the
// settings and is written back. Without a material it does nothing. The camera-to-world matrix
// can be published first, for effects that turn depth back into world positions.
class SimpleBlit : public engine::ScriptableRendererFeature {
public:
    struct Settings {
        bool setGlobalInverseView = true;
        std::string inverseViewPropertyName = "_InverseView";
        engine::MaterialRef material;  // the effect; read anew every frame
        engine::RenderPassEvent renderPassEvent =
            engine::RenderPassEvent::AfterRenderingTransparents;
    };

    class CustomRenderPass : public engine::ScriptableRenderPass {
    public:
        CustomRenderPass(const Settings* settings, engine::RenderPassEvent event);

        engine::RenderTargetIdentifier source;
        const Settings* settings;  // the feature's; may be absent
        engine::RenderTargetIdentifier tempTexture;
        engine::MaterialRef material;  // this frame's, from settings

        // The temporary image is released by the pipeline when the camera has finished.
        void FrameCleanup(engine::CommandBuffer* cmd) override;
        void Configure(engine::CommandBuffer& cmd,
                       const engine::RenderTextureDescriptor& cameraTextureDescriptor) override;
        void Execute(engine::ScriptableRenderContext& context,
                     const engine::RenderingData& renderingData) override;
    };

    std::unique_ptr<CustomRenderPass> m_ScriptablePass;  // made by Create
    Settings settings;

    void Create() override;
    void AddRenderPasses(engine::ScriptableRenderer& renderer,
                         engine::RenderingData& renderingData) override;
};

}  // namespace skerry
