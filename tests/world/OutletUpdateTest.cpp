// The outlets and explore buttons of a real match, followed through many explorations: after
// each one they must be what a scan of every island in list order gives, with the records, their
// waiting enemies and the buttons of squares still faced carried over.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "enemies/EnemyBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/widgets/TextLabel.h"
#include "game/GameManager.h"
#include "tests/support/GameFixture.h"
#include "ui/ExploreButton.h"
#include "ui/ExploreButtons.h"
#include "world/Island.h"
#include "world/IslandManager.h"

namespace skerry::testing {
namespace {

using Square = std::pair<int, int>;

// One expected outlet. The island pointer is compared for identity and owns nothing.
struct ScannedOutlet {
    const Island* island;
    int exitRow, exitCol;
    Square beyond;
};

// Every exit of every island, in list order, whose neighbouring square holds no island.
std::vector<ScannedOutlet> ScanEveryIsland(const IslandManager& islands) {
    // Indexed by what ExitSide returns, so the order of the rows must match its numbering: row -
    // 1, row + 1, column - 1, column + 1.
    static constexpr int kStep[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    // Gathered in a pass of its own, because an exit may face an island that comes later in the
    // list.
    std::set<Square> taken;
    for (const auto& ref : islands.AllIslandList()) {
        if (const Island* island = ref.get()) {
            taken.insert({island->Data()->RowIndex, island->Data()->ColIndex});
        }
    }
    std::vector<ScannedOutlet> scanned;
    for (const auto& ref : islands.AllIslandList()) {
        const Island* island = ref.get();
        if (island == nullptr) {
            continue;
        }
        for (const RowColDataRef& exit : island->EndPosList()) {
            const int side = islands.ExitSide(*exit);
            // Squares may be negative: side 2 of the island at (1, 0) faces (1, -1).
            const Square beyond{island->Data()->RowIndex + kStep[side][0],
                                island->Data()->ColIndex + kStep[side][1]};
            // Two islands facing the same empty square both stay in the result, since each has its
            // own outlet.
            if (!taken.contains(beyond)) {
                scanned.push_back({island, exit->RowIndex, exit->ColIndex, beyond});
            }
        }
    }
    return scanned;
}

Square SquareOf(const IslandOutletData& outlet) {
    return {outlet.CanExtendToIslandRowColData->RowIndex,
            outlet.CanExtendToIslandRowColData->ColIndex};
}

// What the last check saw, to compare the next one with.
struct Seen {
    // Keyed by island and faced square, because a place in the list shifts as outlets open and
    // close.
    std::map<std::tuple<const Island*, int, int>, IslandOutletDataRef> outlets;
    // Keyed by the record's address; the refs let a later check see whether the enemies still
    // exist.
    std::map<IslandOutletData*, std::vector<engine::Ref<EnemyBase>>> waiting;
    // Keyed by square alone, as outlets that face the same square share one button.
    std::map<Square, const ExploreButton*> buttons;
};

// Each test starts a match, explores, and calls ExpectInStep, which compares the game with a fresh
// scan and with the last snapshot, then takes the next snapshot itself. StartMatch must come
// first, as it creates the simulation and the first snapshot.
class OutletUpdateTest : public ::testing::Test {
protected:
    void StartMatch(std::uint32_t seed) {
        sim = std::make_unique<Simulation>(ShippedConfig(), seed);
        sim->runtime().log().SetEchoToStderr(false);
        sim->Start();
        sim->hub().SetCoin(1 << 30);
        sim->hub().SetWave(2);
        seen = {};
        Remember();
    }

    IslandManager& Islands() { return *sim->hub().IslandManager.get(); }
    const std::vector<engine::Ref<ExploreButton>>& Buttons() {
        // Returns at the first ExploreButtons found. Without one, the static empty list gives the
        // returned reference something that outlives the call.
        for (const ExploreButtons* all : sim->runtime().All<ExploreButtons>()) {
            return all->Buttons();
        }
        static const std::vector<engine::Ref<ExploreButton>> none;
        return none;
    }

    // The outlets and buttons as a scan of every island gives them, records and buttons carried
    // over from the last check where their square is still faced; `explored` says the last step
    // only added islands, so every kept outlet still has its waiting enemies.
    void ExpectInStep(bool explored) {
        sim->runtime().Frame(0.0, 0);  // frees what the rebuild replaced
        const IslandManager& islands = Islands();
        const auto& outlets = islands.AllIslandOutletDataList();
        const std::vector<ScannedOutlet> scanned = ScanEveryIsland(islands);
        // Fatal, because the loop below indexes the scan by outlet position.
        ASSERT_EQ(outlets.size(), scanned.size());
        std::map<Square, std::size_t> lastOutlet;
        for (std::size_t i = 0; i < outlets.size(); ++i) {
            SCOPED_TRACE("outlet " + std::to_string(i));
            const IslandOutletData& outlet = *outlets[i];
            EXPECT_EQ(outlet.OnIsland.get(), scanned[i].island);
            EXPECT_EQ(outlet.NodeRowColData->RowIndex, scanned[i].exitRow);
            EXPECT_EQ(outlet.NodeRowColData->ColIndex, scanned[i].exitCol);
            EXPECT_EQ(SquareOf(outlet), scanned[i].beyond);
            // A later outlet overwrites an earlier one, so if outlets 2 and 7 face one square, 7
            // remains.
            lastOutlet[SquareOf(outlet)] = i;

            const auto before = seen.outlets.find(
                {scanned[i].island, scanned[i].beyond.first, scanned[i].beyond.second});
            if (before == seen.outlets.end()) {
                // An outlet not seen before must not reuse a record that the last snapshot held.
                EXPECT_FALSE(seen.waiting.contains(outlets[i].get())) << "a new record";
                continue;
            }
            EXPECT_EQ(outlets[i], before->second) << "the record is kept";
            if (!explored) {
                continue;
            }
            // Remember files each outlet in both maps, so a kept record has its entry here, while
            // a replaced one would make at() throw.
            const auto& waited = seen.waiting.at(outlets[i].get());
            // The list may have grown, but the earlier enemies must keep their places at its
            // front.
            ASSERT_GE(outlet.AllWaitStartEnemy.size(), waited.size());
            for (std::size_t e = 0; e < waited.size(); ++e) {
                EXPECT_EQ(outlet.AllWaitStartEnemy[e], waited[e]) << "its waiting enemies stay";
                EXPECT_NE(outlet.AllWaitStartEnemy[e].get(), nullptr);
            }
        }
        for (const auto& [closed, enemies] : seen.waiting) {
            // The address is only compared, never followed, since the record of a closed outlet
            // may no longer exist.
            const auto* record = closed;  // clang before 16 cannot capture a structured binding
            if (std::find_if(outlets.begin(), outlets.end(), [record](const auto& now) {
                    return now.get() == record;
                }) == outlets.end()) {
                for (const auto& enemy : enemies) {
                    EXPECT_EQ(enemy.get(), nullptr) << "a closed outlet's enemies are gone";
                }
            }
        }

        // One button per faced square, in the order of the last outlet facing it.
        std::vector<std::pair<std::size_t, Square>> expected;
        for (const auto& [square, index] : lastOutlet) {
            expected.emplace_back(index, square);
        }
        // Index comes first in the pair, so this sorts by it. If outlets 0, 1 and 2 face A, B and
        // A, the last indices are A 2 and B 1, and the buttons run B, A.
        std::sort(expected.begin(), expected.end());
        const auto& buttons = Buttons();
        ASSERT_EQ(buttons.size(), expected.size());
        const std::string price = std::to_string(islands.MakeIslandNeedCoin());
        for (std::size_t b = 0; b < buttons.size(); ++b) {
            SCOPED_TRACE("button " + std::to_string(b));
            const ExploreButton* button = buttons[b].get();
            ASSERT_NE(button, nullptr);
            // A shared button carries the last outlet that faces its square.
            EXPECT_EQ(button->IslandOutletData(), outlets[expected[b].first]);
            EXPECT_EQ(button->Text_Cost->text(), price);
            EXPECT_TRUE(button->gameObject().activeSelf()) << "wave 2 shows them";
            const auto before = seen.buttons.find(expected[b].second);
            // Looked up by square, so the button must stay the same object even when another
            // outlet has become the last to face it.
            if (before != seen.buttons.end()) {
                EXPECT_EQ(button, before->second) << "the square's button is kept";
            }
        }
        // Counted from the scene's root objects rather than the list, which would not show a
        // button that was dropped but never destroyed.
        int buttonObjects = 0;
        for (engine::GameObject* root : sim->runtime().activeScene()->rootObjects()) {
            buttonObjects += root->IsAlive() && root->GetComponent<ExploreButton>() ? 1 : 0;
        }
        EXPECT_EQ(buttonObjects, static_cast<int>(buttons.size())) << "no button left behind";
        Remember();
    }

    void Remember() {
        seen = {};
        for (const IslandOutletDataRef& outlet : Islands().AllIslandOutletDataList()) {
            seen.outlets[{outlet->OnIsland.get(), SquareOf(*outlet).first,
                          SquareOf(*outlet).second}] = outlet;
            seen.waiting[outlet.get()] = outlet->AllWaitStartEnemy;
        }
        for (const auto& ref : Buttons()) {
            if (const ExploreButton* button = ref.get()) {
                seen.buttons[SquareOf(*button->IslandOutletData())] = button;
            }
        }
    }

    std::unique_ptr<Simulation> sim;
    Seen seen;
};

TEST_F(OutletUpdateTest, EachExplorationLeavesWhatAScanOfEveryIslandGives) {
    // Each seed starts a fresh match, so no snapshot carries over from one to the next.
    for (const std::uint32_t seed : {1u, 5u, 9u}) {
        SCOPED_TRACE("seed " + std::to_string(seed));
        StartMatch(seed);
        for (std::size_t step = 0; step < 60; ++step) {
            SCOPED_TRACE("exploration " + std::to_string(step));
            const std::size_t outlets = Islands().AllIslandOutletDataList().size();
            ASSERT_GT(outlets, 0u);
            // Picks a repeatable but shifting outlet: seed 1 at step 3 with 7 outlets gives 16 % 7
            // = 2. The count is read anew each step, and the assertion above keeps the divisor
            // from being zero.
            sim->Explore((step * 5 + seed) % outlets);
            // A fatal failure in a helper only leaves the helper; this wrapper ends the test as
            // well.
            ASSERT_NO_FATAL_FAILURE(ExpectInStep(true));
        }
        // The home island plus at least one for each of the 60 explorations.
        EXPECT_GE(Islands().AllIslandList().size(), 61u);
    }
}

TEST_F(OutletUpdateTest, StoringTheDiscountRefreshesThePriceOnEveryKeptButton) {
    StartMatch(3);
    for (std::size_t step = 0; step < 12; ++step) {
        sim->Explore(step % Islands().AllIslandOutletDataList().size());
    }
    // The twelve steps above ran unchecked, so this compares with the snapshot from StartMatch;
    // only outlets that survived all twelve count as kept.
    ExpectInStep(true);
    ASSERT_GE(Buttons().size(), 3u);
    const int fullPrice = Islands().MakeIslandNeedCoin();

    sim->Do(command::StoreEvent{ToInt(EventId::CheaperExplore), 150.0f});
    Islands().UpdateAllIslandOutletDataList();
    EXPECT_EQ(Islands().MakeIslandNeedCoin(), fullPrice - 150);
    ExpectInStep(true);  // every button shows the lowered price, none was replaced

    sim->Explore(0);  // uses the discount up
    ExpectInStep(true);
    // The discount is gone and the exploration has raised the price by 100: from 500, say, it goes
    // to 350 and then 600.
    EXPECT_EQ(Islands().MakeIslandNeedCoin(), fullPrice + 100);
}

}  // namespace
}  // namespace skerry::testing
