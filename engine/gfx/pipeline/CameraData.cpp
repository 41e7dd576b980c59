/*
 * Snapshots a camera's render size and type for one frame; the camera and renderer are only
 * pointed to, so both must outlive the result.
 */
#include "engine/gfx/pipeline/CameraData.h"

namespace engine {

CameraData CameraData::For(Camera& camera, ScriptableRenderer& renderer) {
    CameraData data;
    data.camera = &camera;
    data.renderer = &renderer;
    data.cameraTargetDescriptor.width = camera.renderWidth();
    data.cameraTargetDescriptor.height = camera.renderHeight();
    data.cameraType = camera.cameraType;
    data.isSceneViewCamera = camera.cameraType == CameraType::SceneView;
    return data;
}

}  // namespace engine
