#include <gtest/gtest.h>

#include "engine/core/Transform.h"
#include "engine/physics/Physics.h"
#include "tests/support/WorldScene.h"
#include "world/CellShape.h"
#include "world/Node.h"

namespace skerry {
namespace {

using CellPickingTest = testing::WorldScene;

// A tap's ray lands on the cell under it: the island's cells are the parts of one collider,
// which carries the tag selection looks for. A ray along the ground meets the first raised
// column in its way, and one beside the island meets nothing.
TEST_F(CellPickingTest, ARayHitsTheCellItMeetsFirst) {
    Island& island = MakeIsland(0, 1, Pos(3, 0), {Pos(3, 6)}, {0.3f, 0.5f, 0.7f});
    const auto cellHit = [&](const engine::Ray& ray) -> const Node* {
        engine::RaycastHit hit;
        if (!engine::Physics::Raycast(runtime, ray, engine::Physics::kUnlimited, hit)) {
            return nullptr;
        }
        EXPECT_TRUE(hit.gameObject->CompareTag(Island::kCellsTag));
        EXPECT_EQ(hit.gameObject->parent(), &island.gameObject());
        return island.CellOfPart(hit.part);
    };
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 7; ++c) {
            const glm::vec3 cell = island.GetWorldPositionByRowAndCol(r, c);
            EXPECT_EQ(cellHit({cell + glm::vec3(0.1f, 20.0f, -0.2f), {0, -1, 0}}),
                      island.GetNodeByRowAndCol(r, c))
                << r << "_" << c;
        }
    }
    // Along row 2 at the height of a height-0 top face, from beyond column 0: the first cell
    // whose column rises above that height.
    const float low = CellTopFaceHeight(0) - 0.01f;
    const Node* expected = nullptr;
    for (int c = 0; c < 7 && expected == nullptr; ++c) {
        const Node* node = island.GetNodeByRowAndCol(2, c);
        expected = node->TopFaceHeight() > low + 0.01f ? node : nullptr;
    }
    const glm::vec3 start = island.GetWorldPositionByRowAndCol(2, 0) + glm::vec3(-3.0f, low, 0.0f);
    EXPECT_EQ(cellHit({start, {1, 0, 0}}), expected);
    EXPECT_EQ(cellHit({island.GetWorldPositionByRowAndCol(0, 0) + glm::vec3(-2.0f, 20.0f, 0.0f),
                       {0, -1, 0}}),
              nullptr);
}

}  // namespace
}  // namespace skerry
