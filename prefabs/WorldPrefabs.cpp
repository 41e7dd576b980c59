#include "prefabs/WorldPrefabs.h"

#include <memory>
#include <string>

#include <glm/gtc/matrix_transform.hpp>
#include "engine/core/GameObject.h"

#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Shaders.h"
#include "engine/physics/BoxCollider.h"
#include "engine/widgets/TextLabel.h"
#include "prefabs/SceneLook.h"
#include "world/Node.h"

namespace skerry {

namespace {

constexpr float kCellBottom = -0.8f;
constexpr float kCellTop = 0.2f;
constexpr float kHeightStep = 0.25f;
constexpr float kBlockHeight = 0.6f;

void AddMesh(engine::GameObject& object, engine::MeshRef mesh, engine::MaterialRef material) {
    object.AddComponent<engine::MeshFilter>().mesh = std::move(mesh);
    object.AddComponent<engine::MeshRenderer>().material = std::move(material);
}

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

engine::TemplateRef NodeTemplate(int height) {
    const float top = NodeTopFaceHeight(height);
    const float depth = top - kCellBottom;
    // A small gap and bevel between cells, so each reads as a cell and heights show as steps.
    auto ground = std::make_shared<const engine::Mesh>(engine::MakeBevelledBox(
        {0.96f, depth, 0.96f}, 0.06f, kTopByHeight[height], kSideByHeight[height]));
    // Once a cell looks smaller than a few blocks its bevel is finer than a block: the column
    // is then drawn as a plain box in the same colours.
    auto plain = std::make_shared<const engine::Mesh>(
        engine::MakeBox({0.96f, depth, 0.96f}, kTopByHeight[height], kSideByHeight[height]));
    auto block = std::make_shared<const engine::Mesh>(BoulderMesh());
    auto material = engine::MakeMaterial(engine::shaders::kLit);
    return engine::MakeTemplate("Node_" + std::to_string(height), [=](engine::GameObject& root) {
        root.SetTag(Node::kTag);
        auto& node = root.AddComponent<Node>();
        // What a tap's ray hits to select the cell.
        auto& collider = root.AddComponent<engine::BoxCollider>();
        collider.center = {0.0f, kCellBottom + depth / 2.0f, 0.0f};
        collider.size = {1.0f, depth, 1.0f};
        engine::GameObject& column = root.CreateChild("Ground");
        column.transform().localPosition = {0.0f, kCellBottom + depth / 2.0f, 0.0f};
        AddMesh(column, ground, material);
        column.GetComponent<engine::MeshRenderer>()->farForms = {{plain, kColumnFarBelowPixels}};
        node.Ground = &column;

        engine::GameObject& blockObject = root.CreateChild("Block");
        blockObject.transform().localPosition = {0.0f, top + kBlockHeight / 2.0f, 0.0f};
        AddMesh(blockObject, block, material);
        blockObject.SetActive(false);
        node.Block = &blockObject;

        node.Text_Range = &root.CreateChild("Text_Ranage").AddComponent<engine::TextLabel>();
        node.Text_RowAndCol = &root.CreateChild("Text_RowAndCol").AddComponent<engine::TextLabel>();

        engine::GameObject& topFace = root.CreateChild("TopFacePos");
        topFace.transform().localPosition = {0.0f, top, 0.0f};
        node.TopFacePos = &topFace;
    });
}

}  // namespace

float NodeTopFaceHeight(int height) {
    return kCellTop + kHeightStep * static_cast<float>(height);
}

std::vector<engine::TemplateRef> MakeNodeTemplates() {
    std::vector<engine::TemplateRef> templates;
    for (int height = 0; height <= 3; ++height) {
        templates.push_back(NodeTemplate(height));
    }
    return templates;
}

// The road of a road cell and the arrow on it that points the way enemies walk. The road is a
// packed-earth slab over the cell's grass, so a road reads as one band across the island.
engine::TemplateRef MakeRoadArrowTemplate() {
    auto arrow =
        std::make_shared<const engine::Mesh>(engine::MakeArrow(0.42f, 0.3f, 0.03f, look::kWhite));
    auto road = std::make_shared<const engine::Mesh>(
        engine::MakeBox({1.0f, 0.05f, 1.0f}, look::kRoad, engine::ShadeColor(look::kRoad, 0.8f)));
    // Seen from afar, a slab this thin is its top.
    auto roadTop = std::make_shared<const engine::Mesh>(engine::FacesToward(*road, kUp));
    auto arrowTop = std::make_shared<const engine::Mesh>(engine::FacesToward(*arrow, kUp));
    auto nothing = std::make_shared<const engine::Mesh>();
    auto lit = engine::MakeMaterial(engine::shaders::kLit);
    auto unlit = engine::MakeMaterial(engine::shaders::kUnlit, glm::vec4(1.0f, 1.0f, 1.0f, 1.0f));
    return engine::MakeTemplate("RoadArrow", [=](engine::GameObject& root) {
        engine::GameObject& slab = root.CreateChild("Road");
        slab.transform().localPosition = {0.0f, kCellTop + 0.01f, 0.0f};
        AddMesh(slab, road, lit);
        slab.GetComponent<engine::MeshRenderer>()->farForms = {{roadTop, kColumnFarBelowPixels},
                                                               {nothing, kRoadInGroundBelowPixels}};
        engine::GameObject& shape = root.CreateChild("Arrow");
        shape.transform().localPosition = {0.0f, kCellTop + 0.06f, 0.0f};
        AddMesh(shape, arrow, unlit);
        shape.GetComponent<engine::MeshRenderer>()->farForms = {{arrowTop, kArrowFarBelowPixels},
                                                                {nothing, kArrowGoneBelowPixels}};
    });
}

}  // namespace skerry
