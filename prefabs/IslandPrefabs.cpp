#include "prefabs/IslandPrefabs.h"

#include "prefabs/Models.h"
#include "prefabs/WorldPrefabs.h"
#include "ui/ExploreButtons.h"

#include <memory>

#include "engine/core/GameObject.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Shaders.h"
#include "engine/widgets/Canvas.h"
#include "prefabs/SceneLook.h"
#include "prefabs/WidgetBuilders.h"
#include "ui/ExploreButton.h"
#include "world/CellShape.h"
#include "world/Island.h"

namespace skerry {

namespace {}  // namespace

engine::TemplateRef MakeIslandTemplate() {
    return engine::MakeTemplate("Island",
                                [](engine::GameObject& root) { root.AddComponent<Island>(); });
}

// The home: a lighthouse standing on the home island's centre cell. The home object sits 0.56
// above the island; the model is lowered onto the cell's top face.
engine::TemplateRef MakeUserHomeTemplate() {
    auto material = engine::MakeMaterial(engine::shaders::kLit);
    auto model = std::make_shared<const engine::Mesh>(LighthouseMesh());
    return engine::MakeTemplate("UserHome", [material, model](engine::GameObject& root) {
        engine::GameObject& keep = root.CreateChild("Lighthouse");
        keep.transform().localPosition = {0.0f, CellTopFaceHeight(0) - 0.56f, 0.0f};
        keep.transform().localScale = glm::vec3(0.9f);
        keep.AddComponent<engine::MeshFilter>().mesh = model;
        keep.AddComponent<engine::MeshRenderer>().material = material;
    });
}

engine::TemplateRef MakeExploreButtonTemplate() {
    return engine::MakeTemplate("CanExtendBtnIsland", [](engine::GameObject& root) {
        root.AddComponent<engine::RectTransform>();
        auto& canvas = root.AddComponent<engine::Canvas>();
        canvas.renderMode = engine::CanvasRenderMode::WorldSpace;
        canvas.referenceResolution = kExploreButtonSize;
        // About a thumb's size in the top view (46 points high on a phone), not a square's.
        canvas.worldUnitsPerUnit = 0.005f;
        // Readable and easy to hit however far the camera frames: at least 120 px tall (a
        // thumb's width on a phone's 1080 rows), the caption at least 33 px.
        canvas.minScreenScale = 0.75f;
        // Buttons and labels that would cover one another stand side by side on the screen, each
        // in reach and read.
        canvas.declutterGroup = kMapTagGroup;
        canvas.declutterAside = true;
        // Never over the HUD's strip or buttons, where a tap is theirs.
        canvas.keepsOffPanels = true;
        auto& button = root.AddComponent<ExploreButton>();
        engine::Button& explore = AddButton(root, "Btn_Explore", ui::kStart, 28.0f);
        engine::TextLabel& caption = AddLabel(explore.gameObject(), "Text", "Explore", 44.0f);
        RectOf(caption.gameObject()).Place({0.5f, 0.0f}, {280.0f, 70.0f}, {0.0f, 10.0f});
        engine::TextLabel& cost = AddLabel(explore.gameObject(), "Text_Cost", "", 42.0f);
        RectOf(cost.gameObject()).Place({0.5f, 1.0f}, {280.0f, 64.0f}, {0.0f, -12.0f});
        cost.color = ui::kGold;
        button.Btn_Explore = &explore;
        button.Text_Cost = &cost;
    });
}

}  // namespace skerry
