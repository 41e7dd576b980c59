/*
 * Builds single 7 by 7 islands through the scene fixture and checks the terrain that setup leaves
 * on them. The cases read the nodes back cell by cell for walkability, blocks, heights and road
 * arrows, and compare them with layouts worked out by hand. The last two tests cover the cell
 * lookup with its world positions, and the timed rise, which is stepped frame by frame on the
 * fixture's runtime.
 */
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/math/Rotation.h"
#include "tests/support/IslandMapScratch.h"
#include "tests/support/WorldScene.h"

namespace skerry {
namespace {

using Cells = std::set<std::pair<int, int>>;

class IslandTerrainTest : public testing::WorldScene {
protected:
    // Both ends are included, so Rect(0, 3, 3, 3) is the four cells of column 3 from row 0 to row
    // 3.
    static Cells Rect(int r0, int r1, int c0, int c1) {
        Cells cells;
        for (int r = r0; r <= r1; ++r) {
            for (int c = c0; c <= c1; ++c) {
                cells.insert({r, c});
            }
        }
        return cells;
    }

    static float ArrowHeading(const Node& node) { return node.RoadArrowHeading(); }
};

TEST_F(IslandTerrainTest, HomeIslandLaysAStraightRoadAndClosesTheHomeIn) {
    struct Case {
        int er, ec;
        Cells road, blocks;
        float heading;
    };
    // The start (3, 3) is left with one open side: two rows of blocks lie behind it, (3, 2) and
    // (3, 4) close its flanks, and the road takes (2, 3).
    Cells northBlocks = Rect(4, 5, 1, 5);
    northBlocks.insert({3, 2});
    northBlocks.insert({3, 4});
    Cells eastBlocks = Rect(1, 5, 1, 2);
    eastBlocks.insert({2, 3});
    eastBlocks.insert({4, 3});
    // Paths end at the start cell, and the headings fit that direction. From row 0 to row 3 z
    // falls from 3 to 0, a half turn from +z; from column 6 to column 3 x falls, which is -90.
    const Case cases[] = {{0, 3, Rect(0, 3, 3, 3), northBlocks, 180.0f},
                          {3, 6, Rect(3, 3, 3, 6), eastBlocks, -90.0f}};
    for (const Case& k : cases) {
        Island& island = MakeIsland(0, 0, Pos(3, 3), {Pos(k.er, k.ec)});
        for (int r = 0; r < 7; ++r) {
            for (int c = 0; c < 7; ++c) {
                const Node* node = island.GetNodeByRowAndCol(r, c);
                ASSERT_NE(node, nullptr);
                const bool road = k.road.count({r, c}) > 0;
                const bool block = k.blocks.count({r, c}) > 0;
                // Road cells count as not walkable too, so only cells outside both sets expect 1.
                EXPECT_EQ(node->data->WalkAble, road || block ? 0 : 1) << r << "_" << c;
                EXPECT_EQ(node->HasBlock(), block) << r << "_" << c;
                EXPECT_EQ(node->data->Height, 0);
                EXPECT_EQ(node->HasRoadArrow(), road) << r << "_" << c;
                if (road) {
                    EXPECT_NEAR(ArrowHeading(*node), k.heading, 1e-3f) << r << "_" << c;
                }
            }
        }
        const IslandMap& map = island.Map();
        ASSERT_EQ(map.Paths().size(), 1u);
        // The four cells include both the exit and the start.
        EXPECT_EQ(map.Paths()[0].size(), 4u);
        EXPECT_EQ(map.Paths()[0].back(), map.StartPos());
        EXPECT_TRUE(testing::IslandMapScratch::Trail(map).empty());
        EXPECT_TRUE(testing::IslandMapScratch::Checked(map).empty());
        EXPECT_TRUE(testing::IslandMapScratch::Routes(map).empty());
    }
}

TEST_F(IslandTerrainTest, EnclosureIslandIsAHillWithoutRoads) {
    Island& island = MakeIsland(1, 0, Pos(0, 3), {Pos(3, 3)});
    EXPECT_TRUE(island.Map().IsEnclosure());
    EXPECT_TRUE(island.Map().Paths().empty());
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 7; ++c) {
            const Node* node = island.GetNodeByRowAndCol(r, c);
            // Rings around the centre: (3, 3) has height 3, (1, 2) is two steps out and has 1, and
            // the border has 0.
            const int d = std::max(std::abs(r - 3), std::abs(c - 3));
            EXPECT_EQ(node->data->WalkAble, 1);
            EXPECT_EQ(node->data->Height, d <= 2 ? 3 - d : 0) << r << "_" << c;
            EXPECT_FALSE(node->HasRoadArrow());
        }
    }
}

