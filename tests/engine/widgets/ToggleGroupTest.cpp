/*
 * Checks how toggles in a ToggleGroup switch each other off and in what order the changes are
 * reported. The fixture puts three toggles into one group and gives each a listener that writes
 * down its own change together with the group's state at that moment. Tests turn a toggle on in
 * code where they need one, then tap or change the group, and the strings left in the list show
 * the exact sequence that listeners see.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/widgets/Toggle.h"
#include "engine/widgets/ToggleGroup.h"
#include "tests/engine/widgets/UiFixture.h"

namespace engine {
namespace {

class ToggleGroupTest : public uitest::UiTest {
protected:
    ToggleGroupTest() {
        for (const char* name : {"Card_A", "Card_B", "Card_C"}) {
            // The number of toggles made so far gives the column, so the cards start at 100, 400
            // and 700. Centre() has to use the same step of 300: its first value is 100 + 200 / 2
            // = 200.
            const float x = 100.0f + 300.0f * static_cast<float>(toggles.size());
            Toggle& toggle = Panel(name, canvas, {x, 700.0f}, {200.0f, 300.0f})
                                 .gameObject()
                                 .AddComponent<Toggle>();
            toggle.SetGroup(&group);
            // The listener copies the pointer in name, which points at a string literal and so
            // outlives the loop.
            toggle.onValueChanged.AddListener([this, name](bool on) { Report(name, on); });
            toggles.push_back(&toggle);
        }
    }

    // Each report also says what the group looks like while it is being made.
    void Report(const std::string& name, bool on) {
        std::string active;
        for (const Toggle* toggle : group.ActiveToggles()) {
            active += toggle->gameObject().name() + " ";
        }
        // Each active name is followed by a space, which is why the expected strings end in one.
        reports.push_back(name + (on ? " on" : " off") + " | any " +
                          (group.AnyTogglesOn() ? "yes" : "no") + " | active " + active);
    }

    static glm::vec2 Centre(int index) {
        return {200.0f + 300.0f * static_cast<float>(index), 850.0f};
    }

    ToggleGroup& group = scene.CreateObject("Group").AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> reports;
};

TEST_F(ToggleGroupTest, TheToggleGoingOffIsReportedFirstWhileTheNewOneAlreadyCountsAsOn) {
    toggles[0]->SetIsOn(true);
    reports.clear();

    Tap(Centre(1));

    // Both states change before the first listener runs, so the listener of Card_A sees neither
    // two active toggles nor none.
    EXPECT_EQ(reports, (std::vector<std::string>{
                           "Card_A off | any yes | active Card_B ",
                           "Card_B on | any yes | active Card_B ",
                       }));
    EXPECT_FALSE(toggles[0]->isOn());
    EXPECT_TRUE(toggles[1]->isOn());
}

struct TapCase {
    const char* name;
    bool allowSwitchOff;
    int tapped;  // card 0 is on before the tap
    std::vector<bool> isOnAfter;
    std::vector<std::string> reports;

    friend void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }
};

class ToggleTapTest : public ToggleGroupTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(ToggleTapTest, TapOnACardOfTheGroup) {
    const TapCase& c = GetParam();
    group.allowSwitchOff = c.allowSwitchOff;
    toggles[0]->SetIsOn(true);
    // Drops the report caused by turning card 0 on, leaving only what the tap causes.
    reports.clear();

    Tap(Centre(c.tapped));

    std::vector<bool> isOn;
    for (const Toggle* toggle : toggles) {
        isOn.push_back(toggle->isOn());
    }
    EXPECT_EQ(isOn, c.isOnAfter);
    EXPECT_EQ(reports, c.reports);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ToggleTapTest,
    ::testing::Values(
        TapCase{"SelectedCardStaysOnWithoutSwitchOff", false, 0, {true, false, false}, {}},
        TapCase{"SelectedCardGoesOffWithSwitchOff",
                true,
                0,
                {false, false, false},
                {"Card_A off | any no | active "}},
        TapCase{"OtherCardTakesOverWithoutSwitchOff",
                false,
                2,
                {false, false, true},
                {"Card_A off | any yes | active Card_C ", "Card_C on | any yes | active Card_C "}},
        TapCase{"OtherCardTakesOverWithSwitchOff",
                true,
                2,
                {false, false, true},
                {"Card_A off | any yes | active Card_C ", "Card_C on | any yes | active Card_C "}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ToggleGroupTest, SetAllTogglesOffWorksEvenWithoutSwitchOffAndDestroyedTogglesLeave) {
    toggles[1]->SetIsOn(true);
    group.SetAllTogglesOff();
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_EQ(reports.back(), "Card_B off | any no | active ");

    // The toggle is on when it is destroyed, so the group must drop it both from its on state and
    // from its list, and at once, since no frame runs in between.
    toggles[2]->SetIsOn(true);
    runtime.Destroy(toggles[2]->gameObject());
    EXPECT_FALSE(group.AnyTogglesOn());
    EXPECT_EQ(group.toggles(), (std::vector<Toggle*>{toggles[0], toggles[1]}));
}

TEST_F(ToggleGroupTest, ANonInteractableToggleIgnoresTaps) {
    toggles[1]->interactable = false;
    Tap(Centre(1));
    EXPECT_FALSE(toggles[1]->isOn());
    EXPECT_TRUE(reports.empty());
}

}  // namespace
}  // namespace engine
