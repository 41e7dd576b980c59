#include "prefabs/IslandPrefabs.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Shaders.h"
#include "engine/widgets/Canvas.h"
#include "prefabs/SceneLook.h"
#include "prefabs/WidgetBuilders.h"
#include "world/CanExtendBtnIsland.h"
#include "world/Island.h"

namespace skerry {

namespace {

void AddMesh(engine::GameObject& object, engine::Mesh mesh, const engine::MaterialRef& material) {
    object.AddComponent<engine::MeshFilter>().mesh =
        std::make_shared<const engine::Mesh>(std::move(mesh));
    object.AddComponent<engine::MeshRenderer>().material = material;
}

}  // namespace

engine::TemplateRef MakeIslandTemplate() {
    return engine::MakeTemplate("Island",
                                [](engine::GameObject& root) { root.AddComponent<Island>(); });
}

engine::TemplateRef MakeUserHomeTemplate() {
    auto material = engine::MakeMaterial(engine::shaders::kLit);
    return engine::MakeTemplate("UserHome", [material](engine::GameObject& root) {
        engine::GameObject& walls = root.CreateChild("Walls");
        walls.transform().localPosition = {0.0f, 0.25f, 0.0f};
        AddMesh(walls, engine::MakeBox({0.7f, 0.5f, 0.7f}, look::kWhite), material);
        engine::GameObject& roof = root.CreateChild("Roof");
        roof.transform().localPosition = {0.0f, 0.5f, 0.0f};
        AddMesh(roof, engine::MakeCone(0.55f, 0.45f, 4, look::kRoof), material);
        engine::GameObject& door = root.CreateChild("Door");
        door.transform().localPosition = {0.0f, 0.15f, 0.351f};
        AddMesh(door, engine::MakeBox({0.2f, 0.3f, 0.02f}, look::kWood), material);
    });
}

engine::TemplateRef MakeCanExtendBtnIslandTemplate() {
    return engine::MakeTemplate("CanExtendBtnIsland", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>();
        auto& canvas = root.AddComponent<engine::Canvas>();
        canvas.renderMode = engine::CanvasRenderMode::WorldSpace;
        canvas.referenceResolution = {300.0f, 160.0f};
        canvas.worldUnitsPerUnit = 0.01f;
        auto& button = root.AddComponent<CanExtendBtnIsland>();
        engine::Button& explore = AddButton(root, "Btn_Explore", ui::kStart, 28.0f);
        engine::TextLabel& caption = AddLabel(explore.gameObject(), "Text", "Explore", 44.0f);
        RectOf(caption.gameObject()).Place({0.5f, 0.0f}, {280.0f, 70.0f}, {0.0f, 10.0f});
        engine::TextLabel& cost = AddLabel(explore.gameObject(), "Text_Cost", "", 40.0f);
        RectOf(cost.gameObject()).Place({0.5f, 1.0f}, {280.0f, 64.0f}, {0.0f, -12.0f});
        cost.color = ui::kGold;
        button.Btn_Explore = &explore;
        button.Text_Cost = &cost;
    });
}

}  // namespace skerry
