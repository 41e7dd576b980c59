// The pace controls on the HUD: the pause button and its banner, the speed button, and the
// pauses the game makes by itself (focus lost, an upright screen), which only a tap ends.

#include "ui/PaceControls.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/platform/PointerInput.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/RectTransform.h"
#include "tests/support/GameFixture.h"
#include "ui/Panel_Settings.h"

namespace skerry {
namespace {

// Presses the pace controls of a running match and compares what the hub reports with what the
// widgets show. SetUp lets the match settle, then listens to the hub, so applied gathers the
// commands a test causes, in order, whether they come from a button, the banner or an automatic
// pause. Several tests end by comparing that whole list, which catches a command sent twice or one
// sent when nothing should happen.
class PaceControlsTest : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The frames run before the listener is added, so a command applied while the home island
        // rises would not reach the list.
        Frames(150);
        applied.clear();
        hub().OnCommandApplied.AddListener(
            [this](const Command& command, const CommandResult& result, std::int64_t) {
                // A refused command stays in the list with a suffix, such as "resume refused", so
                // an exact comparison also fails on a refusal.
                applied.push_back(std::string(CommandName(command)) +
                                  (result.accepted() ? "" : " refused"));
            });
    }
    PaceControls& pace() { return testing::Find<PaceControls>(runtime()); }
    bool BannerShown() { return pace().Panel_Paused->gameObject().activeSelf(); }

    std::vector<std::string> applied;
};

TEST_F(PaceControlsTest, ThePauseButtonHoldsTheMatchAndTheBannerOrTheButtonGoesOn) {
    hud().Btn_StartWave->onClick.Invoke();
    Frames(2);
    pace().Btn_Pause->onClick.Invoke();
    EXPECT_TRUE(hub().Paused());
    EXPECT_FALSE(hub().PausedAutomatically());
    EXPECT_TRUE(BannerShown());
    EXPECT_FALSE(pace().Icon_Pause->activeSelf());
    EXPECT_TRUE(pace().Icon_Resume->activeSelf());
    const double time = runtime().time().time();
    for (int i = 0; i < 60; ++i) {
        // Sixty frames pass one second of wall time. Game time must stand exactly still, so the
        // two doubles are compared without a tolerance.
        runtime().Frame(1.0 / 60.0);  // on the wall clock, as the app runs
    }
    EXPECT_EQ(runtime().time().time(), time);
    EXPECT_EQ(hub().GetPhase(), MatchPhase::WaveStarting) << "the announcement holds";

    pace().Panel_Paused->onClick.Invoke();
    EXPECT_FALSE(hub().Paused());
    EXPECT_FALSE(BannerShown());
    pace().Btn_Pause->onClick.Invoke();
    pace().Btn_Pause->onClick.Invoke();
    EXPECT_FALSE(hub().Paused()) << "the button goes on too";
    EXPECT_EQ(applied,
              (std::vector<std::string>{"press-start", "pause", "resume", "pause", "resume"}));
}

TEST_F(PaceControlsTest, TheSpeedButtonCyclesOneTwoThreeAndShowsIt) {
    // The match starts at 1x, so the first click shows 2x and the third is back at 1x; the fourth
    // proves that the cycle starts over.
    const std::vector<std::string> shown = {"2x", "3x", "1x", "2x"};
    for (const std::string& label : shown) {
        pace().Btn_Speed->onClick.Invoke();
        EXPECT_EQ(pace().Text_Speed->text(), label);
        EXPECT_EQ(std::to_string(hub().Speed()) + "x", label);
    }
}

TEST_F(PaceControlsTest, LosingFocusOrTurningUprightPausesAndOnlyATapGoesOn) {
    // The pause is expected within this call, before another frame runs. Turning the screen,
    // below, needs a frame to be noticed.
    runtime().Get<engine::PointerInput>().OnFocusLost();
    EXPECT_TRUE(hub().PausedAutomatically());
    EXPECT_TRUE(BannerShown());
    Frames(30);
    EXPECT_TRUE(hub().Paused()) << "coming back does not go on by itself";
    pace().Panel_Paused->onClick.Invoke();
    EXPECT_FALSE(hub().Paused());

    engine::Canvas& screen = *pace().Screen;
    screen.SetScreen({390.0f, 844.0f}, {0.0f, 0.0f, 390.0f, 844.0f});
    runtime().Frame(1.0 / 60.0, 0);
    EXPECT_TRUE(hub().PausedAutomatically());
    // This tap must leave no trace: the list at the end holds neither a third "resume" nor a
    // "resume refused" for it.
    pace().Panel_Paused->onClick.Invoke();
    EXPECT_TRUE(hub().Paused()) << "no going on behind the hint";
    screen.SetScreen({844.0f, 390.0f}, {0.0f, 0.0f, 844.0f, 390.0f});
    runtime().Frame(1.0 / 60.0, 0);
    EXPECT_TRUE(hub().Paused());
    pace().Panel_Paused->onClick.Invoke();
    EXPECT_FALSE(hub().Paused());
    EXPECT_EQ(applied, (std::vector<std::string>{"pause", "resume", "pause", "resume"}));
}

TEST_F(PaceControlsTest, WithTheSettingsOpenTheMatchGoesOnAndATapOnPauseStillPauses) {
    hud().Btn_Setting->onClick.Invoke();
    ASSERT_TRUE(hud().Panel_Settings->gameObject().activeSelf());
    Frames(2);
    EXPECT_FALSE(hub().Paused()) << "the settings do not pause";
    const glm::vec2 at =
        pace().Btn_Pause->GetComponent<engine::RectTransform>()->screenRect().center();
    // Real pointer events are used here, since invoking onClick would skip the search for what
    // lies under the pointer. Press and release each get a frame of their own.
    for (const auto& event :
         {engine::PointerEvent::MouseDown(at), engine::PointerEvent::MouseUp(at)}) {
        runtime().Get<engine::PointerInput>().BeginFrame();
        runtime().Get<engine::PointerInput>().Apply(event);
        runtime().Frame(1.0 / 60.0, 0);
    }
    EXPECT_TRUE(hub().Paused()) << "the settings' shade does not cover the pause button";
}

TEST_F(PaceControlsTest, AMatchPlayedByCommandsNeverPausesByItself) {
    runtime().Get<AutoPause>().enabled = false;
    runtime().Get<engine::PointerInput>().OnFocusLost();
    pace().Screen->SetScreen({390.0f, 844.0f}, {0.0f, 0.0f, 390.0f, 844.0f});
    runtime().Frame(1.0 / 60.0, 0);
    EXPECT_FALSE(hub().Paused());
    pace().Btn_Pause->onClick.Invoke();
    EXPECT_TRUE(hub().Paused()) << "its pause commands still pause it";
}

TEST_F(PaceControlsTest, AMatchOverDoesNotPauseAndANewMatchStartsAtOneXRunning) {
    // Leaving 1x first makes the reset to 1 at the end visible.
    pace().Btn_Speed->onClick.Invoke();
    Do(command::SetHp{0.0f});
    runtime().Get<engine::PointerInput>().OnFocusLost();
    EXPECT_FALSE(hub().Paused());
    EXPECT_FALSE(BannerShown());
    EXPECT_FALSE(pace().Btn_Pause->gameObject().activeSelf()) << "nothing to pause any more";
    // The result is left unchecked: whether or not a finished match takes the pause, the next one
    // must start running.
    Do(command::Pause{});
    sim->Start();  // the next match
    EXPECT_FALSE(hub().Paused());
    EXPECT_EQ(hub().Speed(), 1);
}

}  // namespace
}  // namespace skerry
