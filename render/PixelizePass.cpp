/*
 * Records two blits per camera, from the camera's colour image into a small temporary image and
 * back again. The constructor fixes what stays the same for the life of the pass: the event, the
 * temporary image's ID, the material and the draw filter. OnCameraSetup then finds the colour
 * target and allocates the small image, Execute uses both, and OnCameraCleanup releases the image,
 * so the three must run in that order for each camera.
 */
#include "render/PixelizePass.h"

#include <stdexcept>

#include "engine/gfx/Shaders.h"
#include "engine/gfx/pipeline/CommandBuffer.h"
#include "engine/gfx/pipeline/CommandBufferPool.h"
#include "engine/gfx/pipeline/RenderingData.h"
#include "engine/gfx/pipeline/ScriptableRenderContext.h"
#include "engine/gfx/pipeline/ScriptableRenderer.h"
#include "engine/gfx/pipeline/ShaderProperty.h"

namespace skerry {

using engine::CommandBuffer;
using engine::CommandBufferPool;
using engine::FilteringSettings;

// The pass keeps a reference to the caller's settings, so that object must outlive it. The event
// is copied here once, so changing it later in the settings does not move an existing pass.
PixelizePass::PixelizePass(const CustomPassSettings& settings, std::uint32_t layerMask)
    : settings(settings), pixelBufferID(engine::ShaderProperty::PropertyToID("_PixelBuffer")) {
    renderPassEvent = settings.renderPassEvent;
    pixelBuffer = engine::RenderTargetIdentifier::Temporary(pixelBufferID);
    if (!material) {
        material = engine::MakeMaterial(engine::shaders::kPixelize);
    }
    // Limits the extra draw to the opaque queue range, so transparent objects on the same layers
    // are not drawn a second time.
    filteringSettings.renderQueueMin = FilteringSettings::kOpaqueMin;
    filteringSettings.renderQueueMax = FilteringSettings::kOpaqueMax;
    filteringSettings.layerMask = layerMask;
    filteringSettings.includeMotionVectors = true;
}

void PixelizePass::OnCameraSetup(CommandBuffer& cmd, const engine::RenderingData& renderingData) {
    const engine::CameraData& cameraData = renderingData.cameraData;
    colorBuffer = cameraData.renderer->cameraColorTarget();

    pixelScreenHeight = settings.screenHeight;
    // Adding 0.5 before the cast rounds to the nearest column instead of cutting off: 144 rows at
    // an aspect of 1.6 give 230.4, so 230 columns.
    pixelScreenWidth = static_cast<int>(
        cameraData.camera->aspect() * static_cast<float>(pixelScreenHeight) + 0.5f);
    const float w = static_cast<float>(pixelScreenWidth);
    const float h = static_cast<float>(pixelScreenHeight);
    material->SetVector("_BlockCount", glm::vec4(w, h, 0.0f, 0.0f));
    // One block as a fraction of the whole image: 256 x 144 blocks give 1/256 and 1/144. Both
    // sizes are divisors here, so the height in the settings must be above zero.
    material->SetVector("_BlockSize", glm::vec4(1.0f / w, 1.0f / h, 0.0f, 0.0f));
    material->SetVector("_HalfBlockSize", glm::vec4(0.5f / w, 0.5f / h, 0.0f, 0.0f));

    // Starts from the camera's own descriptor so that everything except the two sizes matches its
    // target.
    engine::RenderTextureDescriptor descriptor = cameraData.cameraTargetDescriptor;
    descriptor.width = pixelScreenWidth;
    descriptor.height = pixelScreenHeight;
    // Point filtering gives the blocks hard edges when the small image is stretched back; a
    // smoothing filter would blur them.
    cmd.GetTemporaryRT(pixelBufferID, descriptor, engine::FilterMode::Point);
}

void PixelizePass::OnCameraCleanup(CommandBuffer* cmd) {
    if (cmd == nullptr) {
        throw std::invalid_argument("cmd");
    }
    cmd->ReleaseTemporaryRT(pixelBufferID);
}

void PixelizePass::Execute(engine::ScriptableRenderContext& context,
                           const engine::RenderingData& renderingData) {
    CommandBuffer* cmd = CommandBufferPool::Get("Pixelize");
    cmd->BeginSample("Pixelize Pass");
    cmd->Blit(colorBuffer, pixelBuffer, material.get(), 0);
    cmd->Blit(pixelBuffer, colorBuffer);
    cmd->EndSample("Pixelize Pass");

    // Scheduled before the copies: the layer's objects are drawn into the colour image first
    // and so end up pixelated like the rest.
    const engine::DrawingSettings drawingSettings{
        {"UniversalForward", "SRPDefaultUnlit", "UniversalForwardOnly", "LightweightForward"},
        engine::SortingCriteria::CommonOpaque};
    context.DrawRenderers(*renderingData.cameraData.camera, drawingSettings, filteringSettings);

    context.ExecuteCommandBuffer(*cmd);
    CommandBufferPool::Release(cmd);
}

}  // namespace skerry
