#include <gtest/gtest.h>

#include "tests/support/WorldScene.h"
#include "world/IslandOutletData.h"
#include "world/Node.h"

namespace skerry {
namespace {

using testing::WorldScene;

TEST(RowColDataTest, TextFormJoinsRowAndColumn) {
    struct Case {
        int r, c;
        const char* text;
    };
    // A minus sign stays with its own number, and zero is written out.
    for (const Case& k : {Case{3, 5, "3_5"}, Case{-1, 0, "-1_0"}, Case{0, -12, "0_-12"}}) {
        EXPECT_EQ(RowColData(k.r, k.c).ToString(), k.text);
    }
}

using GridRecordsTest = WorldScene;

TEST_F(GridRecordsTest, OutletDoorLiesOneUnitTowardsTheEmptyNeighbour) {
    Island& island = NewIsland(2, 3);
    struct Case {
        int r, c;
        glm::vec3 offset;
    };
    const glm::vec3 exit(4.0f, 0.5f, -9.0f);
    // The empty neighbours surround the island at row 2, column 3. A higher column lies towards +x
    // and a higher row towards -z, so for 3_3 the door is at (4, 0.5, -10).
    for (const Case& k : {Case{2, 4, {1, 0, 0}}, Case{1, 3, {0, 0, 1}}, Case{3, 3, {0, 0, -1}},
                          Case{2, 2, {-1, 0, 0}}}) {
        IslandOutletData outlet(Pos(3, 6), exit, &island, Pos(k.r, k.c));
        EXPECT_EQ(outlet.NodeDoorWorldPosition, exit + k.offset) << k.r << "_" << k.c;
        EXPECT_EQ(outlet.NodeWorldPosition, exit);
        EXPECT_TRUE(outlet.AllWaitStartEnemy.empty());
        EXPECT_EQ(outlet.OnIsland.get(), &island);
    }
}

// The home island's cells by their kind: a block cell shows its boulder and is road to the
// rules, a road cell carries an arrow, a ground cell neither, and turning an arrow it has not
// changes nothing. A cell's places follow its island.
TEST_F(GridRecordsTest, CellsAreDressedByTheirKindAndStandWhereTheirIslandStands) {
    Island& island = MakeIsland(0, 0, Pos(3, 3), {Pos(0, 3)});
    Node& block = *island.GetNodeByRowAndCol(3, 2);
    EXPECT_TRUE(block.HasBlock());
    EXPECT_EQ(block.data->WalkAble, NodeData::kRoad);
    EXPECT_FALSE(block.HasRoadArrow());

    Node& road = *island.GetNodeByRowAndCol(1, 3);
    EXPECT_FALSE(road.HasBlock());
    ASSERT_TRUE(road.HasRoadArrow());
    EXPECT_EQ(road.RoadArrowHeading(), 180.0f);

    Node& ground = *island.GetNodeByRowAndCol(6, 6);
    EXPECT_FALSE(ground.HasBlock());
    EXPECT_EQ(ground.data->WalkAble, NodeData::kGround);
    ground.SetRoadArrowAngle(90.0f);
    EXPECT_FALSE(ground.HasRoadArrow());
    EXPECT_EQ(ground.RoadArrowHeading(), 0.0f);
    ground.SetTower(nullptr);
    EXPECT_EQ(ground.GetTower(), nullptr);

    EXPECT_EQ(ground.LocalPosition(), glm::vec3(3.0f, 0.0f, -3.0f));
    island.transform().localPosition = {10.0f, -4.0f, 2.0f};
    EXPECT_EQ(ground.Position(), glm::vec3(13.0f, -4.0f, -1.0f));
    EXPECT_EQ(ground.TopFacePosition(), glm::vec3(13.0f, -4.0f + ground.TopFaceHeight(), -1.0f));
    EXPECT_EQ(island.GetWorldPositionByRowAndCol(6, 6), ground.Position());

    // A cell held by reference is none once its island is gone.
    const CellRef held(&ground);
    EXPECT_EQ(held.get(), &ground);
    runtime.Destroy(island.gameObject());
    runtime.Frame(0.0);
    EXPECT_EQ(held.get(), nullptr);
}

}  // namespace
}  // namespace skerry
