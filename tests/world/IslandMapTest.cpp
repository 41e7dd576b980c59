/*
 * Tests the map of a single island without a scene: carving roads from the entry to the exits,
 * finding paths, setting heights and looking up cells. makeMap lays out the cells and makeAllPath
 * then searches the roads for one path per exit, running from the exit to the entry; Generate does
 * the whole layout in one call. Some tests replace the carved roads with their own or script the
 * random draws, so that the expected result can be worked out by hand. Positions are pairs of row
 * and column, with row 0 at the top.
 */
#include "world/IslandMap.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "engine/core/Random.h"
#include "tests/support/IslandMapScratch.h"

namespace skerry {
namespace {

using P = std::pair<int, int>;
using testing::IslandMapScratch;

P At(const RowColDataRef& pos) {
    return {pos->RowIndex, pos->ColIndex};
}

// Adjacent means sharing an edge: the row and column differences add up to exactly 1. Diagonal
// cells give 2 and a cell compared with itself gives 0, so neither counts.
bool Neighbours(const RowColDataRef& a, const RowColDataRef& b) {
    return std::abs(a->RowIndex - b->RowIndex) + std::abs(a->ColIndex - b->ColIndex) == 1;
}

// Maps of square islands, laid out with one random source.
class IslandMapTest : public ::testing::Test {
protected:
    static RowColDataRef Pos(int r, int c) { return std::make_shared<RowColData>(r, c); }

    // The defaults give a 7 x 7 map with no entry and no exits. Such a map is enough for lookups,
    // but makeMap refuses it until an entry is given.
    static IslandMap Map(int gridRow, int gridCol, RowColDataRef start = nullptr,
                         std::vector<RowColDataRef> ends = {}, int size = 7) {
        return IslandMap(std::make_shared<IslandData>(gridRow, gridCol, size, size),
                         std::move(start), std::move(ends));
    }

    // Every cell ground but the listed roads.
    static void LayRoads(IslandMap& map, const std::vector<P>& roads) {
        // The reset also wipes roads left by an earlier carving. Without it the path search could
        // use cells that are missing from the list.
        for (int r = 0; r < map.RowCount(); ++r) {
            for (int c = 0; c < map.ColCount(); ++c) {
                map.SetWalkAble(r, c, NodeData::kGround);
            }
        }
        for (const auto& [r, c] : roads) {
            map.SetWalkAble(r, c, NodeData::kRoad);
        }
    }

