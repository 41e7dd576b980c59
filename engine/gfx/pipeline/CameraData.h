#pragma once

#include "engine/gfx/Camera.h"
#include "engine/gfx/pipeline/RenderBackend.h"

namespace engine {

class ScriptableRenderer;

// What a pass knows of the camera it renders for, built anew every camera frame.
struct CameraData {
    Camera* camera = nullptr;
    ScriptableRenderer* renderer = nullptr;          // the renderer drawing this camera
    RenderTextureDescriptor cameraTargetDescriptor;  // the camera's colour image
    CameraType cameraType = CameraType::Game;
    bool isSceneViewCamera = false;

    static CameraData For(Camera& camera, ScriptableRenderer& renderer);
};

}  // namespace engine
