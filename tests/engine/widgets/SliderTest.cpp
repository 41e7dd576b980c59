/*
 * Drives a slider with pointer gestures and direct calls, then checks its value, its reports and
 * where its knob and fill end up. The fixture builds a fresh slider for each test, with a range of
 * 0 to 100 and a listener that collects reported values in reports. Pointer positions come from
 * the same constants that build the slider, so a change to its width moves the taps with it.
 */
#include <cmath>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "engine/widgets/Slider.h"
#include "tests/engine/widgets/UiFixture.h"

namespace engine {
namespace {

// A slider 600 x 128 at (100, 400) on the 1920 x 1080 canvas: a 72-wide knob travels from
// x = 136 to x = 664 (the handle area, the slider less a knob), and the fill spans its track.
class SliderTest : public uitest::UiTest {
protected:
    static constexpr float kLeft = 100.0f;
    static constexpr float kWidth = 600.0f;
    static constexpr float kKnob = 72.0f;
    static constexpr float kY = 464.0f;  // the middle of the slider
    static constexpr float kTravelLeft = kLeft + kKnob / 2.0f;
    static constexpr float kTravel = kWidth - kKnob;

    SliderTest() {
        Image& area = Panel("Slider", canvas, {kLeft, 400.0f}, {kWidth, 128.0f});
        slider = &area.gameObject().AddComponent<Slider>();
        GameObject& track = area.gameObject().CreateChild("Track");
        track.AddComponent<RectTransform>().Stretch();
        GameObject& fill = track.CreateChild("Fill");
        slider->fillRect = &fill.AddComponent<RectTransform>();
        slider->fillRect->Stretch();
        GameObject& travel = area.gameObject().CreateChild("HandleArea");
        auto& travelRect = travel.AddComponent<RectTransform>();
        travelRect.Stretch();
        // On a stretched rectangle sizeDelta is added to the parent's size: 600 - 72 = 528, the
        // length the knob's centre can travel.
        travelRect.sizeDelta = {-kKnob, 0.0f};
        GameObject& knob = travel.CreateChild("Handle");
        slider->handleRect = &knob.AddComponent<RectTransform>();
        slider->handleRect->Place({0.0f, 0.5f}, {kKnob, kKnob});
        slider->SetRange(0.0f, 100.0f);
        slider->onValueChanged.AddListener([this](float value) { reports.push_back(value); });
        Frame();
    }

    // Where the knob's centre stands at a fraction of the travel: At(0.75f) is x = 136 + 528 *
    // 0.75 = 532.
    static glm::vec2 At(float fraction) { return {kTravelLeft + kTravel * fraction, kY}; }
    float KnobCentre() const { return slider->handleRect->screenRect().center().x; }

