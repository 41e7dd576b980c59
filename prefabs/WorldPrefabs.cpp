#include "prefabs/WorldPrefabs.h"

#include <memory>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Shaders.h"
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

engine::TemplateRef NodeTemplate(int height) {
    const float top = NodeTopFaceHeight(height);
    const float depth = top - kCellBottom;
    auto ground = std::make_shared<const engine::Mesh>(
        engine::MakeBox({1.0f, depth, 1.0f}, look::kGrass, look::kCliff));
    auto block = std::make_shared<const engine::Mesh>(
        engine::MakeBox({0.8f, kBlockHeight, 0.8f}, look::kStone, look::kDarkStone));
    auto material = engine::MakeMaterial(engine::shaders::kLit);
    return engine::MakeTemplate("Node_" + std::to_string(height), [=](engine::GameObject& root) {
        root.SetTag(Node::kTag);
        auto& node = root.AddComponent<Node>();
        engine::GameObject& column = root.CreateChild("Ground");
        column.transform().localPosition = {0.0f, kCellBottom + depth / 2.0f, 0.0f};
        AddMesh(column, ground, material);

        engine::GameObject& blockObject = root.CreateChild("Block");
        blockObject.transform().localPosition = {0.0f, top + kBlockHeight / 2.0f, 0.0f};
        AddMesh(blockObject, block, material);
        blockObject.SetActive(false);
        node.Block = &blockObject;

        node.Text_Ranage = &root.CreateChild("Text_Ranage").AddComponent<engine::TextLabel>();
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

engine::TemplateRef MakeRoadArrowTemplate() {
    auto mesh =
        std::make_shared<const engine::Mesh>(engine::MakeArrow(0.6f, 0.4f, 0.04f, look::kWhite));
    auto material = engine::MakeMaterial(engine::shaders::kUnlit);
    return engine::MakeTemplate("RoadArrow", [=](engine::GameObject& root) {
        engine::GameObject& shape = root.CreateChild("Arrow");
        shape.transform().localPosition = {0.0f, kCellTop + 0.03f, 0.0f};
        AddMesh(shape, mesh, material);
    });
}

}  // namespace skerry
