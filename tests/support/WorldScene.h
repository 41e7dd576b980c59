/*
 * Builds islands in an otherwise empty scene, in two stages that tests can stop between: one
 * places an island object with its grid data, the other goes on to initialise it with a start,
 * ends and odds. Both need the scene and the shared cell looks that SetUp prepares, and the
 * references they return are to components in that scene.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "config/PrefabDatabase.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "prefabs/WorldPrefabs.h"
#include "world/Island.h"

namespace skerry::testing {

// A bare scene and the cells' looks, for building islands without the rest of the match.
class WorldScene : public ::testing::Test {
protected:
    void SetUp() override {
        runtime.log().SetEchoToStderr(false);
        scene = &runtime.CreateScene("World");
        // Filled through a non-const pointer first, because the member it is handed to only allows
        // reading.
        auto templates = std::make_shared<PrefabDatabase>();
        templates->Cells = MakeCellLooks();
        prefabs = templates;
    }

    static RowColDataRef Pos(int r, int c) { return std::make_shared<RowColData>(r, c); }

    // An island object at the grid position's world place, not yet generated.
    Island& NewIsland(int gridRow = 0, int gridCol = 0, int size = 7) {
        engine::GameObject& object = scene->CreateObject("Island");
        // Rows run towards negative z and columns towards positive x: row 1, column 2 at size 7
        // lies at (14, 0, -7).
        object.transform().localPosition = glm::vec3(static_cast<float>(gridCol * size), 0.0f,
                                                     -static_cast<float>(gridRow * size));
        Island& island = object.AddComponent<Island>();
        island.Prefabs = prefabs;
        island.Place(std::make_shared<IslandData>(gridRow, gridCol, size, size));
        return island;
    }

    Island& MakeIsland(int gridRow, int gridCol, RowColDataRef start,
                       std::vector<RowColDataRef> ends,
                       std::vector<float> odds = {0.1f, 0.3f, 0.6f},
                       Island::Handler_OnGenerateSuccess handler = nullptr) {
        // The size stays at its default, so these islands are 7 by 7.
        Island& island = NewIsland(gridRow, gridCol);
        island.init(island.Data(), std::move(start), std::move(ends), nullptr, nullptr, odds,
                    std::move(handler));
        return island;
    }

    engine::Runtime runtime{1};
    // Null until SetUp has run; the scene is created by the runtime above.
    engine::Scene* scene = nullptr;
    std::shared_ptr<const PrefabDatabase> prefabs;
};

}  // namespace skerry::testing
