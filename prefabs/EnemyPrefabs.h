#pragma once

#include <string>
#include <utility>
#include <vector>

#include "engine/core/Template.h"
#include "engine/gfx/Mesh.h"

namespace skerry {

// The resource path of enemy type `id`'s template: "Prefabs/Enemies/Enemy_<id>".
std::string EnemyPrefabPath(int id);

// The model of enemy type `id` (1 to 20), standing on y = 0 and facing +z: sea creatures a
// player tells apart by shape, size and colour; the bosses 4, 8, 12, 16 and 20 are two to three
// times the size of the others, darker, spiked and crowned.
engine::Mesh EnemyMesh(int id);
// How tall the model of type `id` stands, for its health bar and the point towers aim at.
float EnemyHeight(int id);

// The twenty enemy templates with their resource paths: the model under an idle bob, the aim
// point `HitPos`, a health bar facing the camera, the debug text, a ripple on the water, and hit
// and death feedback (a flash, a sound and a burst).
std::vector<std::pair<std::string, engine::TemplateRef>> MakeEnemyTemplates();
// The coins that burst out of a killed enemy (removed by the enemy after 2 s).
engine::TemplateRef MakeEnemyCoinEffectTemplate();

}  // namespace skerry
