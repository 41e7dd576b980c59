// A tower built on an island that is still below the sea or rising: it rises with its cell and,
// once the island stands, defends as one built there afterwards.

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Transform.h"
#include "game/GameManager.h"
#include "sim/Simulation.h"
#include "tests/support/GameFixture.h"
#include "towers/BuilderTowerManager.h"
#include "towers/TowerBase.h"
#include "world/Island.h"
#include "world/IslandManager.h"
#include "world/Node.h"

namespace skerry {
namespace {

constexpr int kArrowTower = 1;
constexpr int kWaves = 3;
// Long after every rise: the towers built then are the measure of the others.
constexpr double kLongAfter = 3.0;

struct Case {
    std::string name;
    bool explored = false;    // on an island explored beyond the home's outlet, else the home
    double buildAfter = 0.0;  // seconds after the match's start or the exploration
    double tolerance = 0.0;   // the damage's allowed share off the measure's
};

// A match of seed 1 in which an arrow tower is built `buildAfter` seconds after the start (or
// the exploration), on a ground cell beside the road, then the home's first tower is removed and
// a few waves walk past; how the tower stood and what it did.
struct Outcome {
    bool built = false;
    // The greatest distance, over the frames after its build, between the tower and its cell's
    // top face.
    float offCell = 0.0f;
    glm::vec3 position{0.0f};
    float damage = 0.0f;
};

// A ground cell with a road cell beside it, the first in row order; none on the home's first
// tower's cell.
std::optional<CellAddress> CellBesideTheRoad(const Island& island, const IslandManager& islands) {
    const RowColDataRef homeTower = islands.UserHomeTowerCell();
    const bool home = island.Data()->RowIndex == 0 && island.Data()->ColIndex == 0;
    constexpr int kStep[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (int r = 0; r < islands.IslandRowCount; ++r) {
        for (int c = 0; c < islands.IslandColCount; ++c) {
            const Node* node = island.GetNodeByRowAndCol(r, c);
            if (node == nullptr || node->data == nullptr ||
                node->data->WalkAble != NodeData::kGround) {
                continue;
            }
            if (home && homeTower != nullptr && homeTower->RowIndex == r &&
                homeTower->ColIndex == c) {
                continue;
            }
            for (const auto& step : kStep) {
                const Node* beside = island.GetNodeByRowAndCol(r + step[0], c + step[1]);
                if (beside != nullptr && beside->HasRoadArrow()) {
                    return CellAddress{island.Data()->RowIndex, island.Data()->ColIndex, r, c};
                }
            }
        }
    }
    return std::nullopt;
}

Outcome Play(bool explored, double buildAfter) {
    Simulation sim(testing::ShippedConfig(), 1);
    sim.runtime().log().SetEchoToStderr(false);
    sim.Start();
    GameManager& match = sim.hub();
    IslandManager& islands = *match.IslandManager;
    BuilderTowerManager& builder = *match.BuilderTowerManager;

    Island* island = islands.GetIslandByRowAndColIndex(0, 0);
    if (explored) {
        sim.Run(kLongAfter);
        EXPECT_TRUE(sim.Do(command::SetCoin{1000}).accepted());
        EXPECT_TRUE(sim.Explore(0).accepted());
        island = islands.AllIslandList().back().get();
    }
    Outcome outcome;
    if (island == nullptr) {
        ADD_FAILURE() << "no island to build on";
        return outcome;
    }
    sim.Run(buildAfter);
    const std::optional<CellAddress> cell = CellBesideTheRoad(*island, islands);
    if (!cell) {
        ADD_FAILURE() << "no ground cell beside the road";
        return outcome;
    }
    outcome.built = sim.Do(command::Build{kArrowTower, *cell}).accepted();
    const Node* node = island->GetNodeByRowAndCol(cell->row, cell->col);
    const TowerBase* tower = node->GetTower();
    if (!outcome.built || tower == nullptr) {
        return outcome;
    }
    // Through the rest of the rise, frame by frame.
    for (int frame = 0; frame < 120; ++frame) {
        outcome.offCell = std::max(
            outcome.offCell, glm::distance(tower->transform().position(), node->TopFacePosition()));
        sim.PlayLogicFrames(1);
    }
    sim.Run(kLongAfter);
    for (TowerBase* other : builder.Towers()) {
        if (other != tower) {
            builder.DestroyTower(other->Cell());
        }
    }
    outcome.position = tower->transform().position();
    for (int wave = 0; wave < kWaves; ++wave) {
        EXPECT_TRUE(sim.Do(command::StartWave{}).accepted());
        const std::string stopped = PlayUntilIdle(sim, 300.0);
        EXPECT_EQ(stopped, "") << "wave " << wave + 1;
    }
    outcome.damage = tower->DamageDealt();
    return outcome;
}

TEST(RisingIslandTowerTest, ATowerBuiltBeforeOrWhileItsIslandRisesRisesWithItAndDefendsAsUsual) {
    // The island waits 0.4 s below the sea and then rises for 0.5 s.
    const std::vector<Case> cases = {
        {"home, at the start", false, 0.0, 0.05},     {"home, below the sea", false, 0.2, 0.05},
        {"home, rising", false, 0.6, 0.05},           {"home, just risen", false, 1.0, 0.0},
        {"explored, below the sea", true, 0.2, 0.05}, {"explored, rising", true, 0.7, 0.05},
        {"explored, just risen", true, 1.0, 0.0},
    };
    const Outcome homeMeasure = Play(false, kLongAfter);
    const Outcome exploredMeasure = Play(true, kLongAfter);
    for (const Outcome* measure : {&homeMeasure, &exploredMeasure}) {
        ASSERT_TRUE(measure->built);
        ASSERT_GT(measure->damage, 0.0f) << "the waves walk past the cell";
    }
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome& measure = c.explored ? exploredMeasure : homeMeasure;
        const Outcome outcome = Play(c.explored, c.buildAfter);
        ASSERT_TRUE(outcome.built);
        EXPECT_LT(outcome.offCell, 1e-4f) << "the tower stands on its cell as the island rises";
        EXPECT_LT(glm::distance(outcome.position, measure.position), 1e-4f);
        EXPECT_NEAR(outcome.damage, measure.damage, c.tolerance * measure.damage);
    }
}

}  // namespace
}  // namespace skerry
