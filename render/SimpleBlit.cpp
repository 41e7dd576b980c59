/*
 * Runs the camera's colour image through a material by way of a temporary image of the same
 * description. Create makes the pass, and AddRenderPasses hands it the current colour target and
 * settings before queueing it. Configure then allocates the temporary image that Execute blits
 * into and out of, so it has to come first.
 */
#include "render/SimpleBlit.h"

#include "engine/gfx/Camera.h"
#include "engine/gfx/pipeline/CommandBuffer.h"
#include "engine/gfx/pipeline/CommandBufferPool.h"
#include "engine/gfx/pipeline/RenderingData.h"
#include "engine/gfx/pipeline/ScriptableRenderContext.h"
#include "engine/gfx/pipeline/ScriptableRenderer.h"
#include "engine/gfx/pipeline/ShaderProperty.h"

namespace skerry {

using engine::CameraType;
using engine::CommandBuffer;
using engine::CommandBufferPool;

SimpleBlit::CustomRenderPass::CustomRenderPass(const Settings* settings,
                                               engine::RenderPassEvent event)
    : settings(settings),
      tempTexture(engine::RenderTargetIdentifier::Temporary(
          engine::ShaderProperty::PropertyToID("_TempTexture"))) {
    renderPassEvent = event;
}

void SimpleBlit::CustomRenderPass::FrameCleanup(CommandBuffer* /*cmd*/) {}

void SimpleBlit::CustomRenderPass::Configure(
    CommandBuffer& cmd, const engine::RenderTextureDescriptor& cameraTextureDescriptor) {
    cmd.GetTemporaryRT(tempTexture.id, cameraTextureDescriptor);
}

void SimpleBlit::CustomRenderPass::Execute(engine::ScriptableRenderContext& context,
                                           const engine::RenderingData& renderingData) {
    const engine::CameraData& cameraData = renderingData.cameraData;
    // Besides game cameras, the scene view's camera is let through; other cameras keep their image
    // untouched.
    if (settings == nullptr ||
        (cameraData.cameraType != CameraType::Game && !cameraData.isSceneViewCamera)) {
        return;
    }
    // Fetched on each execution, so a material swapped or cleared in the settings takes effect
    // without calling Create again.
    material = settings->material;
    if (!material) {
        return;
    }

    CommandBuffer* cmd = CommandBufferPool::Get("Simple Blit");
    cmd->Clear();
    // The matrix is set ahead of the blit in the same command list, so the material can already
    // read it when it runs.
    if (settings->setGlobalInverseView) {
        cmd->SetGlobalMatrix(settings->inverseViewPropertyName,
                             cameraData.camera->cameraToWorldMatrix());
    }
    // Goes through the temporary image because the material cannot reliably read the image it is
    // writing to. The second blit, without a material, brings the result back.
    cmd->Blit(source, tempTexture, material.get(), 0);
    cmd->Blit(tempTexture, source);
    context.ExecuteCommandBuffer(*cmd);
    cmd->Clear();
    CommandBufferPool::Release(cmd);
}

void SimpleBlit::Create() {
    m_ScriptablePass = std::make_unique<CustomRenderPass>(&settings, settings.renderPassEvent);
}

void SimpleBlit::AddRenderPasses(engine::ScriptableRenderer& renderer,
                                 engine::RenderingData& /*renderingData*/) {
    // Before Create has run there is no pass to queue.
    if (!m_ScriptablePass) {
        return;
    }
    // Set each time the pass is queued, because Execute reads and writes whatever target is stored
    // here.
    m_ScriptablePass->source = renderer.cameraColorTarget();
    m_ScriptablePass->settings = &settings;
    renderer.EnqueuePass(m_ScriptablePass.get());
}

}  // namespace skerry
