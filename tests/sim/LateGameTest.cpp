// The late game as the dump shows it: 300 towers of every kind along the roads of an explored
// map meet waves 59 and 60, the home kept standing; every projectile in flight, whenever it is
// looked at, is younger than its flight time and a margin: none hangs in the air keeping its
// target's damage reserved.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "enemies/EnemyManager.h"
#include "game/Commands.h"
#include "game/GameManager.h"
#include "tests/support/GameFixture.h"
#include "world/Island.h"
#include "world/IslandData.h"
#include "world/IslandManager.h"
#include "world/Node.h"

namespace skerry {
namespace {

class LateGameTest : public testing::GameFixture {
protected:
    void Apply(Command command) {
        const CommandResult result = Do(std::move(command));
        ASSERT_TRUE(result.accepted()) << result.message;
    }

    // Ground cells beside a road, island by island in the order they were made.
    std::vector<CellAddress> RoadSides() {
        std::vector<CellAddress> cells;
        const IslandManager& islands = *hub().IslandManager;
        for (const auto& ref : islands.AllIslandList()) {
            const Island* island = ref.get();
            for (int r = 0; r < islands.IslandRowCount; ++r) {
                for (int c = 0; c < islands.IslandColCount; ++c) {
                    const Node* node = island->GetNodeByRowAndCol(r, c);
                    if (node == nullptr || node->data->WalkAble != NodeData::kGround ||
                        node->GetTower() != nullptr) {
                        continue;
                    }
                    bool besideRoad = false;
                    for (const auto& [dr, dc] : {std::pair{-1, 0}, {1, 0}, {0, -1}, {0, 1}}) {
                        const Node* next = island->GetNodeByRowAndCol(r + dr, c + dc);
                        besideRoad = besideRoad ||
                                     (next != nullptr && next->data->WalkAble == NodeData::kRoad);
                    }
                    if (besideRoad) {
                        cells.push_back({island->Data()->RowIndex, island->Data()->ColIndex, r, c});
                    }
                }
            }
        }
        return cells;
    }
};

TEST_F(LateGameTest, NoProjectileOutlivesItsFlightByMoreThanASecondAndAHalf) {
    sim->Run(3.0);
    Apply(command::SetWave{0});
    for (int i = 0; i < 60; ++i) {
        Apply(command::SetCoin{1 << 30});
        Apply(command::Explore{0, 0, 0});
        sim->Run(0.02);
    }
    sim->Run(5.0);
    const std::vector<CellAddress> places = RoadSides();
    ASSERT_GE(places.size(), 300u);
    for (int i = 0; i < 300; ++i) {
        Apply(command::Build{1 + i % 8, places[static_cast<std::size_t>(i)]});
    }
    Apply(command::SetWave{59});
    hub().EnemyManager->GenerateAllWaitEnemy(59);

    int looks = 0;
    int flying = 0;
    double oldest = 0.0;
    for (int wave = 59; wave <= 60; ++wave) {
        Apply(command::PressStart{});
        // Until the wave is cleared and the next placed, at most ten minutes of game time.
        for (int second = 0; second < 600 && hub().state().wave == wave; ++second) {
            for (int half = 0; half < 2; ++half) {
                sim->Run(0.5);
                const nlohmann::ordered_json dump = sim->Dump();
                for (const auto& projectile : dump["projectiles"]) {
                    const double age = projectile["age"].get<double>();
                    const double flight = projectile["flightTime"].get<double>();
                    EXPECT_LE(age, flight + 1.5) << projectile.dump();
                    oldest = std::max(oldest, age - flight);
                    ++flying;
                }
                ++looks;
            }
            Apply(command::SetHp{hub().state().hpMax});
        }
        ASSERT_EQ(hub().state().wave, wave + 1) << "wave " << wave << " was cleared";
    }
    EXPECT_GT(flying, 500) << "the towers kept firing (" << looks << " looks)";
    EXPECT_LE(oldest, 1.5);
}

}  // namespace
}  // namespace skerry
