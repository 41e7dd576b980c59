/*
 * Builds two models by stacking primitives, each placed at the height where the one below ends.
 * Cylinders and cones grow upwards from their own base, while a bevelled box is centred, so
 * changing one piece's height means moving those above it.
 */
#include "prefabs/Models.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/gfx/MeshBuilder.h"
#include "prefabs/SceneLook.h"

namespace skerry {

namespace {

using look::kBlueRoof;
using look::kDarkStone;
using look::kGold;
using look::kRoof;
using look::kStone;
using look::kWhite;
using look::kWood;

glm::mat4 At(glm::vec3 position) {
    return glm::translate(glm::mat4(1.0f), position);
}

}  // namespace

engine::Mesh LighthouseMesh() {
    engine::Mesh tower = engine::MakeCylinder(0.4f, 0.5f, 12, kWhite);
    // The bands narrow as they climb: 0.5 high, then 0.45 to 0.95, then 0.45 to 1.4.
    engine::AppendTransformed(tower, engine::MakeCylinder(0.36f, 0.45f, 12, kRoof),
                              At({0, 0.5f, 0}));
    engine::AppendTransformed(tower, engine::MakeCylinder(0.33f, 0.45f, 12, kWhite),
                              At({0, 0.95f, 0}));
    engine::AppendTransformed(tower, engine::MakeCylinder(0.45f, 0.08f, 12, kDarkStone),
                              At({0, 1.4f, 0}));
    engine::AppendTransformed(tower, engine::MakeSphere(0.2f, 4, 8, kGold), At({0, 1.62f, 0}));
    // The roof starts above the lamp's middle and its tip is at 1.78 + 0.42 = 2.2.
    engine::AppendTransformed(tower, engine::MakeCone(0.34f, 0.42f, 12, kRoof), At({0, 1.78f, 0}));
    return tower;
}

engine::Mesh ArrowTowerMesh() {
    engine::Mesh tower =
        engine::MakeBevelledBox(glm::vec3(0.7f, 0.24f, 0.7f), 0.06f, kStone, kDarkStone);
    // The shaft starts at half the footing's 0.24 height and ends at 0.12 + 0.62 = 0.74, under the
    // roof.
    engine::AppendTransformed(tower, engine::MakeCylinder(0.22f, 0.62f, 8, kWood),
                              At({0, 0.12f, 0}));
    engine::AppendTransformed(tower, engine::MakeCone(0.34f, 0.42f, 8, kBlueRoof),
                              At({0, 0.74f, 0}));
    tower.name = "ArrowTower";
    return tower;
}

}  // namespace skerry