    Slider* slider = nullptr;
    std::vector<float> reports;
};

// The tap is at x = 532. Measured over the whole slider it would give (532 - 100) / 600, or 72; a
// value of 75 shows that the fraction is taken along the knob's travel.
TEST_F(SliderTest, ATapOnTheTrackSetsTheValueThere) {
    Tap(At(0.75f));
    EXPECT_FLOAT_EQ(slider->value(), 75.0f);
    EXPECT_EQ(reports, std::vector<float>{75.0f});
    EXPECT_NEAR(KnobCentre(), At(0.75f).x, 1e-3f) << "the knob's centre is where the tap was";
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMax.x, 0.75f);
    EXPECT_FLOAT_EQ(slider->fillRect->anchorMin.x, 0.0f);
}

TEST_F(SliderTest, ThePressMovesTheKnobAtOnceAndTheValueFollowsTheDrag) {
    slider->wholeNumbers = true;
    // Starting at 50 makes the press at 10 a real change. The report of 50 itself is cleared away,
    // and the release adds none because the value is already 60.
    slider->SetValue(50.0f);
    reports.clear();
    Press(At(0.1f));
    EXPECT_FLOAT_EQ(slider->value(), 10.0f) << "the press moved the knob under the finger";
    Move(At(0.3f));
    EXPECT_FLOAT_EQ(slider->value(), 30.0f);
    Move(At(0.6f));
    EXPECT_FLOAT_EQ(slider->value(), 60.0f);
    Release(At(0.6f));
    EXPECT_FLOAT_EQ(slider->value(), 60.0f);
    EXPECT_EQ(reports, (std::vector<float>{10.0f, 30.0f, 60.0f})) << "each change once";
}

TEST_F(SliderTest, ADragBeyondTheEndsStopsThereAndOffTheSliderItStillFollows) {
    Press(At(0.5f));
    Move({kLeft + kWidth + 300.0f, kY + 400.0f});  // far off the slider, below and right
    EXPECT_FLOAT_EQ(slider->value(), 100.0f);
    Move({kLeft - 200.0f, kY});
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    Move({kTravelLeft + kTravel * 0.2f, kY + 300.0f});
    EXPECT_FLOAT_EQ(slider->value(), 20.0f) << "only the pointer's x counts";
    Release({kTravelLeft + kTravel * 0.2f, kY + 300.0f});
    EXPECT_FLOAT_EQ(slider->value(), 20.0f);
    Move(At(0.9f));
    EXPECT_FLOAT_EQ(slider->value(), 20.0f) << "released, it stays";
}

// The knob's centre stops at 136 and 664; half a knob, 36, further out are the slider's own edges
// at 100 and 700.
TEST_F(SliderTest, TheKnobsEdgesStayOnTheSliderAtBothEnds) {
    slider->SetValue(0.0f);
    Frame();
    EXPECT_NEAR(slider->handleRect->screenRect().x, kLeft, 1e-3f);
    slider->SetValue(100.0f);
    Frame();
    const Rect knob = slider->handleRect->screenRect();
    EXPECT_NEAR(knob.x + knob.width, kLeft + kWidth, 1e-3f);
}

// The slider covers y from 400 to 528 and the knob only 428 to 500, so a press at 402 misses the
// knob and still counts.
TEST_F(SliderTest, TheWholeHeightOfTheSliderTakesThePress) {
    Tap({At(0.4f).x, 400.0f + 2.0f});  // just inside its top edge, far above the knob
    EXPECT_FLOAT_EQ(slider->value(), 40.0f);
    Tap({At(0.7f).x, 400.0f - 2.0f});  // just above it: nothing
    EXPECT_FLOAT_EQ(slider->value(), 40.0f);
}

TEST_F(SliderTest, ValuesAreClampedAndWholeNumbersRound) {
    slider->SetValue(250.0f);
    EXPECT_FLOAT_EQ(slider->value(), 100.0f);
    slider->SetValue(-3.0f);
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    slider->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FLOAT_EQ(slider->value(), 0.0f) << "not a number changes nothing";
    slider->wholeNumbers = true;
    slider->SetValue(42.6f);
    EXPECT_FLOAT_EQ(slider->value(), 43.0f);
    // The tap stands for 33.3, which rounds to 33; normalizedValue then follows the rounded value,
    // 0.33, and not the pointer's 0.333.
    Tap({kTravelLeft + kTravel * 0.333f, kY});
    EXPECT_FLOAT_EQ(slider->value(), 33.0f);
    EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.33f);

    reports.clear();
    slider->SetValueWithoutNotify(80.0f);
    EXPECT_FLOAT_EQ(slider->value(), 80.0f);
    slider->SetValue(80.0f);
    EXPECT_TRUE(reports.empty()) << "no report without a change";
    // Reversed ends are swapped, giving 10 to 90, and 80 still fits. The next range ends at 50, so
    // the value is pulled down to it.
    slider->SetRange(90.0f, 10.0f);
    EXPECT_FLOAT_EQ(slider->minValue(), 10.0f);
    EXPECT_FLOAT_EQ(slider->maxValue(), 90.0f);
    EXPECT_FLOAT_EQ(slider->value(), 80.0f);
    slider->SetRange(0.0f, 50.0f);
    EXPECT_FLOAT_EQ(slider->value(), 50.0f) << "the range moved the value with it";
}

TEST_F(SliderTest, ASliderThatIsNotInteractableIgnoresThePointer) {
    slider->interactable = false;
    Tap(At(0.5f));
    Press(At(0.2f));
    Move(At(0.8f));
    Release(At(0.8f));
    EXPECT_FLOAT_EQ(slider->value(), 0.0f);
    EXPECT_TRUE(reports.empty());
}

// The tap is 150 into a width of 600, hence 25. Along the knob's travel the same point would give
// (250 - 136) / 528, about 21.6.
TEST_F(SliderTest, WithoutAKnobTheSliderItselfIsTheTravel) {
    slider->handleRect.reset();
    Tap({kLeft + kWidth * 0.25f, kY});
    EXPECT_FLOAT_EQ(slider->value(), 25.0f);
}

}  // namespace
}  // namespace engine
