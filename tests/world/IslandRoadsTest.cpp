/*
 * Checks the finished roads on islands built in a scene, where paths, cell kinds and arrows must
 * agree. One test looks up the rest of a path on a fixed straight road, and the other builds
 * random islands and works out the expected arrows from their paths. A path runs from the exit to
 * the entry, so the arrows point towards the entry.
 */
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

// A cell on the path gives itself and all that follows, so the entry (3, 3) gives only itself.
// Cells off the path, such as (4, 3) just past the entry, give an empty list. The world positions
// must match the same cells one by one.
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
        for (const RowColDataRef& pos : island.Map().GetPathByRowAndCol(k.r, k.c)) {
            rest.push_back(At(pos));
            expected.push_back(island.GetWorldPositionByRowAndCol(pos->RowIndex, pos->ColIndex));
        }
        EXPECT_EQ(rest, k.rest) << k.r << "_" << k.c;
        EXPECT_EQ(island.GetPathWorldPositionByRowAndCol(k.r, k.c), expected);
    }
}

// Ordinary islands over a few thousand seeds: an entry at an odd index of one side, one to three
// exits at odd indices of the other sides.
TEST_F(IslandRoadsTest, EveryExitIsJoinedAndArrowsFollowThePaths) {
    for (std::uint32_t seed = 1; seed <= 2000; ++seed) {
        runtime.random().Seed(seed * 7919u);
        engine::Random& rnd = runtime.random();
        // Sides are numbered 0 top, 1 bottom, 2 left and 3 right. The callers pass 1 + 2 * n with
        // n from 0 to 2, so the index is 1, 3 or 5 and never a corner.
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
            // A side is removed once used, so two exits never share one. With the entry's side
            // left out as well, three sides are enough for the largest count of three.
            sides.erase(sides.begin() + pick);
        }
        const RowColDataRef start = onSide(entrySide, 1 + 2 * rnd.Range(0, 3));
        Island& island = MakeIsland(1, 1, start, ends);

        ASSERT_EQ(island.Map().Paths().size(), ends.size()) << seed;
        std::map<P, float> heading;
        for (std::size_t e = 0; e < ends.size(); ++e) {
            const Island::Path& path = island.Map().Paths()[e];
            // Three cells is the least possible, since entry and exit lie on different sides away
            // from the corners: exit (1, 0) and entry (0, 1) are joined through (1, 1).
            ASSERT_GE(path.size(), 3u) << seed;
            EXPECT_EQ(At(path.front()), At(ends[e])) << seed;
            EXPECT_EQ(path.back(), start) << seed;
            for (std::size_t i = 0; i + 1 < path.size(); ++i) {
                ASSERT_TRUE(Neighbours(path[i], path[i + 1])) << seed;
                // Rows grow against z, so the z part is the current row minus the next one. A step
                // from row 0 to row 1 gives z = -1.
                const glm::vec3 step(path[i + 1]->ColIndex - path[i]->ColIndex, 0,
                                     path[i]->RowIndex - path[i + 1]->RowIndex);
                const float h = engine::HeadingOfDirection(step);
                heading[At(path[i])] = h;
                // The entry has no step of its own, so it takes the heading of the step that leads
                // into it.
                if (i + 2 == path.size()) {
                    heading[At(path[i + 1])] = h;
                }
            }
        }
        // All 49 cells are checked, not just those on paths. A cell on no path must be ground
        // without an arrow, which also catches stray roads left by the carving.
        for (int r = 0; r < 7; ++r) {
            for (int c = 0; c < 7; ++c) {
                const Node* node = island.GetNodeByRowAndCol(r, c);
                const auto expected = heading.find({r, c});
                EXPECT_EQ(node->data->WalkAble, expected != heading.end() ? 0 : 1) << seed;
                ASSERT_EQ(node->HasRoadArrow(), expected != heading.end()) << seed;
                if (expected != heading.end()) {
                    const float got = node->RoadArrowHeading();
                    const float diff = std::remainder(got - expected->second, 360.0f);
                    EXPECT_NEAR(diff, 0.0f, 1e-3f) << seed << " " << r << "_" << c;
                }
            }
        }
        // Each seed builds on the same square (1, 1), so the old island is destroyed and freed
        // first; otherwise 2000 of them would pile up in the scene.
        runtime.Destroy(island.gameObject());
        runtime.Frame(0.0);  // frees it
    }
}

}  // namespace
}  // namespace skerry
