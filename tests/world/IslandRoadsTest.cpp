#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <set>
#include <utility>

#include "engine/math/Rotation.h"
#include "tests/support/WorldScene.h"

namespace skerry {
namespace {

using P = std::pair<int, int>;

P At(const RowColDataRef& pos) {
    return {pos->RowIndex, pos->ColIndex};
}

bool Neighbours(const RowColDataRef& a, const RowColDataRef& b) {
    return std::abs(a->RowIndex - b->RowIndex) + std::abs(a->ColIndex - b->ColIndex) == 1;
}

class IslandRoadsTest : public testing::WorldScene {};

TEST(IslandAdjacencyTest, SingleFormAnswersThePositionAndItsFourNeighbours) {
    const RowColDataRef pos = std::make_shared<RowColData>(2, 3);
    struct Case {
        int r, c;
        bool found;
    };
    for (const Case& k : {Case{2, 3, true}, Case{2, 2, true}, Case{2, 4, true}, Case{1, 3, true},
                          Case{3, 3, true}, Case{1, 2, false}, Case{2, 5, false}}) {
        EXPECT_EQ(Island::getSomeListPosWithAround(k.r, k.c, pos), k.found ? pos : nullptr)
            << k.r << "_" << k.c;
    }
}

TEST(IslandAdjacencyTest, ListFormAnswersTheFirstAdjacentElement) {
    const std::vector<RowColDataRef> list = {std::make_shared<RowColData>(0, 1),
                                             std::make_shared<RowColData>(0, 3)};
    struct Case {
        int r, c;
        RowColDataRef found;
    };
    for (const Case& k :
         {Case{1, 3, list[1]}, Case{1, 1, list[0]}, Case{0, 2, list[0]}, Case{3, 3, nullptr}}) {
        EXPECT_EQ(Island::getSomeListPosWithAround(k.r, k.c, list), k.found) << k.r << "_" << k.c;
    }
}

TEST_F(IslandRoadsTest, CarvingStopsAtTheFirstJoinAndThePathIsThatCorridor) {
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        runtime.random().Seed(seed);
        Island& island = NewIsland(1, 0);
        island.startPos = Pos(6, 3);
        island._endPosList = {Pos(3, 0)};
        island.makeMap({0.1f, 0.3f, 0.6f});
        ASSERT_NE(island.nearStartPos, nullptr);
        EXPECT_EQ(At(island.nearStartPos), P(5, 3));
        EXPECT_TRUE(island._needConnectEndPosList.empty());
        EXPECT_TRUE(island._tmpMoveList.empty());
        EXPECT_TRUE(island._checkedList.empty());
        std::set<P> road;
        for (const auto& row : island._mapArr) {
            for (const auto& cell : row) {
                if (cell->WalkAble == 0) {
                    road.insert(At(cell));
                }
            }
        }
        island.makeAllPath();
        ASSERT_EQ(island._allPathList.size(), 1u);
        const Island::Path& path = island._allPathList[0];
        // A simple corridor: the path walks over every road cell once.
        ASSERT_EQ(path.size(), road.size()) << seed;
        EXPECT_EQ(At(path[0]), P(3, 0));
        EXPECT_EQ(At(path[1]), P(3, 1));
        EXPECT_EQ(At(path[path.size() - 2]), P(5, 3));
        EXPECT_EQ(path.back(), island.startPos);
        std::set<P> walked;
        for (std::size_t i = 0; i < path.size(); ++i) {
            walked.insert(At(path[i]));
            if (i > 0) {
                EXPECT_TRUE(Neighbours(path[i - 1], path[i])) << seed;
            }
        }
        EXPECT_EQ(walked, road) << seed;
    }
}

TEST_F(IslandRoadsTest, PathLookupGivesTheRestOfThePath) {
    Island& island = MakeIsland(0, 0, Pos(3, 3), {Pos(0, 3)});
    struct Case {
        int r, c;
        std::vector<P> rest;
    };
    for (const Case& k :
         {Case{0, 3, {{0, 3}, {1, 3}, {2, 3}, {3, 3}}}, Case{1, 3, {{1, 3}, {2, 3}, {3, 3}}},
          Case{3, 3, {{3, 3}}}, Case{0, 0, {}}, Case{4, 3, {}}}) {
        std::vector<P> rest;
        std::vector<glm::vec3> expected;
        for (const RowColDataRef& pos : island.GetPathByRowAndCol(k.r, k.c)) {
            rest.push_back(At(pos));
            expected.push_back(island.GetWorldPositionByRowAndCol(pos->RowIndex, pos->ColIndex));
        }
        EXPECT_EQ(rest, k.rest) << k.r << "_" << k.c;
        EXPECT_EQ(island.GetPathWorldPositionByRowAndCol(k.r, k.c), expected);
    }
}

TEST_F(IslandRoadsTest, SharedCellsFollowThePathOfTheFirstExit) {
    Island& island = NewIsland(0, 1);
    const RowColDataRef shared = Pos(2, 2);
    island._allPathList = {{Pos(2, 0), Pos(2, 1), shared, Pos(3, 2)},
                           {Pos(0, 2), Pos(1, 2), shared, Pos(2, 3)}};
    const Island::Path rest = island.GetPathByRowAndCol(2, 2);
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_EQ(rest[0], shared);
    EXPECT_EQ(At(rest[1]), P(3, 2));
    EXPECT_EQ(island.GetPathByRowAndCol(1, 2).size(), 3u);
}

// Ordinary islands over a few thousand seeds: an entry at an odd index of one side, one to three
// exits at odd indices of the other sides.
TEST_F(IslandRoadsTest, EveryExitIsJoinedAndArrowsFollowThePaths) {
    for (std::uint32_t seed = 1; seed <= 2000; ++seed) {
        runtime.random().Seed(seed * 7919u);
        engine::Random& rnd = runtime.random();
        auto onSide = [&](int side, int index) {
            switch (side) {
                case 0:
                    return Pos(0, index);
                case 1:
                    return Pos(6, index);
                case 2:
                    return Pos(index, 0);
                default:
                    return Pos(index, 6);
            }
        };
        const int entrySide = rnd.Range(0, 4);
        std::vector<int> sides;
        for (int side = 0; side < 4; ++side) {
            if (side != entrySide) {
                sides.push_back(side);
            }
        }
        const int exitCount = rnd.Range(1, 4);
        std::vector<RowColDataRef> ends;
        for (int i = 0; i < exitCount; ++i) {
            const int pick = rnd.Range(0, static_cast<int>(sides.size()));
            ends.push_back(onSide(sides[pick], 1 + 2 * rnd.Range(0, 3)));
            sides.erase(sides.begin() + pick);
        }
        const RowColDataRef start = onSide(entrySide, 1 + 2 * rnd.Range(0, 3));
        Island& island = MakeIsland(1, 1, start, ends);

        ASSERT_EQ(island._allPathList.size(), ends.size()) << seed;
        std::map<P, float> heading;
        for (std::size_t e = 0; e < ends.size(); ++e) {
            const Island::Path& path = island._allPathList[e];
            ASSERT_GE(path.size(), 3u) << seed;
            EXPECT_EQ(At(path.front()), At(ends[e])) << seed;
            EXPECT_EQ(path.back(), start) << seed;
            for (std::size_t i = 0; i + 1 < path.size(); ++i) {
                ASSERT_TRUE(Neighbours(path[i], path[i + 1])) << seed;
                const glm::vec3 step(path[i + 1]->ColIndex - path[i]->ColIndex, 0,
                                     path[i]->RowIndex - path[i + 1]->RowIndex);
                const float h = engine::HeadingOfDirection(step);
                heading[At(path[i])] = h;
                if (i + 2 == path.size()) {
                    heading[At(path[i + 1])] = h;
                }
            }
        }
        for (int r = 0; r < 7; ++r) {
            for (int c = 0; c < 7; ++c) {
                const Node* node = island.GetNodeByRowAndCol(r, c);
                const auto expected = heading.find({r, c});
                EXPECT_EQ(node->data->WalkAble, expected != heading.end() ? 0 : 1) << seed;
                ASSERT_EQ(node->_roadArrow.get() != nullptr, expected != heading.end()) << seed;
                if (expected != heading.end()) {
                    const float got = engine::HeadingOf(node->_roadArrow->transform().rotation());
                    const float diff = std::remainder(got - expected->second, 360.0f);
                    EXPECT_NEAR(diff, 0.0f, 1e-3f) << seed << " " << r << "_" << c;
                }
            }
        }
        runtime.Destroy(island.gameObject());
        runtime.Frame(0.0);  // frees it
    }
}

}  // namespace
}  // namespace skerry

