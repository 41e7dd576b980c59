#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/CameraBrain.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/VirtualCamera.h"

namespace skerry {

// The rendering camera and the top view it looks through.
struct CameraRig {
    engine::Camera* mainCamera = nullptr;
    engine::CameraBrain* brain = nullptr;
    engine::VirtualCamera* topView = nullptr;
    engine::VirtualCamera* preview1 = nullptr;  // the two preview cameras, both inactive
    engine::VirtualCamera* preview2 = nullptr;
};

// The colours of the world's low-poly pieces.
namespace look {
inline constexpr glm::vec4 kSand{0.93f, 0.83f, 0.56f, 1.0f};
inline constexpr glm::vec4 kGrass{0.46f, 0.68f, 0.36f, 1.0f};
inline constexpr glm::vec4 kCliff{0.55f, 0.45f, 0.36f, 1.0f};
inline constexpr glm::vec4 kRoad{0.80f, 0.70f, 0.52f, 1.0f};
inline constexpr glm::vec4 kStone{0.78f, 0.78f, 0.82f, 1.0f};
inline constexpr glm::vec4 kDarkStone{0.42f, 0.43f, 0.48f, 1.0f};
inline constexpr glm::vec4 kWhite{0.96f, 0.95f, 0.92f, 1.0f};
inline constexpr glm::vec4 kRoof{0.84f, 0.27f, 0.22f, 1.0f};
inline constexpr glm::vec4 kBlueRoof{0.25f, 0.42f, 0.75f, 1.0f};
inline constexpr glm::vec4 kGold{1.0f, 0.78f, 0.22f, 1.0f};
inline constexpr glm::vec4 kWood{0.58f, 0.38f, 0.22f, 1.0f};
}  // namespace look

inline constexpr int kVirtualCameraActivePriority = 20;
inline constexpr glm::vec4 kSeaColor{0.13f, 0.43f, 0.60f, 1.0f};
inline constexpr glm::vec4 kSkyClearColor{0.13f, 0.43f, 0.60f, 1.0f};

// The pitch of the top view, in degrees below the horizon.
inline constexpr float kTopViewPitch = 62.0f;

// MainCamera with its brain, Vcam_TOP looking down at `lookAt` from `height` above and a little
// south, so +x is to the right and +z at the top of the screen, with a vertical field of view
// of `fieldOfView` degrees, and Vcam_TOP_Preview_1 and Vcam_TOP_Preview_2 at priority 0 in the
// same pose.
CameraRig BuildCameraRig(engine::Scene& scene, glm::vec3 lookAt = glm::vec3(0.0f),
                         float height = 16.0f, float fieldOfView = 40.0f);
// A still model of the world: a child of `parent` (a root when none) at a local position and
// heading, drawn with the world's one lit material so models share their draw calls.
engine::GameObject& AddModel(engine::Scene& scene, const char* name, engine::Mesh mesh,
                             engine::GameObject* parent, glm::vec3 position, float heading = 0.0f);
// The sea: a wide plane just below the islands, its facets shaded a little unevenly so the
// pixelated water has a texture.
engine::GameObject& BuildSea(engine::Scene& scene);

}  // namespace skerry
