#pragma once

#include <memory>
#include <vector>

#include "engine/gfx/pipeline/RenderBackend.h"

namespace engine {

class Camera;
class ScriptableRenderContext;
class ScriptableRenderPass;
class ScriptableRendererFeature;

// Draws cameras: the opaque and transparent objects, with the passes its features add around
// them. One camera frame (RenderCamera), all of it scheduled on the context and submitted once
// at the end, so it reaches the backend in exactly this order:
//   1. the rendering data is built; the pass list is emptied; every active feature adds its
//      passes; the passes are sorted by renderPassEvent, keeping the order they were added in
//      for equal events;
//   2. the set-up list (pooled): every pass's OnCameraSetup, then its Configure, pass by pass;
//   3. BeginCamera, then a clear of depth and colour to the camera's clear colour;
//   4. Execute of the passes before AfterRenderingOpaques (BeforeRenderingOpaques);
//   5. the opaque objects of the camera's culling mask;
//   6. Execute of the passes before AfterRenderingTransparents (AfterRenderingOpaques,
//      BeforeRenderingTransparents);
//   7. the transparent objects of the camera's culling mask;
//   8. Execute of the remaining passes (AfterRenderingTransparents up to AfterRendering);
//   9. the clean-up list (pooled): every pass's OnCameraCleanup, then its FrameCleanup;
//  10. the release of the temporary images still held; EndCamera.
class ScriptableRenderer {
public:
    ScriptableRenderer();
    ~ScriptableRenderer();
    ScriptableRenderer(const ScriptableRenderer&) = delete;
    ScriptableRenderer& operator=(const ScriptableRenderer&) = delete;

    // Creates the feature and adds it after the others.
    void AddFeature(std::shared_ptr<ScriptableRendererFeature> feature);
    const std::vector<std::shared_ptr<ScriptableRendererFeature>>& features() const {
        return features_;
    }

    // Adds a pass to the current camera frame; meant for AddRenderPasses. Null is ignored.
    void EnqueuePass(ScriptableRenderPass* pass);
    RenderTargetIdentifier cameraColorTarget() const {
        return RenderTargetIdentifier::CameraTarget();
    }

    void RenderCamera(ScriptableRenderContext& context, Camera& camera);
    // Renders the active and enabled game cameras in ascending depth (equal depths in the given
    // order).
    void RenderFrame(ScriptableRenderContext& context, const std::vector<Camera*>& cameras);

private:
    std::vector<std::shared_ptr<ScriptableRendererFeature>> features_;
    std::vector<ScriptableRenderPass*> activePasses_;
    std::vector<Camera*> cameraOrder_;
};

}  // namespace engine
