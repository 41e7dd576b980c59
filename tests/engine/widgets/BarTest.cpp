/*
 * Checks that a bar clamps its value to its bounds and sizes a fill child to match, with the left
 * edge fixed. Both tests build a back panel with a stretched child and hand that child to the bar
 * as fillRect. The setters then move the fill, and its rectangle is read back.
 */
#include <vector>

#include <gtest/gtest.h>

#include "engine/widgets/Bar.h"
#include "tests/engine/widgets/UiFixture.h"

namespace engine {
namespace {

class BarTest : public uitest::UiTest {};

TEST_F(BarTest, TheFillSpansTheFilledFractionFromTheLeft) {
    struct Case {
        float min, max, set;
        float value, fraction;
    };
    const std::vector<Case> cases = {
        {0.0f, 10.0f, 3.0f, 3.0f, 0.3f},  {0.0f, 10.0f, 12.0f, 10.0f, 1.0f},
        {0.0f, 10.0f, -1.0f, 0.0f, 0.0f}, {5.0f, 15.0f, 10.0f, 10.0f, 0.5f},
        {2.0f, 2.0f, 7.0f, 2.0f, 0.0f},
    };
    Image& back = Panel("Bar_HP", canvas, {100.0f, 50.0f}, {400.0f, 40.0f});
    Bar& bar = back.gameObject().AddComponent<Bar>();
    GameObject& fill = back.gameObject().CreateChild("Fill");
    fill.AddComponent<RectTransform>().Stretch();
    bar.fillRect = fill.GetComponent<RectTransform>();

    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << ".." << c.max << " set " << c.set);
        // The bar still has the last case's bounds, so the minimum drops first: going from 5..15
        // straight to a maximum of 2 would put the maximum below the minimum.
        bar.SetMinValue(-100.0f);
        bar.SetMaxValue(c.max);
        bar.SetMinValue(c.min);
        bar.SetValue(c.set);
        EXPECT_FLOAT_EQ(bar.value(), c.value);
        // For 2..2 the range is zero, and the fraction must come out as 0 rather than the result
        // of dividing by it.
        EXPECT_FLOAT_EQ(bar.normalizedValue(), c.fraction);
        const Rect filled = bar.fillRect->screenRect();
        EXPECT_FLOAT_EQ(filled.x, 100.0f);
        EXPECT_FLOAT_EQ(filled.width, 400.0f * c.fraction);
        EXPECT_FLOAT_EQ(filled.height, 40.0f);
    }
}

TEST_F(BarTest, MovingABoundMovesTheValueAndTheFill) {
    Image& back = Panel("Bar_ATK", canvas, {0.0f, 0.0f}, {100.0f, 10.0f});
    Bar& bar = back.gameObject().AddComponent<Bar>();
    GameObject& fill = back.gameObject().CreateChild("Fill");
    fill.AddComponent<RectTransform>().Stretch();
    bar.SetMaxValue(10.0f);
    bar.SetValue(8.0f);
    bar.fillRect = fill.GetComponent<RectTransform>();  // assigned late: the next frame fills it
    Frame();
    EXPECT_FLOAT_EQ(bar.fillRect->rect().width, 80.0f);
    // The value 8 is clamped to 5, now the whole range, so the fill grows from 80 to 100 with no
    // frame in between.
    bar.SetMaxValue(5.0f);
    EXPECT_FLOAT_EQ(bar.value(), 5.0f);
    EXPECT_FLOAT_EQ(bar.fillRect->rect().width, 100.0f);
}

}  // namespace
}  // namespace engine
