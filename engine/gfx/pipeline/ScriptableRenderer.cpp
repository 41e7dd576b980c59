/*
 * Draws cameras by collecting passes from features and weaving them around an opaque and a
 * transparent draw. RenderFrame picks and orders the cameras and RenderCamera handles each in
 * turn, ending with its own Submit, so one camera's work reaches the backend before the next
 * camera's passes are gathered. The active pass list is shared between these steps: features fill
 * it through EnqueuePass, sorting orders it, and set-up, execution and clean-up all walk it in
 * that order.
 */
#include "engine/gfx/pipeline/ScriptableRenderer.h"

#include <algorithm>
#include <string>
#include <utility>

#include "engine/gfx/Camera.h"
#include "engine/gfx/pipeline/CommandBuffer.h"
#include "engine/gfx/pipeline/CommandBufferPool.h"
#include "engine/gfx/pipeline/RenderingData.h"
#include "engine/gfx/pipeline/ScriptableRenderContext.h"
#include "engine/gfx/pipeline/ScriptableRenderPass.h"
#include "engine/gfx/pipeline/ScriptableRendererFeature.h"

namespace engine {
namespace {

// A pooled list that goes back to the pool even when a pass throws.
class PooledCommandBuffer {
public:
    explicit PooledCommandBuffer(std::string name)
        : buffer_(CommandBufferPool::Get(std::move(name))) {}
    ~PooledCommandBuffer() { CommandBufferPool::Release(buffer_); }
    // Not copyable: a second holder would release the list again, possibly after the pool had lent
    // it to someone else.
    PooledCommandBuffer(const PooledCommandBuffer&) = delete;
    PooledCommandBuffer& operator=(const PooledCommandBuffer&) = delete;
    CommandBuffer& operator*() const { return *buffer_; }
    CommandBuffer* get() const { return buffer_; }

private:
    CommandBuffer* buffer_;
};

// Both draws use these same names, so only the queue range and the sorting tell the opaque draw
// from the transparent one.
const std::vector<std::string> kForwardShaderPasses = {
    "UniversalForward", "SRPDefaultUnlit", "UniversalForwardOnly", "LightweightForward"};

}  // namespace

ScriptableRenderer::ScriptableRenderer() = default;
ScriptableRenderer::~ScriptableRenderer() = default;

void ScriptableRenderer::AddFeature(std::shared_ptr<ScriptableRendererFeature> feature) {
    if (feature == nullptr) {
        return;
    }
    // Runs before the feature is stored, so one whose Create throws is not added and never gets
    // asked for passes.
    feature->Create();
    features_.push_back(std::move(feature));
}

// The pass is borrowed and must stay alive until RenderCamera returns. Duplicates are kept, so a
// pass added twice in a frame is set up, executed and cleaned up twice.
void ScriptableRenderer::EnqueuePass(ScriptableRenderPass* pass) {
    if (pass != nullptr) {
        activePasses_.push_back(pass);
    }
}

void ScriptableRenderer::RenderCamera(ScriptableRenderContext& context, Camera& camera) {
    RenderingData renderingData{CameraData::For(camera, *this)};
    const RenderTextureDescriptor& target = renderingData.cameraData.cameraTargetDescriptor;

    // Emptied at the start, so passes left by the previous camera, or by a frame that threw, do
    // not run again. A pass enqueued outside AddRenderPasses is dropped here too.
    activePasses_.clear();
    for (const auto& feature : features_) {
        if (feature->isActive) {
            feature->AddRenderPasses(*this, renderingData);
        }
    }
    std::stable_sort(activePasses_.begin(), activePasses_.end(),
                     [](const ScriptableRenderPass* a, const ScriptableRenderPass* b) {
                         return a->renderPassEvent < b->renderPassEvent;
                     });

    {
        PooledCommandBuffer setup("Camera Setup");
        for (ScriptableRenderPass* pass : activePasses_) {
            pass->OnCameraSetup(*setup, renderingData);
            pass->Configure(*setup, target);
        }
        context.ExecuteCommandBuffer(*setup);
        context.BeginCamera(camera, target);
        // The context already holds copies of the set-up commands. Without this Clear they would
        // be scheduled a second time together with the target's clear.
        setup.get()->Clear();
        setup.get()->ClearRenderTarget(true, true, camera.clearColor);
        context.ExecuteCommandBuffer(*setup);
    }

    // One cursor moves forward through the sorted passes, so each entry executes once. With events
    // BeforeRenderingOpaques, AfterRenderingOpaques and AfterRendering, the first call runs entry
    // 0, the second runs entry 1 and the closing loop runs entry 2.
    std::size_t next = 0;
    const auto executeBefore = [&](RenderPassEvent end) {
        while (next < activePasses_.size() && activePasses_[next]->renderPassEvent < end) {
            activePasses_[next++]->Execute(context, renderingData);
        }
    };
    // The bound is exclusive: a pass at AfterRenderingOpaques itself waits until the opaque draw
    // has been scheduled.
    executeBefore(RenderPassEvent::AfterRenderingOpaques);
    context.DrawRenderers(camera,
                          DrawingSettings{kForwardShaderPasses, SortingCriteria::CommonOpaque},
                          FilteringSettings{FilteringSettings::kOpaqueMin,
                                            FilteringSettings::kOpaqueMax, camera.cullingMask});
    executeBefore(RenderPassEvent::AfterRenderingTransparents);
    context.DrawRenderers(
        camera, DrawingSettings{kForwardShaderPasses, SortingCriteria::CommonTransparent},
        FilteringSettings{FilteringSettings::kTransparentMin, FilteringSettings::kTransparentMax,
                          camera.cullingMask});
    while (next < activePasses_.size()) {
        activePasses_[next++]->Execute(context, renderingData);
    }

    {
        PooledCommandBuffer cleanup("Camera Cleanup");
        for (ScriptableRenderPass* pass : activePasses_) {
            pass->OnCameraCleanup(cleanup.get());
            pass->FrameCleanup(cleanup.get());
        }
        context.ExecuteCommandBuffer(*cleanup);
    }
    // Has to follow the clean-up list, since a release recorded there takes its id out of the held
    // set and keeps it from being released twice.
    context.ReleaseTemporaryRTs();
    context.EndCamera(camera);
    context.Submit();
}

// Null, inactive and non-game cameras are skipped, so a scene view camera is drawn only by calling
// RenderCamera directly. Depths 0, -1, 0 render as the second camera, then the first, then the
// third, and a later camera's work is submitted after an earlier one's.
void ScriptableRenderer::RenderFrame(ScriptableRenderContext& context,
                                     const std::vector<Camera*>& cameras) {
    cameraOrder_.clear();
    for (Camera* camera : cameras) {
        if (camera != nullptr && camera->isActiveAndEnabled() &&
            camera->cameraType == CameraType::Game) {
            cameraOrder_.push_back(camera);
        }
    }
    std::stable_sort(cameraOrder_.begin(), cameraOrder_.end(),
                     [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
    for (Camera* camera : cameraOrder_) {
        RenderCamera(context, *camera);
    }
}

}  // namespace engine