namespace skerry {
namespace {

// On a 3 x 3 island the carving has nowhere to go from the cell inside the entry: that dead end
// empties its one-cell trail and the carving stops, leaving the diagonal exit unjoined, with an
// empty path and no road.
TEST_F(IslandRoadsTest, ADeadEndOnTheFirstCellStopsTheCarving) {
    Island& from = MakeIsland(0, 0, Pos(3, 3), {Pos(6, 3)});
    Island& island = NewIsland(1, 0, 3);
    island.init(island.data, Pos(0, 1), {Pos(2, 2)}, &from, Pos(6, 3), {0.1f, 0.3f, 0.6f}, nullptr);

    ASSERT_EQ(island._allPathList.size(), 1u);
    EXPECT_TRUE(island._allPathList[0].empty());
    EXPECT_TRUE(island.GetPathByRowAndCol(2, 2).empty());
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(island.GetNodeByRowAndCol(r, c)->data->WalkAble, NodeData::kGround)
                << r << "_" << c;
        }
    }
}

// Two roads lead from the exit (3, 0) to the cell beside the entry (6, 3): a short one down the
// side and a long one over the top. Whichever the search takes first, it keeps the short one.
TEST_F(IslandRoadsTest, ThePathSearchKeepsTheShortestRouteItFinds) {
    Island& from = MakeIsland(0, 0, Pos(3, 3), {Pos(0, 3)});
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        runtime.random().Seed(seed);
        Island& island = NewIsland(1, 0);
        island.init(island.data, Pos(6, 3), {Pos(3, 0)}, &from, Pos(0, 3), {}, nullptr);
        for (auto& row : island._mapArr) {
            for (auto& cell : row) {
                cell->WalkAble = NodeData::kGround;
            }
        }
        const std::vector<std::pair<int, int>> roads = {{3, 0}, {3, 1}, {4, 1}, {5, 1}, {5, 2},
                                                        {5, 3}, {6, 3}, {2, 1}, {1, 1}, {1, 2},
                                                        {1, 3}, {2, 3}, {3, 3}, {4, 3}};
        for (const auto& [r, c] : roads) {
            island._mapArr[r][c]->WalkAble = NodeData::kRoad;
        }
        island._allPathList.clear();
        island.makeAllPath();

        ASSERT_EQ(island._allPathList.size(), 1u);
        std::vector<std::pair<int, int>> kept;
        for (const RowColDataRef& pos : island._allPathList[0]) {
            kept.emplace_back(pos->RowIndex, pos->ColIndex);
        }
        EXPECT_EQ(kept, (std::vector<std::pair<int, int>>{
                            {3, 0}, {3, 1}, {4, 1}, {5, 1}, {5, 2}, {5, 3}, {6, 3}}))
            << "seed " << seed;
        runtime.Destroy(island.gameObject());
    }
}

}  // namespace
}  // namespace skerry
