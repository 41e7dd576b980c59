#include <gtest/gtest.h>

#include "engine/math/Rotation.h"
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
    for (const Case& k : {Case{3, 5, "3_5"}, Case{-1, 0, "-1_0"}, Case{0, -12, "0_-12"}}) {
        EXPECT_EQ(RowColData(k.r, k.c).ToString(), k.text);
    }
}

class GridRecordsTest : public WorldScene {
protected:
    // A cell object from the height-0 template, initialised with a record of that kind.
    Node& MakeCell(int walkAble, bool withRangeLabel = true) {
        engine::GameObject* cell = runtime.Instantiate(prefabs->Node_1_List[0], nullptr);
        Node* node = cell->GetComponent<Node>();
        if (!withRangeLabel) {
            runtime.Destroy(node->Text_Range->gameObject());
        }
        if (node->Text_Range) {
            node->Text_Range->SetText("7");
        }
        node->Text_RowAndCol->SetText("2_4");
        node->RoadArrow = prefabs->RoadArrow;
        node->init(std::make_shared<NodeData>(2, 4, walkAble, nullptr));
        return *node;
    }

    static int ArrowCount(const Node& node) {
        int arrows = 0;
        for (engine::GameObject* child : node.gameObject().children()) {
            arrows += child->name() == "RoadArrow" ? 1 : 0;
        }
        return arrows;
    }
};

TEST_F(GridRecordsTest, OutletDoorLiesOneUnitTowardsTheEmptyNeighbour) {
    Island& island = NewIsland(2, 3);
    struct Case {
        int r, c;
        glm::vec3 offset;
    };
    const glm::vec3 exit(4.0f, 0.5f, -9.0f);
    for (const Case& k : {Case{2, 4, {1, 0, 0}}, Case{1, 3, {0, 0, 1}}, Case{3, 3, {0, 0, -1}},
                          Case{2, 2, {-1, 0, 0}}}) {
        IslandOutletData outlet(Pos(3, 6), exit, &island, Pos(k.r, k.c));
        EXPECT_EQ(outlet.NodeDoorWorldPosition, exit + k.offset) << k.r << "_" << k.c;
        EXPECT_EQ(outlet.NodeWorldPosition, exit);
        EXPECT_TRUE(outlet.AllWaitStartEnemy.empty());
        EXPECT_EQ(outlet.OnIsland.get(), &island);
    }
}

TEST_F(GridRecordsTest, CellsAreDressedByTheirKind) {
    Node& block = MakeCell(NodeData::kBlock);
    EXPECT_TRUE(block.Block->activeSelf());
    EXPECT_EQ(block.data->WalkAble, NodeData::kRoad);
    EXPECT_EQ(block._roadArrow.get(), nullptr);
    EXPECT_EQ(block.Text_Range->text(), "7");

    Node& road = MakeCell(NodeData::kRoad);
    EXPECT_FALSE(road.Block->activeSelf());
    EXPECT_EQ(ArrowCount(road), 1);
    ASSERT_NE(road._roadArrow.get(), nullptr);
    EXPECT_EQ(road._roadArrow->transform().localPosition, glm::vec3(0.0f));
    EXPECT_EQ(road.Text_Range->text(), "");

    Node& ground = MakeCell(NodeData::kGround);
    EXPECT_FALSE(ground.Block->activeSelf());  // as the template has it
    EXPECT_EQ(ground.data->WalkAble, NodeData::kGround);
    EXPECT_EQ(ArrowCount(ground), 0);
    EXPECT_EQ(ground.Text_Range->text(), "7");
    ground.SetRoadArrowAngle(90.0f);
    EXPECT_EQ(ArrowCount(ground), 0);

    for (Node* node : {&block, &road, &ground}) {
        EXPECT_EQ(node->Text_RowAndCol->text(), "");
        EXPECT_TRUE(node->gameObject().CompareTag("Node"));
    }

    Node& bare = MakeCell(NodeData::kRoad, false);
    EXPECT_EQ(ArrowCount(bare), 1);
}

TEST_F(GridRecordsTest, ArrowHeadingsPointAlongTheAxesAndKeepTheTilt) {
    Node& road = MakeCell(NodeData::kRoad);
    engine::Transform& arrow = road._roadArrow->transform();
    arrow.SetRotation(engine::FromEuler({45.0f, 20.0f, 0.0f}));
    struct Case {
        float heading;
        glm::vec3 forward;
    };
    for (const Case& k :
         {Case{0, {0, 0, 1}}, Case{90, {1, 0, 0}}, Case{180, {0, 0, -1}}, Case{-90, {-1, 0, 0}}}) {
        road.SetRoadArrowAngle(k.heading);
        const engine::EulerAngles e = engine::ToEuler(arrow.rotation());
        EXPECT_NEAR(e.pitch, 20.0f, 1e-3f) << k.heading;
        const glm::vec3 flat = engine::Forward(engine::WithHeadingOnly(arrow.rotation()));
        EXPECT_NEAR(glm::distance(flat, k.forward), 0.0f, 1e-5f) << k.heading;
    }
}

TEST_F(GridRecordsTest, WritingNoTowerClearsIt) {
    Node& ground = MakeCell(NodeData::kGround);
    ground.SetTower(nullptr);
    EXPECT_EQ(ground.GetTower(), nullptr);
}

}  // namespace
}  // namespace skerry