    // Each test gets its own fixture, so the draws begin from the same seed whichever tests ran
    // before.
    engine::Random random{1};
};

// The answer is the stored position itself, not the queried cell, and null when there is no match.
// For (2, 3), the diagonal (1, 2) and the cell two steps away at (2, 5) both miss.
TEST(IslandAdjacencyTest, SingleFormAnswersThePositionAndItsFourNeighbours) {
    const RowColDataRef pos = std::make_shared<RowColData>(2, 3);
    struct Case {
        int r, c;
        bool found;
    };
    for (const Case& k : {Case{2, 3, true}, Case{2, 2, true}, Case{2, 4, true}, Case{1, 3, true},
                          Case{3, 3, true}, Case{1, 2, false}, Case{2, 5, false}}) {
        EXPECT_EQ(IslandMap::getSomeListPosWithAround(k.r, k.c, pos), k.found ? pos : nullptr)
            << k.r << "_" << k.c;
    }
}

// List order decides between several matches: (0, 2) touches both (0, 1) and (0, 3) and gets the
// first. Reordering the list would change the answer.
TEST(IslandAdjacencyTest, ListFormAnswersTheFirstAdjacentElement) {
    const std::vector<RowColDataRef> list = {std::make_shared<RowColData>(0, 1),
                                             std::make_shared<RowColData>(0, 3)};
    struct Case {
        int r, c;
        RowColDataRef found;
    };
    for (const Case& k :
         {Case{1, 3, list[1]}, Case{1, 1, list[0]}, Case{0, 2, list[0]}, Case{3, 3, nullptr}}) {
        EXPECT_EQ(IslandMap::getSomeListPosWithAround(k.r, k.c, list), k.found)
            << k.r << "_" << k.c;
    }
}

TEST_F(IslandMapTest, CarvingStopsAtTheFirstJoinAndThePathIsThatCorridor) {
    for (std::uint32_t seed = 1; seed <= 40; ++seed) {
        random.Seed(seed);
        IslandMap map = Map(1, 0, Pos(6, 3), {Pos(3, 0)});
        map.makeMap(random, {0.1f, 0.3f, 0.6f});
        // The entry (6, 3) is on the bottom edge, so the cell just inside it is (5, 3). The
        // carving's working lists must be empty afterwards, so that nothing is carried over into a
        // later layout.
        ASSERT_NE(map.NearStartPos(), nullptr);
        EXPECT_EQ(At(map.NearStartPos()), P(5, 3));
        EXPECT_TRUE(IslandMapScratch::ExitsToJoin(map).empty());
        EXPECT_TRUE(IslandMapScratch::Trail(map).empty());
        EXPECT_TRUE(IslandMapScratch::Checked(map).empty());
        std::set<P> road;
        for (int r = 0; r < map.RowCount(); ++r) {
            for (int c = 0; c < map.ColCount(); ++c) {
                if (map.GetCell(r, c)->WalkAble == 0) {
                    road.insert({r, c});
                }
            }
        }
        map.makeAllPath(random);
        ASSERT_EQ(map.Paths().size(), 1u);
        // Equal sizes together with equal sets of cells prove that no cell is visited twice and no
        // carved cell is left off the path. The ends are fixed too: exit (3, 0), its inner cell
        // (3, 1), then (5, 3) and the entry object itself.
        const IslandMap::Path& path = map.Paths()[0];
        // A simple corridor: the path walks over every road cell once.
        ASSERT_EQ(path.size(), road.size()) << seed;
        EXPECT_EQ(At(path[0]), P(3, 0));
        EXPECT_EQ(At(path[1]), P(3, 1));
        EXPECT_EQ(At(path[path.size() - 2]), P(5, 3));
        EXPECT_EQ(path.back(), map.StartPos());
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

// Both paths cross (2, 2), and the search goes through them in exit order, so the rest comes from
// the first: (2, 2), (3, 2). Cell (1, 2) is only on the second path, which gives three cells from
// there on.
TEST_F(IslandMapTest, SharedCellsFollowThePathOfTheFirstExit) {
    const RowColDataRef shared = Pos(2, 2);
    const std::vector<IslandMap::Path> paths = {{Pos(2, 0), Pos(2, 1), shared, Pos(3, 2)},
                                                {Pos(0, 2), Pos(1, 2), shared, Pos(2, 3)}};
    const IslandMap::Path rest = IslandMap::RestOfFirstPath(paths, 2, 2);
    ASSERT_EQ(rest.size(), 2u);
    EXPECT_EQ(rest[0], shared);
    EXPECT_EQ(At(rest[1]), P(3, 2));
    EXPECT_EQ(IslandMap::RestOfFirstPath(paths, 1, 2).size(), 3u);
}

// On a 3 x 3 island the carving has nowhere to go from the cell inside the entry: that dead end
// empties its one-cell trail and the carving stops, leaving the diagonal exit unjoined, with an
// empty path and no road.
TEST_F(IslandMapTest, ADeadEndOnTheFirstCellStopsTheCarving) {
    IslandMap map = Map(1, 0, Pos(0, 1), {Pos(2, 2)}, 3);
    map.Generate(random, {0.1f, 0.3f, 0.6f}, nullptr);

    // An exit that could not be joined still has its entry in the list, an empty path, so the
    // paths stay matched to the exits by index.
    ASSERT_EQ(map.Paths().size(), 1u);
    EXPECT_TRUE(map.Paths()[0].empty());
    EXPECT_TRUE(map.GetPathByRowAndCol(2, 2).empty());
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            EXPECT_EQ(map.GetCell(r, c)->WalkAble, NodeData::kGround) << r << "_" << c;
        }
    }
}

// Two roads lead from the exit (3, 0) to the cell beside the entry (6, 3): a short one down the
// side and a long one over the top. Whichever the search takes first, it keeps the short one.
TEST_F(IslandMapTest, ThePathSearchKeepsTheShortestRouteItFinds) {
    for (std::uint32_t seed = 1; seed <= 12; ++seed) {
        random.Seed(seed);
        IslandMap map = Map(1, 0, Pos(6, 3), {Pos(3, 0)});
        // The island's own generation first, so each seed leaves the search its usual draws.
        map.Generate(random, {}, nullptr);
        // The short road has 7 cells and the long one 11; they part at (3, 1) and meet again at
        // (5, 3). The second makeAllPath has to replace the path found by Generate, which is why
        // exactly one path is expected.
        const std::vector<P> roads = {{3, 0}, {3, 1}, {4, 1}, {5, 1}, {5, 2}, {5, 3}, {6, 3},
                                      {2, 1}, {1, 1}, {1, 2}, {1, 3}, {2, 3}, {3, 3}, {4, 3}};
        LayRoads(map, roads);
        map.makeAllPath(random);

        ASSERT_EQ(map.Paths().size(), 1u);
        std::vector<P> kept;
        for (const RowColDataRef& pos : map.Paths()[0]) {
            kept.push_back(At(pos));
        }
        EXPECT_EQ(kept, (std::vector<P>{{3, 0}, {3, 1}, {4, 1}, {5, 1}, {5, 2}, {5, 3}, {6, 3}}))
            << "seed " << seed;
    }
}

// The home's straight road: an arrow on every cell of the path, the entry's taking the heading
// of the step into it.
TEST_F(IslandMapTest, RoadArrowsPointAlongThePaths) {
    struct Case {
        int er, ec;
        std::vector<P> cells;
        float heading;
    };
    // Rows grow against z, so walking from row 0 down to row 3 has heading 180. Walking from
    // column 6 to column 3 goes against x, heading -90, and from column 0 it is 90.
    for (const Case& k : {Case{0, 3, {{0, 3}, {1, 3}, {2, 3}, {3, 3}}, 180.0f},
                          Case{3, 6, {{3, 6}, {3, 5}, {3, 4}, {3, 3}}, -90.0f},
                          Case{3, 0, {{3, 0}, {3, 1}, {3, 2}, {3, 3}}, 90.0f}}) {
        IslandMap map = Map(0, 0, Pos(3, 3), {Pos(k.er, k.ec)});
        map.Generate(random, {0.1f, 0.3f, 0.6f}, nullptr);
        std::vector<P> cells;
        for (const IslandMap::RoadArrow& arrow : map.RoadArrows()) {
            cells.emplace_back(arrow.RowIndex, arrow.ColIndex);
            EXPECT_EQ(arrow.Heading, k.heading) << arrow.RowIndex << "_" << arrow.ColIndex;
        }
        EXPECT_EQ(cells, k.cells) << k.er << "_" << k.ec;
    }
}

TEST_F(IslandMapTest, HeightsByOddsCompareStrictly) {
    // An entry on no edge carves nothing, so the first draws are the heights of row 0.
    IslandMap map = Map(0, 1, Pos(3, 3));
    // A draw below 0.1 gives height 3, below 0.3 height 2, below 0.6 height 1, and anything else
    // 0. The last three draws equal a threshold and fall to the next lower height: 0.6 gives 0,
    // 0.1 gives 2 and 0.3 gives 1.
    random.QueueScripted({0.05, 0.2, 0.5, 0.6, 0.1, 0.3});
    map.makeMap(random, {0.1f, 0.3f, 0.6f});
    const int expected[] = {3, 2, 1, 0, 2, 1};
    for (int c = 0; c < 6; ++c) {
        EXPECT_EQ(map.GetCell(0, c)->Height, expected[c]) << c;
    }
}

TEST_F(IslandMapTest, StoredEventsGuaranteeAHeightOnlyWhereAGroundCellCanTakeIt) {
    struct Case {
        std::set<int> events;
        float odds;  // the same for every threshold
        int height;  // of every cell before the guarantee
        int raised;  // cells that then differ
    };
    // Odds of 0 leave every cell at height 0, since no draw is below 0, while odds of 2 put every
    // cell at 3. On the flat map each stored event changes one cell, and three events must reach
    // three different cells. On the map already at 3 nothing changes.
    for (const Case& k : {Case{{37}, 0.0f, 0, 1}, Case{{37, 38, 39}, 2.0f, 3, 0},
                          Case{{37, 38, 39}, 0.0f, 0, 3}, Case{{}, 0.0f, 0, 0}}) {
        IslandMap map = Map(0, 1, Pos(3, 0), {Pos(3, 6)});
        map.Generate(random, {k.odds, k.odds, k.odds},
                     [&](EventId id) { return k.events.count(ToInt(id)) > 0; });
        int raised = 0;
        for (int r = 0; r < map.RowCount(); ++r) {
            for (int c = 0; c < map.ColCount(); ++c) {
                const NodeDataRef cell = map.GetCell(r, c);
                if (cell->Height != k.height) {
                    ++raised;
                    // Only ground may be raised, so a guarantee must not touch a cell of the road.
                    EXPECT_EQ(cell->WalkAble, 1);
                }
            }
        }
        EXPECT_EQ(raised, k.raised);
    }
}

// The fixed coordinate of the side is always filled in and the searched one is -1 when no road is
// found: an empty bottom row gives (6, -1). On the left side (3, 0) wins over (5, 0) although it
// was set later, because the search runs from the low index. A direction that is no side gives
// (-1, -1).
TEST_F(IslandMapTest, EdgeSearchFindsTheFirstRoadCellOfASide) {
    IslandMap map = Map(0, 1);  // all ground
    auto edge = [&](int direction) { return At(map.GetEdgeSpaceRowColIndex(direction)); };
    EXPECT_EQ(edge(2), P(-1, 0));
    map.SetWalkAble(5, 0, 0);
    map.SetWalkAble(3, 0, 0);
    map.SetWalkAble(0, 4, 0);
    struct Case {
        int direction;
        P found;
    };
    for (const Case& k : {Case{2, {3, 0}}, Case{0, {0, 4}}, Case{1, {6, -1}}, Case{3, {-1, 6}},
                          Case{4, {-1, -1}}}) {
        EXPECT_EQ(edge(k.direction), k.found) << k.direction;
    }
}

TEST_F(IslandMapTest, CellLookupAndKindsStayInsideTheGrid) {
    IslandMap map = Map(0, 1, nullptr, {}, 3);
    struct Case {
        int r, c;
        bool found;
    };
    for (const Case& k : {Case{-1, 0, false}, Case{3, 0, false}, Case{0, -1, false},
                          Case{0, 3, false}, Case{0, 0, true}, Case{2, 2, true}}) {
        map.SetWalkAble(k.r, k.c, NodeData::kRoad);  // nothing outside the grid
        const NodeDataRef cell = map.GetCell(k.r, k.c);
        ASSERT_EQ(cell != nullptr, k.found) << k.r << "_" << k.c;
        if (cell != nullptr) {
            EXPECT_EQ(At(cell), P(k.r, k.c));
            EXPECT_EQ(cell->WalkAble, NodeData::kRoad);
        }
    }
    // Only (0, 0) and (2, 2) may have become road. The count catches a write that spills into
    // another cell: in a flat row by row store, (0, 3) would land on (1, 0).
    int roads = 0;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            roads += map.GetCell(r, c)->WalkAble == NodeData::kRoad ? 1 : 0;
        }
    }
    EXPECT_EQ(roads, 2);
}

// The entry is needed only when the map is laid out, so its absence shows in makeMap, while
// missing island data is already refused by the constructor.
TEST_F(IslandMapTest, LayingOutAMapWithoutAnEntryIsRefused) {
    IslandMap map = Map(0, 1);
    EXPECT_THROW(map.makeMap(random, {}), std::logic_error);
    EXPECT_THROW(IslandMap(nullptr), std::invalid_argument);
}

}  // namespace
}  // namespace skerry
