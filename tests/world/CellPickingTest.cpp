#include <gtest/gtest.h>

#include "engine/physics/Physics.h"
#include "tests/support/WorldScene.h"
#include "world/Node.h"

namespace skerry {
namespace {

using CellPickingTest = testing::WorldScene;

// A tap's ray from above lands on the cell under it, which carries the tag selection looks for.
TEST_F(CellPickingTest, ARayFromAboveHitsTheCellUnderIt) {
    Island& island = MakeIsland(0, 0, Pos(3, 3), {Pos(0, 3)});
    for (const auto& [r, c] :
         {std::pair{0, 0}, std::pair{3, 3}, std::pair{5, 1}, std::pair{6, 6}}) {
        const glm::vec3 cell = island.GetWorldPositionByRowAndCol(r, c);
        engine::RaycastHit hit;
        ASSERT_TRUE(engine::Physics::Raycast(
            runtime, engine::Ray{cell + glm::vec3(0.1f, 20.0f, -0.2f), {0, -1, 0}},
            engine::Physics::kUnlimited, hit))
            << r << "_" << c;
        EXPECT_TRUE(hit.gameObject->CompareTag(Node::kTag));
        EXPECT_EQ(hit.gameObject.get(), &island.GetNodeByRowAndCol(r, c)->gameObject())
            << r << "_" << c;
    }
}

}  // namespace
}  // namespace skerry