// The island hands its event hook to the height guarantee: with no odds every cell is flat, so
// the one cell of height 1 is the stored event's.
TEST_F(IslandTerrainTest, TheEventHookReachesTheHeightGuarantee) {
    for (const bool stored : {true, false}) {
        Island& island = NewIsland(0, 1);
        // The hook stays in the island after this pass of the loop, so it holds its own copy of
        // the flag. It is set before init because the heights are laid there.
        island.IsEventStored = [stored](EventId id) {
            return stored && id == EventId::GentleHills;
        };
        island.init(island.Data(), Pos(3, 0), {Pos(3, 6)}, nullptr, nullptr, {}, nullptr);
        int raised = 0;
        for (int r = 0; r < 7; ++r) {
            for (int c = 0; c < 7; ++c) {
                raised += island.GetNodeByRowAndCol(r, c)->data->Height == 1 ? 1 : 0;
            }
        }
        EXPECT_EQ(raised, stored ? 1 : 0);
    }
}

TEST_F(IslandTerrainTest, CellLookupAnswersNoneOutsideTheGrid) {
    Island& island = MakeIsland(0, 0, Pos(3, 3), {Pos(0, 3)});
    struct Case {
        int r, c;
        bool found;
    };
    // One step past each side, then two opposite corners. A bound on r * 7 + c alone would take
    // (0, 7) for (1, 0), so row and column each need their own.
    for (const Case& k : {Case{-1, 0, false}, Case{7, 0, false}, Case{0, -1, false},
                          Case{0, 7, false}, Case{0, 0, true}, Case{6, 6, true}}) {
        EXPECT_EQ(island.GetNodeByRowAndCol(k.r, k.c) != nullptr, k.found) << k.r << "_" << k.c;
    }
    // Cell (0, 0) stands 3 left and 3 forward of the island's centre.
    EXPECT_EQ(island.GetWorldPositionByRowAndCol(0, 0), glm::vec3(-3.0f, 0.0f, 3.0f));
    // x is the column less 3 and z is 3 less the row; unequal indices would show a swap.
    EXPECT_EQ(island.GetWorldPositionByRowAndCol(6, 5), glm::vec3(2.0f, 0.0f, -3.0f));
}

TEST_F(IslandTerrainTest, RiseTakesFiveFramesAfterTheDelayAndCallsBackOnce) {
    int called = 0;
    Island& island =
        MakeIsland(0, 0, Pos(3, 3), {Pos(0, 3)}, {0.1f, 0.3f, 0.6f}, [&] { ++called; });
    island.StartPositionUp(0.4f);
    EXPECT_TRUE(island.IsInvoking("__StartPositionUpAfter__"));
    // Frames every 0.1 s: sunk for four frames, then t = 0.2, 0.4, 0.6, 0.8, 1.0.
    const float heights[] = {-4.0f, -4.0f, -4.0f, -4.0f, -3.2f, -2.4f, -1.6f, -0.8f, 0.0f, 0.0f};
    // The island arrives in frame 8 but is still awake then; the callback and the sleep both come
    // one frame later.
    const int calls[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 1};
    // Only a rising island has work each frame.
    const bool awake[] = {false, false, false, true, true, true, true, true, true, false};
    for (int frame = 0; frame < 10; ++frame) {
        runtime.Frame(0.1);
        EXPECT_NEAR(island.transform().position().y, heights[frame], 1e-4f) << frame;
        EXPECT_EQ(called, calls[frame]) << frame;
        EXPECT_EQ(!island.sleeping(), awake[frame]) << frame;
    }
    // One more frame, to show that the callback does not repeat. The island sleeps but stays
    // enabled.
    runtime.Frame(0.1);
    EXPECT_EQ(called, 1);
    EXPECT_FALSE(island.IsRising());
    EXPECT_TRUE(island.sleeping());
    EXPECT_TRUE(island.enabled());
}

}  // namespace
}  // namespace skerry
