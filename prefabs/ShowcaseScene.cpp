/*
 * Builds a fixed scene that shows lit meshes, a transparent line and a particle burst together.
 * The camera rig, the sea and AddModel come from the shared scene helpers, so the pictures use the
 * same material and view set-up as other scenes built with them. IslandMesh and KeepMesh make
 * geometry only; BuildShowcaseScene places it, with positions written by hand to suit the cell
 * heights. Change those heights and the crate, boulder, arrow and ring have to be moved too.
 */
#include "prefabs/ShowcaseScene.h"

#include <cmath>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/gfx/LineRenderer.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/ParticleSystem.h"
#include "engine/gfx/Shaders.h"
#include "engine/math/Rotation.h"
#include "engine/scenes/SceneManager.h"
#include "prefabs/SceneLook.h"

namespace skerry {

namespace {

using look::kCliff;
using look::kGold;
using look::kGrass;
using look::kRoad;
using look::kRoof;
using look::kSand;
using look::kStone;

// A small island of bevelled cells, one row of them a road.
engine::Mesh IslandMesh() {
    engine::Mesh island;
    for (int row = 0; row < 5; ++row) {
        for (int col = 0; col < 5; ++col) {
            const bool road = col == 2;
            // The remainder picks one of three steps, so cells are 0.5, 0.68 or 0.86 high. Row 1,
            // column 1 gives 10 % 3 = 1 and a height of 0.68. The road stays at 0.5.
            const float height =
                road ? 0.5f : 0.5f + 0.18f * static_cast<float>((row * 7 + col * 3) % 3);
            const engine::Mesh cell =
                engine::MakeBevelledBox(glm::vec3(0.96f, height, 0.96f), 0.08f,
                                        road ? kRoad : (row == 0 ? kSand : kGrass), kCliff);
            // Half the height minus 0.5 puts the foot of each cell at -0.5. Road tops are then at
            // y = 0 and the highest ground at 0.36. Row 0, the sand, is the far side at z = 2.
            const glm::vec3 at(static_cast<float>(col) - 2.0f, height * 0.5f - 0.5f,
                               2.0f - static_cast<float>(row));
            engine::AppendTransformed(island, cell, glm::translate(glm::mat4(1.0f), at));
        }
    }
    return island;
}

// A round keep with a pointed roof.
engine::Mesh KeepMesh() {
    engine::Mesh keep = engine::MakeCylinder(0.42f, 1.1f, 10, kStone);
    engine::AppendTransformed(keep, engine::MakeCone(0.5f, 0.6f, 10, kRoof),
                              glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 1.1f, 0.0f)));
    // The roof's tip is at 1.1 + 0.6 = 1.7, inside the ball, so no gap shows between them.
    engine::AppendTransformed(keep, engine::MakeSphere(0.12f, 4, 6, kGold),
                              glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, 1.75f, 0.0f)));
    return keep;
}

}  // namespace

void BuildShowcaseScene(engine::Scene& scene) {
    BuildCameraRig(scene, glm::vec3(0.0f, 0.0f, 0.3f), 8.5f);
    BuildSea(scene);

    AddModel(scene, "Island", IslandMesh(), nullptr, glm::vec3(0.0f));
    // Stands on the road cell at row 3, whose top is y = 0.
    AddModel(scene, "Keep", KeepMesh(), nullptr, glm::vec3(0.0f, 0.0f, -1.0f));
    AddModel(
        scene, "Crate",
        engine::MakeBevelledBox(glm::vec3(0.6f), 0.07f, kGold, engine::ShadeColor(kGold, 0.8f)),
        nullptr, glm::vec3(-1.0f, 0.5f, 1.0f), 20.0f);
    // Its cell's top is at 0.18, so the crate and boulder heights start from there.
    AddModel(scene, "Boulder", engine::MakeSphere(0.35f, 5, 8, kStone), nullptr,
             glm::vec3(1.0f, 0.45f, 1.0f));
    AddModel(scene, "Buoy", engine::MakeCone(0.3f, 0.8f, 8, kRoof), nullptr,
             glm::vec3(3.6f, -0.55f, -0.5f));
    // Raised 0.04 above the road, so the two flat surfaces do not fight for the same depth.
    AddModel(scene, "Arrow", engine::MakeArrow(0.8f, 0.5f, 0.06f, glm::vec4(1.0f)), nullptr,
             glm::vec3(0.0f, 0.04f, 1.0f));

    // A ring around the keep, as a range circle is drawn.
    engine::GameObject& ringObject = scene.CreateObject("Ring");
    auto& ring = ringObject.AddComponent<engine::LineRenderer>();
    std::vector<glm::vec3> points;
    // 49 points at 7.5 degree steps: the last lands on 360 degrees and repeats the first, which
    // closes the ring without the line's loop flag. At y = 0.45 it clears the highest ground.
    for (int i = 0; i <= 48; ++i) {
        const float angle = glm::radians(static_cast<float>(i) * 7.5f);
        points.emplace_back(1.6f * std::sin(angle), 0.45f, -1.0f + 1.6f * std::cos(angle));
    }
    ring.SetPositions(std::move(points));
    ring.startWidth = ring.endWidth = 0.12f;
    ring.startColor = ring.endColor = glm::vec4(1.0f, 1.0f, 1.0f, 0.9f);
    ring.material = engine::MakeMaterial(engine::shaders::kTransparent);
    ring.material->renderQueue = engine::RenderQueue::Transparent;

    // Sparks over the crate.
    engine::GameObject& sparksObject = scene.CreateObject("Sparks");
    sparksObject.transform().localPosition = glm::vec3(-1.0f, 1.0f, 1.0f);
    auto& sparks = sparksObject.AddComponent<engine::ParticleSystem>();
    sparks.main.loop = false;
    sparks.main.duration = 0.5f;
    sparks.main.startLifetime = 1.6f;
    sparks.main.startSpeed = 2.2f;
    sparks.main.startSize = 0.18f;
    sparks.main.startColor = glm::vec4(1.0f, 0.9f, 0.4f, 1.0f);
    sparks.main.endColor = glm::vec4(1.0f, 0.4f, 0.1f, 0.5f);
    sparks.main.gravity = glm::vec3(0.0f, -2.5f, 0.0f);
    // No steady stream: the 48 sparks come from the burst alone, and with looping off it happens
    // once per play.
    sparks.emission.rateOverTime = 0.0f;
    sparks.emission.burstCount = 48;
    sparks.shape.radius = 0.2f;
    sparks.material = engine::MakeMaterial(engine::shaders::kTransparent);
    sparks.material->renderQueue = engine::RenderQueue::Transparent;
}

void RegisterShowcaseScene(engine::Runtime& runtime) {
    runtime.Get<engine::SceneManager>().Register(
        kShowcaseSceneName, [](engine::Scene& scene) { BuildShowcaseScene(scene); });
}

}  // namespace skerry
