/*
 * Sets up what scenes have in common: their cameras, still models and sea. Each function creates
 * objects in the scene it is given, fills in their components and hands back references or
 * pointers into them, which hold only while those objects live. The cameras start in one pose,
 * worked out from a point to look at, a height and a fixed pitch.
 */
#include "prefabs/SceneLook.h"

#include <cmath>
#include <cstdint>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Shaders.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"

namespace skerry {

namespace {

constexpr float kSeaLevel = -0.55f;
constexpr float kSeaSize = 600.0f;

}  // namespace

CameraRig BuildCameraRig(engine::Scene& scene, glm::vec3 lookAt, float height, float fieldOfView) {
    CameraRig rig;
    engine::GameObject& cameraObject = scene.CreateObject("MainCamera");
    rig.mainCamera = &cameraObject.AddComponent<engine::Camera>();
    rig.mainCamera->fieldOfView = fieldOfView;
    rig.mainCamera->clearColor = kSkyClearColor;
    rig.mainCamera->farClipPlane = 400.0f;
    rig.brain = &cameraObject.AddComponent<engine::CameraBrain>();

    engine::GameObject& top = scene.CreateObject("Vcam_TOP");
    // The camera stands back just far enough that a line sloping down at the pitch meets `lookAt`:
    // from a height of 16 at 62 degrees, 16 / tan(62) is about 8.5 units.
    const float back = height / std::tan(glm::radians(kTopViewPitch));
    top.transform().localPosition = lookAt + glm::vec3(0.0f, height, -back);
    top.transform().localRotation = engine::FromEuler({0.0f, kTopViewPitch, 0.0f});
    rig.topView = &top.AddComponent<engine::VirtualCamera>();
    rig.topView->Priority = kVirtualCameraActivePriority;
    rig.topView->fieldOfView = fieldOfView;
    auto makePreview = [&](const char* name) {
        engine::GameObject& preview = scene.CreateObject(name);
        preview.transform().localPosition = top.transform().localPosition;
        preview.transform().localRotation = top.transform().localRotation;
        auto& camera = preview.AddComponent<engine::VirtualCamera>();
        camera.Priority = 0;
        camera.fieldOfView = fieldOfView;
        return &camera;
    };
    rig.preview1 = makePreview("Vcam_TOP_Preview_1");
    rig.preview2 = makePreview("Vcam_TOP_Preview_2");
    // The rendering camera starts in the top view's pose, so its place is right even before the
    // brain has moved it.
    cameraObject.transform().localPosition = top.transform().localPosition;
    cameraObject.transform().localRotation = top.transform().localRotation;
    return rig;
}

engine::GameObject& AddModel(engine::Scene& scene, const char* name, engine::Mesh mesh,
                             engine::GameObject* parent, glm::vec3 position, float heading) {
    // Made on the first call and kept for the rest of the program, so a change to it shows on each
    // model added here.
    static const engine::MaterialRef lit = engine::MakeMaterial(engine::shaders::kLit);
    engine::GameObject& object = scene.CreateObject(name, parent);
    object.transform().localPosition = position;
    object.transform().localRotation = engine::FromHeading(heading);
    object.AddComponent<engine::MeshFilter>().mesh =
        std::make_shared<engine::Mesh>(std::move(mesh));
    object.AddComponent<engine::MeshRenderer>().material = lit;
    return object;
}

engine::GameObject& BuildSea(engine::Scene& scene) {
    engine::GameObject& sea = scene.CreateObject("Sea");
    sea.transform().localPosition = glm::vec3(0.0f, kSeaLevel, 0.0f);
    sea.AddComponent<engine::MeshFilter>().mesh =
        std::make_shared<engine::Mesh>(engine::MakePlane(kSeaSize, kSeaSize, kSeaColor));
    sea.AddComponent<engine::MeshRenderer>().material =
        engine::MakeMaterial(engine::shaders::kWater);
    // The surface stops pointer rays, so a drag that starts on open water grabs the water: the
    // point under the finger stays under it as the view pans.
    auto& surface = sea.AddComponent<engine::BoxCollider>();
    // The box is 0.2 thick and centred 0.1 down, which puts its top level with the drawn water:
    // -0.1 + 0.1 = 0 in the sea's own space, -0.55 in the world.
    surface.size = glm::vec3(kSeaSize, 0.2f, kSeaSize);
    surface.center = glm::vec3(0.0f, -0.1f, 0.0f);
    return sea;
}

}  // namespace skerry
