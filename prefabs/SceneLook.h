#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/CameraBrain.h"
#include "engine/gfx/VirtualCamera.h"

namespace skerry {

// The rendering camera and the top view it looks through.
struct CameraRig {
    engine::Camera* mainCamera = nullptr;
    engine::CameraBrain* brain = nullptr;
    engine::VirtualCamera* topView = nullptr;
};

inline constexpr int kVirtualCameraActivePriority = 20;
inline constexpr glm::vec4 kSeaColor{0.13f, 0.43f, 0.60f, 1.0f};
inline constexpr glm::vec4 kSkyClearColor{0.13f, 0.43f, 0.60f, 1.0f};

// MainCamera with its brain, and Vcam_TOP looking down at `lookAt` from `height` above and a
// little south, so +x is to the right and +z at the top of the screen.
CameraRig BuildCameraRig(engine::Scene& scene, glm::vec3 lookAt = glm::vec3(0.0f),
                         float height = 16.0f);
// The sea: a wide plane just below the islands, its facets shaded a little unevenly so the
// pixelated water has a texture.
engine::GameObject& BuildSea(engine::Scene& scene);

}  // namespace skerry
