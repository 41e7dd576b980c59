#include "prefabs/WorldPrefabs.h"

#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/Shaders.h"
#include "prefabs/SceneLook.h"
#include "world/CellShape.h"

namespace skerry {

namespace {

// A cell's column takes its far form below this many rows of the image (its bounding sphere's
// diameter): a cell is then under two blocks of the pixel grid wide, and its bevel and the gap
// beside it a tenth of a block, finer than the picture shows.
constexpr float kColumnFarBelowPixels = 10.0f;
// The same for the arrow on a road (a third of a cell's size).
constexpr float kArrowFarBelowPixels = 5.0f;
// Smaller still, a road's slab is drawn by its island's far ground, which takes its colour
// (an island, seven cells wide, is far well before its slabs get this small), and its arrow,
// under two thirds of a block, is left out.
constexpr float kRoadInGroundBelowPixels = 5.0f;
constexpr float kArrowGoneBelowPixels = 2.4f;
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};

// The top of a cell by its height: low meadow, grass, deep green, and bare rock on the heights.
constexpr glm::vec4 kTopByHeight[4] = {
    {0.58f, 0.76f, 0.42f, 1.0f},
    {0.46f, 0.68f, 0.36f, 1.0f},
    {0.34f, 0.56f, 0.31f, 1.0f},
    {0.64f, 0.62f, 0.58f, 1.0f},
};
constexpr glm::vec4 kSideByHeight[4] = {
    {0.60f, 0.50f, 0.38f, 1.0f},
    {0.55f, 0.45f, 0.36f, 1.0f},
    {0.50f, 0.41f, 0.33f, 1.0f},
    {0.46f, 0.45f, 0.44f, 1.0f},
};

// A boulder of two stones, for block cells.
engine::Mesh BoulderMesh() {
    engine::Mesh rock = engine::MakeBevelledBox({0.62f, kBlockHeight, 0.58f}, 0.12f, look::kStone,
                                                look::kDarkStone);
    engine::AppendTransformed(
        rock, engine::MakeBevelledBox({0.3f, 0.26f, 0.3f}, 0.07f, look::kStone, look::kDarkStone),
        glm::translate(glm::mat4(1.0f), {0.26f, -kBlockHeight / 2.0f + 0.13f, 0.24f}));
    return rock;
}

}  // namespace

CellLooks MakeCellLooks() {
    CellLooks looks;
    for (int height = 0; height <= 3; ++height) {
        const float depth = CellTopFaceHeight(height) - kCellBottom;
        // A small gap and bevel between cells, so each reads as a cell and heights show as
        // steps; once a cell looks smaller than a few blocks its bevel is finer than a block,
        // and the column is drawn as a plain box in the same colours.
        looks.columns.push_back(std::make_shared<const engine::Mesh>(engine::MakeBevelledBox(
            {0.96f, depth, 0.96f}, 0.06f, kTopByHeight[height], kSideByHeight[height])));
        looks.plainColumns.push_back(std::make_shared<const engine::Mesh>(
            engine::MakeBox({0.96f, depth, 0.96f}, kTopByHeight[height], kSideByHeight[height])));
    }
    looks.boulder = std::make_shared<const engine::Mesh>(BoulderMesh());
    // The road of a road cell is a packed-earth slab over the cell's grass, so a road reads as
    // one band across the island; the arrow on it points the way enemies walk.
    auto road = std::make_shared<const engine::Mesh>(
        engine::MakeBox({1.0f, 0.05f, 1.0f}, look::kRoad, engine::ShadeColor(look::kRoad, 0.8f)));
    auto arrow =
        std::make_shared<const engine::Mesh>(engine::MakeArrow(0.42f, 0.3f, 0.03f, look::kWhite));
    // Seen from afar, a slab this thin is its top.
    looks.roadTop = std::make_shared<const engine::Mesh>(engine::FacesToward(*road, kUp));
    looks.arrowTop = std::make_shared<const engine::Mesh>(engine::FacesToward(*arrow, kUp));
    looks.road = road;
    looks.arrow = arrow;
    looks.lit = engine::MakeMaterial(engine::shaders::kLit);
    looks.unlit = engine::MakeMaterial(engine::shaders::kUnlit, glm::vec4(1.0f, 1.0f, 1.0f, 1.0f));
    looks.columnFarBelowPixels = kColumnFarBelowPixels;
    looks.arrowFarBelowPixels = kArrowFarBelowPixels;
    looks.roadGoneBelowPixels = kRoadInGroundBelowPixels;
    looks.arrowGoneBelowPixels = kArrowGoneBelowPixels;
    return looks;
}

}  // namespace skerry
