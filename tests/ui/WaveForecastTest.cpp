// The wave to come on the screen: a label over each square where enemies wait, and the total on
// the start-wave button, both from the enemies placed, and gone while the wave walks.

#include "ui/WaveForecast.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "enemies/EnemyBase.h"
#include "enemies/EnemyManager.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/CoversWorldLabels.h"
#include "engine/widgets/UiLayout.h"
#include "input/InputManager.h"
#include "tests/support/GameFixture.h"
#include "ui/ExploreButton.h"
#include "ui/ExploreButtons.h"
#include "world/IslandManager.h"

namespace skerry {
namespace {

// Compares what the forecast shows with the enemies the game has really placed, first by number
// and then by position on the screen. One test follows the labels and the total through cell
// selection up to the start of the wave. The other builds several islands, moves the top view over
// each open exit and checks screen rectangles against each other and against the enemies' points.
// In both, frames must run after a change before the screen is read, since the labels follow the
// game's state.
TEST(WaveForecastText, KindsNameTwoAndCountTheRest) {
    struct Case {
        std::vector<std::string> names;
        std::string text;
    };
    // At most two names are written out, and the number after the plus is what remains: five names
    // give 5 - 2 = 3. Exactly two names get no tail.
    const std::vector<Case> cases = {
        {{}, ""},
        {{"Crab"}, "Crab"},
        {{"Crab", "Eel"}, "Crab, Eel"},
        {{"Crab", "Eel", "Urchin"}, "Crab, Eel +1 more"},
        {{"A", "B", "C", "D", "E"}, "A, B +3 more"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(WaveForecast::KindsText(c.names), c.text);
    }
}

class WaveForecastTest : public testing::GameFixture {
protected:
    WaveForecast& forecast() { return testing::Find<WaveForecast>(runtime()); }
    // The expected number comes from the game's own record of each exit, not from the labels, so
    // the two sides of the comparison are independent.
    int Total() {
        int total = 0;
        for (const GameManager::OutletWave& at : hub().NextWave()) {
            total += at.count;
        }
        return total;
    }
};

TEST_F(WaveForecastTest, TheLabelsAndTheBadgeTellTheWaitingWaveUntilItWalks) {
    Frames(150);
    Do(command::SetWave{10});
    // Places the waiting enemies for wave 10, the number just set. The exploration that follows
    // changes the exits, so the total is taken only after it.
    hub().EnemyManager->GenerateAllWaitEnemy(10);
    Do(command::SetCoin{100000});
    ASSERT_TRUE(sim->Explore(0).accepted());
    Frames(2);
    const int total = Total();
    ASSERT_GT(total, 1);
    ASSERT_TRUE(forecast().Badge_Total->activeSelf());
    EXPECT_EQ(forecast().Text_Total->text(), std::to_string(total));
    int labelled = 0;
    for (const OutletForecast* label : forecast().Labels()) {
        const std::string count = label->Text_Count->text();
        // stoi reads the leading digits and stops at the first other character, so "12 enemies"
        // gives 12. It throws if the text does not begin with a number.
        labelled += std::stoi(count);
        // The stem fits both "enemy" and "enemies", whichever the count calls for.
        EXPECT_NE(count.find("enem"), std::string::npos) << count;
        EXPECT_FALSE(label->Text_Kinds->text().empty());
    }
    EXPECT_EQ(labelled, total) << "every waiting enemy is in one label";

    ASSERT_TRUE(Do(command::TapCell{CellAddress{0, 0, 5, 4}}).accepted());
    Frames(1);
    EXPECT_TRUE(forecast().Labels().empty()) << "a cell framed close: the labels wait";
    EXPECT_TRUE(forecast().Badge_Total->activeSelf());
    // A tap without an address clears the selection, and the labels are back a frame later.
    ASSERT_TRUE(Do(command::TapCell{}).accepted());
    Frames(1);
    EXPECT_FALSE(forecast().Labels().empty());
    // A selected tower frames its range, wide: the labels stay.
    ASSERT_TRUE(Do(command::TapCell{CellAddress{0, 0, 6, 2}}).accepted());
    Frames(1);
    // Without this check the labels could be showing merely because the tap selected nothing.
    ASSERT_NE(hub().SelectedTower(), nullptr) << "the first tower";
    EXPECT_FALSE(forecast().Labels().empty());
    // Cleared before the wave starts, so that the labels' absence below is owed to the wave and
    // not to a framed cell.
    ASSERT_TRUE(Do(command::TapCell{}).accepted());

    ASSERT_TRUE(Do(command::StartWave{}).accepted());
    Frames(1);
    EXPECT_FALSE(forecast().Badge_Total->activeSelf());
    EXPECT_TRUE(forecast().Labels().empty());
}

// On a phone's screen, with the top view over each square where enemies wait in turn: no
// explore button or label covers a waiting enemy, none covers another, and none shows over the
// HUD's strip or the buttons beside it.
TEST_F(WaveForecastTest, ButtonsAndLabelsOnTheMapHideNoWaitingEnemyAndNoCount) {
    InputManager& input = testing::Find<InputManager>(runtime());
    const engine::Camera& camera = *input.MainCamera;
    LayOutScreen();
    // Frames come first so that the buttons and labels follow the camera, then the layout, from
    // which the rectangles are read. Rectangles taken before this call belong to the previous
    // view.
    const auto layOut = [&] {
        Frames(2);
        LayOutScreen();
    };
    Frames(150);
    Do(command::SetCoin{1000000});
    Do(command::SetWave{2});
    // Islands about the home in every direction, each exploration placing a wave's enemies at
    // every open exit.
    for (int i = 0; i < 5; ++i) {
        // Read again on each round, because every exploration changes the number of open exits.
        // The remainder keeps the index in range: with 3 open, round 4 takes exit 1.
        const std::size_t open = hub().IslandManager->AllIslandOutletDataList().size();
        ASSERT_TRUE(sim->Explore(static_cast<std::size_t>(i) % open).accepted());
        Frames(60);
    }
    Do(command::SetWave{10});
    hub().EnemyManager->GenerateAllWaitEnemy(10);
    layOut();
    const auto rectOf = [](const engine::GameObject& object) {
        return object.GetComponent<engine::RectTransform>()->screenRect();
    };
    const auto covers = [](const engine::Rect& r, glm::vec2 p) { return r.Contains(p); };
    const auto overlap = [](const engine::Rect& a, const engine::Rect& b) {
        // Strict comparisons, so rectangles that only touch do not overlap: spans 0 to 10 and 10
        // to 20 give 10 > 10, which is false.
        return std::min(a.x + a.width, b.x + b.width) > std::max(a.x, b.x) &&
               std::min(a.y + a.height, b.y + b.height) > std::max(a.y, b.y);
    };
    std::vector<engine::Rect> hud;
    // Gathered once, before the view moves, and used for every view. Inactive panels cover nothing
    // and are left out.
    for (const engine::CoversWorldLabels* panel : runtime().All<engine::CoversWorldLabels>()) {
        if (panel->isActiveAndEnabled()) {
            hud.push_back(rectOf(panel->gameObject()));
        }
    }
    ASSERT_GE(hud.size(), 4u) << "the strip, the status panel and the buttons beside the strip";

    const auto& outlets = hub().IslandManager->AllIslandOutletDataList();
    ASSERT_GE(outlets.size(), 3u);
    int seen = 0;
    // In the top view, and in a view as wide as a long range's framing, where the buttons and
    // labels keep their least size on the screen and so stand larger on the map.
    for (const float fieldOfView : {input.Vcam_TOP->fieldOfView, 54.0f})
        for (const IslandOutletDataRef& outlet : outlets) {
            // The loop's list copied the camera's own field of view before this line first
            // overwrote it, so the first round still uses the original value.
            input.Vcam_TOP->fieldOfView = fieldOfView;
            const RowColData& square = *outlet->CanExtendToIslandRowColData;
            SCOPED_TRACE("square " + square.ToString() + " at " + std::to_string(fieldOfView));
            // Centres the view on the empty square beyond the exit, which brings its button, its
            // label and its waiting enemies on screen together.
            input.LookAtFromTop(hub().IslandManager->GetIslandCenterWorldPositionByRowCol(
                square.RowIndex, square.ColIndex));
            layOut();
            std::vector<engine::Rect> buttons;
            for (const auto& ref : exploreButtons().Buttons()) {
                const engine::Canvas* canvas = ref->GetComponent<engine::Canvas>();
                // Buttons that are hidden or off the screen are left out, since their rectangles
                // cover nothing a player sees.
                if (ref->gameObject().activeInHierarchy() && canvas->onScreen()) {
                    buttons.push_back(rectOf(ref->Btn_Explore->gameObject()));
                }
            }
            std::vector<engine::Rect> labels;
            for (const OutletForecast* label : forecast().Labels()) {
                if (label->GetComponent<engine::Canvas>()->onScreen()) {
                    // Measures the parent of the count's text, so the whole plate it stands on
                    // must keep clear, not just the digits.
                    labels.push_back(rectOf(*label->Text_Count->gameObject().parent()));
                }
            }
            for (const engine::Rect& placed : buttons) {
                for (const engine::Rect& panel : hud) {
                    EXPECT_FALSE(overlap(placed, panel)) << "an explore button over the HUD";
                }
                for (const engine::Rect& label : labels) {
                    EXPECT_FALSE(overlap(placed, label)) << "an explore button over a count";
                }
                for (const engine::Rect& other : buttons) {
                    // A rectangle is told from the others by its address, which works because both
                    // loops take references into the same vector. Copies would make each one
                    // overlap itself.
                    EXPECT_TRUE(&other == &placed || !overlap(placed, other))
                        << "two explore buttons one over the other";
                }
            }
            for (const engine::Rect& label : labels) {
                for (const engine::Rect& panel : hud) {
                    EXPECT_FALSE(overlap(label, panel)) << "a count over the HUD";
                }
                for (const engine::Rect& other : labels) {
                    EXPECT_TRUE(&other == &label || !overlap(label, other)) << "two counts overlap";
                }
            }
            for (const engine::Ref<EnemyBase>& enemy : outlet->AllWaitStartEnemy) {
                // Each enemy is tested as a single point, the projection of its position; its
                // depth is dropped. Only the enemies of the exit in view are checked in this
                // round.
                const glm::vec3 at = camera.WorldToScreenPoint(enemy->transform().position());
                const glm::vec2 point(at.x, at.y);
                for (const engine::Rect& placed : buttons) {
                    EXPECT_FALSE(covers(placed, point)) << "an explore button over a waiting enemy";
                }
                for (const engine::Rect& label : labels) {
                    EXPECT_FALSE(covers(label, point)) << "a count over a waiting enemy";
                }
            }
            // Guards against an empty pass: with no button on screen in any view, the button
            // checks above would have nothing to test.
            seen += static_cast<int>(buttons.size());
        }
    EXPECT_GT(seen, 0) << "explore buttons were on screen";
}

}  // namespace
}  // namespace skerry
