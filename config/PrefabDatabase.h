#pragma once

#include <string>
#include <vector>

#include "engine/core/Template.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"

namespace skerry {

// What cells look like, for their islands to draw them with: the column of each height and its
// plain far form, the boulder of a block cell, a road's slab and its arrow and their forms from
// afar, the materials, and the sizes in rows of the picture below which each far form is drawn
// instead (for one cell's column, slab or arrow; an island scales them to its own size).
struct CellLooks {
    std::vector<engine::MeshRef> columns;       // by height 0 to 3
    std::vector<engine::MeshRef> plainColumns;  // by height 0 to 3
    engine::MeshRef boulder;
    engine::MeshRef road;
    engine::MeshRef roadTop;
    engine::MeshRef arrow;  // pointing along +z
    engine::MeshRef arrowTop;
    engine::MaterialRef lit;
    engine::MaterialRef unlit;
    float columnFarBelowPixels = 0.0f;
    float arrowFarBelowPixels = 0.0f;
    float roadGoneBelowPixels = 0.0f;  // the island's far ground draws it then
    float arrowGoneBelowPixels = 0.0f;
};

// The resource names of the tower and enemy templates the prefab builders register (prefabs/
// TowerPrefabs.cpp and EnemyPrefabs.cpp; a test holds the two to the same names). The
// configuration's PrefabPath columns must name one of these: kind 1 to kTowerTemplateCount,
// and 1 to kEnemyTemplateCount.
constexpr int kTowerTemplateCount = 8;
constexpr int kEnemyTemplateCount = 20;
inline std::string TowerTemplateName(int kind) {
    return "Prefabs/Towers/Tower_" + std::to_string(kind);
}
inline std::string EnemyTemplateName(int kind) {
    return "Prefabs/Enemies/Enemy_" + std::to_string(kind);
}

// The templates the game clones, filled by the prefab builders.
struct PrefabDatabase {
    engine::TemplateRef Enemy;
    engine::TemplateRef UserHome;
    engine::TemplateRef Island;
    CellLooks Cells;
    engine::TemplateRef Bullet_Tower_Arrow;
    engine::TemplateRef Bullet_Tower_Mortar;
    engine::TemplateRef Bullet_Tower_IceBall;
    engine::TemplateRef Bullet_Tower_Snipe;
    engine::TemplateRef Explode_Bullet_Tower_Mortar;
    engine::TemplateRef Effect_EnemyDropCoin;
    engine::TemplateRef Tower_HandCard;
    engine::TemplateRef Event_HandCard;
    engine::TemplateRef ExploreButton;
    engine::TemplateRef Btn_ChooseOneCard_Tower;
    engine::TemplateRef Btn_ChooseOneCard_Event;
    engine::TemplateRef Tip;
    engine::TemplateRef Coin;
};

}  // namespace skerry
