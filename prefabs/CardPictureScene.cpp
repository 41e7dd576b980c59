/*
 * Stages a portrait scene for each tower type: camera and sea first, then a stage object carrying
 * a patch of ground columns, then one tower as a child of that stage. Registration only stores a
 * builder under each scene's name, and the ground and tower are made when that builder runs. An id
 * outside the template list leaves the ground without a tower.
 */
#include "prefabs/CardPictureScene.h"

#include <cstddef>

#include "engine/gfx/MeshRenderer.h"
#include "engine/scenes/SceneManager.h"
#include "prefabs/SceneLook.h"
#include "prefabs/TowerPrefabs.h"
#include "prefabs/WorldPrefabs.h"
#include "towers/TowerBase.h"
#include "world/CellShape.h"

namespace skerry {

namespace {

constexpr int kTowerKinds = 8;

}  // namespace

std::string CardPictureSceneName(int id) {
    return "CardPicture_" + std::to_string(id);
}

void BuildCardPictureScene(engine::Scene& scene, int id) {
    const float top = CellTopFaceHeight(0);
    // Close over the tower and a little in front of it, as the player sees it from the top view.
    BuildCameraRig(scene, glm::vec3(0.0f, top + 0.5f, 0.1f), 1.9f);
    BuildSea(scene);
    engine::Runtime& runtime = scene.runtime();
    engine::GameObject& stage = scene.CreateObject("Stage");
    // The tower on a patch of low meadow, its cells' columns as an island draws them.
    const CellLooks cells = MakeCellLooks();
    // Each column fills the span from kCellBottom to top, so its centre lies half the depth above
    // the bottom and its upper face meets the tower's foot.
    const float depth = top - kCellBottom;
    for (int row = -2; row <= 2; ++row) {
        for (int col = -3; col <= 3; ++col) {
            engine::GameObject& cell = stage.CreateChild("Cell");
            cell.transform().localPosition = glm::vec3(
                static_cast<float>(col), kCellBottom + depth / 2.0f, static_cast<float>(row));
            cell.AddComponent<engine::MeshFilter>().mesh = cells.columns.front();
            cell.AddComponent<engine::MeshRenderer>().material = cells.lit;
        }
    }
    const auto templates = MakeTowerTemplates();
    if (id < 1 || id > static_cast<int>(templates.size())) {
        return;
    }
    // Ids count from 1 but the list from 0, so id 3 takes entry 2.
    engine::GameObject& tower =
        runtime.Instantiate(*templates[static_cast<std::size_t>(id - 1)].second, &stage);
    tower.transform().localPosition = glm::vec3(0.0f, top, 0.0f);
    for (TowerBase* behaviour : tower.GetComponentsInChildren<TowerBase>(true)) {
        behaviour->SetEnabled(false);
    }
}

void RegisterCardPictureScenes(engine::Runtime& runtime) {
    for (int id = 1; id <= kTowerKinds; ++id) {
        // The lambda copies id, because the loop variable is gone once registration ends.
        runtime.Get<engine::SceneManager>().Register(
            CardPictureSceneName(id),
            [id](engine::Scene& scene) { BuildCardPictureScene(scene, id); });
    }
}

}  // namespace skerry
