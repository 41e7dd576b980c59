#include "engine/gfx/pipeline/CameraData.h"

namespace engine {

CameraData CameraData::For(Camera& camera, ScriptableRenderer& renderer) {
    CameraData data;
    data.camera = &camera;
    data.renderer = &renderer;
    data.cameraTargetDescriptor.width = camera.pixelWidth();
    data.cameraTargetDescriptor.height = camera.pixelHeight();
    data.cameraType = camera.cameraType;
    data.isSceneViewCamera = camera.cameraType == CameraType::SceneView;
    return data;
}

}  // namespace engine
