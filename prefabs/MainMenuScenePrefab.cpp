/*
 * Builds the main menu: a small island with a lighthouse and towers turning on the sea, and over
 * it a canvas with the title, the buttons and the question asked before a saved match is replaced.
 * CellHeight alone decides the island's shape; the mesh and CellTop both use it, so models stand
 * on the cells that are drawn. BuildMainMenuScene makes the menu component first, because the
 * canvas step fills its fields, and localizes the texts last, when the labels exist. Panels that
 * depend on a saved match start hidden.
 */
#include "prefabs/MainMenuScenePrefab.h"

#include <cmath>
#include <memory>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/gfx/Shaders.h"
#include "engine/math/Rotation.h"
#include "engine/scenes/SceneManager.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/EventSystem.h"
#include "prefabs/Models.h"
#include "prefabs/SceneLook.h"
#include "prefabs/WidgetBuilders.h"
#include "ui/InterfaceSize.h"
#include "ui/LocalizedText.h"
#include "ui/MainMenuScene.h"
#include "ui/MenuTurntable.h"

namespace skerry {

namespace {

using look::kBlueRoof;
using look::kCliff;
using look::kDarkStone;
using look::kGold;
using look::kGrass;
using look::kRoad;
using look::kRoof;
using look::kSand;
using look::kStone;
using look::kWhite;
using look::kWood;

// Odd, so that cell (3, 3) is the exact centre. The ring numbers and corner cut in CellHeight, and
// the cells picked in BuildTitleArt, are written for 7 and must change with it.
constexpr int kIslandSize = 7;
constexpr float kCellBase = -0.5f;  // where the cells stand, just under the sea

glm::mat4 At(glm::vec3 position) {
    return glm::translate(glm::mat4(1.0f), position);
}

// Height of the cell top above the base, by ring: a sandy rim, grass inland, a rise in the
// middle for the lighthouse. Corners are cut to round the island off; negative is no cell.
float CellHeight(int row, int col) {
    const int dr = std::abs(row - kIslandSize / 2);
    const int dc = std::abs(col - kIslandSize / 2);
    // Cuts three cells from each corner, such as (0, 0), (0, 1) and (1, 0), which leaves 37 of the
    // 49.
    if (dr + dc >= 5 || (dr == 3 && dc == 3)) {
        return -1.0f;
    }
    const int ring = std::max(dr, dc);
    const float base = ring == 3 ? 0.5f : (ring == 2 ? 0.68f : 0.86f);
    // The sum is odd on every other cell, as on a chessboard, so side neighbours in one ring
    // differ by 0.06. Cell (3, 3) gives 24 and stays at 0.86; cell (4, 5) gives 35 and rises from
    // 0.68 to 0.74.
    return base + 0.06f * static_cast<float>((row * 5 + col * 3) % 2);
}

// The road takes rows 4 to 6 of the middle column, from beside the lighthouse out to the rim.
// Those rows lie at negative z, the camera's side before the island is turned.
bool IsRoad(int row, int col) {
    return col == kIslandSize / 2 && row > kIslandSize / 2;
}

// The middle of a cell's top face in the island's own space: columns run along x, rows run against
// z, and the centre cell is at the origin. Cell (4, 2) gives (-1, 0.36, -1). Ask for cells that
// exist: a cut corner has height -1 and would give a point below the base.
glm::vec3 CellTop(int row, int col) {
    const float half = static_cast<float>(kIslandSize - 1) * 0.5f;
    return {static_cast<float>(col) - half, kCellBase + CellHeight(row, col),
            half - static_cast<float>(row)};
}

// Joins the cells into a single mesh, so the whole island is one model to draw and turn.
engine::Mesh IslandMesh() {
    engine::Mesh island;
    for (int row = 0; row < kIslandSize; ++row) {
        for (int col = 0; col < kIslandSize; ++col) {
            const float height = CellHeight(row, col);
            if (height < 0.0f) {
                continue;
            }
            const int ring =
                std::max(std::abs(row - kIslandSize / 2), std::abs(col - kIslandSize / 2));
            // The road is tested first, so it also crosses the sand of the outer ring.
            const glm::vec4 top = IsRoad(row, col) ? kRoad : (ring == 3 ? kSand : kGrass);
            const engine::Mesh cell =
                engine::MakeBevelledBox(glm::vec3(0.96f, height, 0.96f), 0.08f, top, kCliff);
            // The box is placed by its centre, half its height below the top, so that every cell's
            // foot rests at kCellBase. A cell 0.5 high has its top at 0, its centre at -0.25 and
            // its foot at -0.5.
            const glm::vec3 center = CellTop(row, col) - glm::vec3(0.0f, height * 0.5f, 0.0f);
            engine::AppendTransformed(island, cell, At(center));
        }
    }
    return island;
}

// A mortar: a squat drum with a stubby barrel looking up and out.
engine::Mesh MortarTowerMesh() {
    engine::Mesh tower = engine::MakeCylinder(0.34f, 0.3f, 10, kDarkStone);
    engine::AppendTransformed(tower, engine::MakeSphere(0.2f, 4, 8, kStone), At({0, 0.34f, 0}));
    // The turn applies to the barrel before the move, so it tilts about its own origin: 35 degrees
    // from upright, towards +z.
    const glm::mat4 barrel =
        glm::rotate(At({0, 0.36f, 0.05f}), glm::radians(35.0f), glm::vec3(1.0f, 0.0f, 0.0f));
    engine::AppendTransformed(tower, engine::MakeCylinder(0.11f, 0.42f, 8, kDarkStone), barrel);
    tower.name = "MortarTower";
    return tower;
}

// The models are children of the turntable's object, rocks included, so they all turn as one and
// their positions are in the island's space.
void BuildTitleArt(engine::Scene& scene) {
    engine::GameObject& island = scene.CreateObject("TitleIsland");
    auto& turntable = island.AddComponent<MenuTurntable>();
    turntable.degreesPerSecond = 5.0f;
    turntable.heading = 25.0f;
    // Sets the pose to the turntable's starting heading, so the two agree from the start.
    island.transform().localRotation = engine::FromHeading(turntable.heading);

    AddModel(scene, "Cells", IslandMesh(), &island, glm::vec3(0.0f));
    AddModel(scene, "Lighthouse", LighthouseMesh(), &island, CellTop(3, 3));
    AddModel(scene, "Tower_Arrow", ArrowTowerMesh(), &island, CellTop(4, 2), 30.0f);
    AddModel(scene, "Tower_Mortar", MortarTowerMesh(), &island, CellTop(2, 4), 200.0f);
    AddModel(scene, "Tower_Arrow_2", ArrowTowerMesh(), &island, CellTop(4, 5), -15.0f);
    // Skerries: bare rocks off the coast.
    AddModel(scene, "Rock", engine::MakeSphere(0.32f, 4, 7, kDarkStone), &island,
             glm::vec3(4.4f, -0.55f, 1.2f));
    AddModel(scene, "Rock_2", engine::MakeSphere(0.22f, 4, 6, kStone), &island,
             glm::vec3(-3.9f, -0.55f, -2.6f));
}

void BuildMenuCanvas(engine::Scene& scene, MainMenuScene& menu) {
    engine::GameObject& canvas = scene.CreateObject("Canvas_MainMenu");
    canvas.AddComponent<engine::RectTransform>().Stretch();
    canvas.AddComponent<engine::Canvas>();
    FollowInterfaceSize(canvas);

    engine::TextLabel& title = AddLabel(canvas, "Text_Title", "Skerry", 200.0f);
    RectOf(title.gameObject()).Place({0.5f, 0.0f}, {1400.0f, 230.0f}, {0.0f, 20.0f});
    title.color = ui::kGold;
    title.outlineWidth = 10.0f;
    title.shadowOffset = {0.0f, 10.0f};

    engine::TextLabel& subtitle =
        AddLabel(canvas, "Text_Subtitle", "Tower defence on a growing archipelago", 48.0f);
    RectOf(subtitle.gameObject()).Place({0.5f, 0.0f}, {1600.0f, 70.0f}, {0.0f, 236.0f});
    subtitle.outlineWidth = 4.0f;

    // Wide and tall enough for any thumb on any phone.
    engine::Button& start = AddButton(canvas, "Btn_GameStart", ui::kStart, 40.0f);
    RectOf(start.gameObject()).Place({0.5f, 1.0f}, {520.0f, 150.0f}, {0.0f, -84.0f});
    engine::TextLabel& label = AddLabel(start.gameObject(), "Text", "Start", 80.0f);
    label.outlineWidth = 5.0f;

    // A saved match: its button above Start, or the line that says why it cannot go on.
    engine::Button& resume = AddButton(canvas, "Btn_Continue", ui::kDraw, 40.0f);
    // Start reaches from 84 to 234 above the bottom edge, so this button at 258 clears it by 24.
    RectOf(resume.gameObject()).Place({0.5f, 1.0f}, {640.0f, 132.0f}, {0.0f, -258.0f});
    menu.Btn_Continue = &resume;
    menu.Text_Continue = &AddLabel(resume.gameObject(), "Text", "", 60.0f);
    menu.Text_Continue->outlineWidth = 4.0f;
    resume.gameObject().SetActive(false);
    engine::TextLabel& notice = AddLabel(canvas, "Text_SaveNotice", "", 40.0f);
    // Takes nearly the same place as the Continue button, so no more than one of the two should be
    // active at a time.
    RectOf(notice.gameObject()).Place({0.5f, 1.0f}, {1700.0f, 110.0f}, {0.0f, -262.0f});
    notice.color = ui::kGold;
    notice.wordWrap = true;
    notice.gameObject().SetActive(false);
    menu.Text_SaveNotice = &notice;

    // Start with a match saved asks first.
    engine::RectTransform& question = AddRect(canvas, "Panel_ReplaceSave");
    AddImage(question.gameObject(), "Dim", glm::vec4(0.0f, 0.02f, 0.05f, 0.6f));
    engine::Image& box = AddImage(question.gameObject(), "Box", ui::kPanel, 28.0f);
    RectOf(box.gameObject()).Place({0.5f, 0.5f}, {1000.0f, 420.0f});
    engine::TextLabel& ask = AddLabel(box.gameObject(), "Text",
                                      "Start a new match?\nThe saved match will be lost.", 52.0f);
    RectOf(ask.gameObject()).Place({0.5f, 0.0f}, {940.0f, 170.0f}, {0.0f, 40.0f});
    engine::Button& fresh = AddButton(box.gameObject(), "Btn_NewMatch", ui::kStart, 24.0f);
    // The two answers sit 210 either side of the middle: in the box of 1000 they span 100 to 480
    // and 520 to 900, with 40 between them to keep a tap from hitting the wrong one.
    RectOf(fresh.gameObject()).Place({0.5f, 1.0f}, {380.0f, 132.0f}, {-210.0f, -40.0f});
    AddLabel(fresh.gameObject(), "Text", "Start", 52.0f);
    engine::Button& back = AddButton(box.gameObject(), "Btn_Back", ui::kNeutral, 24.0f);
    RectOf(back.gameObject()).Place({0.5f, 1.0f}, {380.0f, 132.0f}, {210.0f, -40.0f});
    AddLabel(back.gameObject(), "Text", "Back", 52.0f);
    question.gameObject().SetActive(false);
    menu.Panel_ReplaceSave = &question.gameObject();
    menu.Btn_NewMatch = &fresh;
    menu.Btn_Back = &back;
    AddRotateHint(scene);
}

}  // namespace

void BuildMainMenuScene(engine::Scene& scene) {
    MainMenuScene& menu = scene.CreateObject("MainMenuScene").AddComponent<MainMenuScene>();

    // The camera looks down at the island from lower than the game's top view, so the
    // lighthouse stands up against the sea.
    CameraRig rig = BuildCameraRig(scene, glm::vec3(0.0f), 12.0f);
    engine::Transform& view = rig.topView->gameObject().transform();
    // Height and tilt belong together: 8.3 up and 12.7 back make a slope of about 33 degrees,
    // which aims the view at the origin, where the island turns. Change one and the other must
    // follow.
    view.localPosition = glm::vec3(0.0f, 8.3f, -12.7f);
    view.localRotation = engine::FromEuler({0.0f, 33.0f, 0.0f});
    // The main camera takes the same local pose as the top view, in place of the one the rig was
    // built with.
    rig.mainCamera->gameObject().transform().localPosition = view.localPosition;
    rig.mainCamera->gameObject().transform().localRotation = view.localRotation;
    BuildSea(scene);
    BuildTitleArt(scene);
    BuildMenuCanvas(scene, menu);

    scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
    LocalizeTexts(scene);
}

void RegisterMainMenuScene(engine::Runtime& runtime) {
    // Registers the builder under the scene's name. The lambda captures nothing, so it depends on
    // no object that might be gone when the scene manager calls it.
    runtime.Get<engine::SceneManager>().Register(
        kMainMenuSceneName, [](engine::Scene& scene) { BuildMainMenuScene(scene); });
}

}  // namespace skerry
