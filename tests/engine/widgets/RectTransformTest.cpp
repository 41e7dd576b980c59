/*
 * Checks the rectangle arithmetic of one child inside a fixed parent, for different anchors,
 * pivots, sizes, offsets and scales. Each case fills in the child's RectTransform and Transform,
 * then reads the rectangle in canvas units and in screen pixels. No frame is run in between, so
 * the result has to follow from the fields as they stand. The parent sits away from the canvas
 * origin, so leaving out its position would show in the expected numbers.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/engine/widgets/UiFixture.h"

namespace engine {
namespace {

// The size is the anchor span times the parent's size, plus sizeDelta. The pivot point lies
// between the two anchors, moved by anchoredPosition, and the rectangle is laid around it.
// Anchors, pivot and anchoredPosition have y running down from the top, while localPosition has y
// running up.
struct LayoutCase {
    const char* name;
    glm::vec2 anchorMin, anchorMax, pivot, sizeDelta, anchoredPosition;
    glm::vec3 localPosition;
    glm::vec3 localScale;
    Rect expected;  // in a 1000 x 500 parent at (100, 50) of the 1920 x 1080 canvas

    friend void PrintTo(const LayoutCase& c, std::ostream* os) { *os << c.name; }
};

class RectTransformLayoutTest : public uitest::UiTest,
                                public ::testing::WithParamInterface<LayoutCase> {};

TEST_P(RectTransformLayoutTest, LaysOutInsideTheParent) {
    const LayoutCase& c = GetParam();
    GameObject& parent = canvas.CreateChild("Parent");
    // The parent covers x 100 to 1100 and y 50 to 550, so its centre, the reference for the
    // centred cases, is (600, 300).
    parent.AddComponent<RectTransform>().Place({0.0f, 0.0f}, {1000.0f, 500.0f}, {100.0f, 50.0f});
    GameObject& child = parent.CreateChild("Child");
    auto& rect = child.AddComponent<RectTransform>();
    // Where both anchors are equal the span is zero and sizeDelta is the size itself. Where they
    // differ, sizeDelta is added to the span: with anchors 0 and 1 and a delta of -40, the width
    // is 1000 - 40 = 960.
    rect.anchorMin = c.anchorMin;
    rect.anchorMax = c.anchorMax;
    // The pivot is a fraction of the child's own size, and that part is taken off the pivot point
    // to get the top-left corner. Pivot (0, 1) on a 100 x 60 child puts the corner level in x and
    // 60 higher in y.
    rect.pivot = c.pivot;
    rect.sizeDelta = c.sizeDelta;
    rect.anchoredPosition = c.anchoredPosition;
    // This offset is added to anchoredPosition with its y turned over: (30, 60) moves the centred
    // child from (550, 270) to (580, 210).
    child.transform().localPosition = c.localPosition;
    // Scale works about the pivot, which stays in place. Half scale with a top-left pivot keeps
    // the corner at (124, 70), while with a centred pivot the corner moves from (550, 270) to
    // (575, 285).
    child.transform().localScale = c.localScale;

    // The anchors, pivots and scales are 0, 0.5 or 1 and the lengths whole numbers, which floats
    // hold exactly, so no tolerance is needed.
    EXPECT_EQ(rect.rect(), c.expected);
    EXPECT_EQ(rect.screenRect(), c.expected);  // the canvas is at scale 1
}

// The strip along the bottom uses both rules at once. Its width is 1000 - 48 = 952 because the
// anchors span the parent in x, and its height is 120 because they meet in y. The pivot point is
// (100 + 24, 550 - 24) = (124, 526), and with the pivot at the bottom the top edge is 526 - 120 =
// 406. The bottom-right case works the same way in both axes: 1100 - 28 - 300 = 772 and 550 - 28 -
// 150 = 372.
INSTANTIATE_TEST_SUITE_P(Cases, RectTransformLayoutTest,
                         ::testing::Values(LayoutCase{"Centred",
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {100, 60},
                                                      {0, 0},
                                                      {0, 0, 0},
                                                      {1, 1, 1},
                                                      {550, 270, 100, 60}},
                                           LayoutCase{"TopLeftCornerWithOffset",
                                                      {0, 0},
                                                      {0, 0},
                                                      {0, 0},
                                                      {200, 100},
                                                      {24, 20},
                                                      {0, 0, 0},
                                                      {1, 1, 1},
                                                      {124, 70, 200, 100}},
                                           LayoutCase{"BottomRightCornerPulledIn",
                                                      {1, 1},
                                                      {1, 1},
                                                      {1, 1},
                                                      {300, 150},
                                                      {-28, -28},
                                                      {0, 0, 0},
                                                      {1, 1, 1},
                                                      {772, 372, 300, 150}},
                                           LayoutCase{"StretchedWithAMargin",
                                                      {0, 0},
                                                      {1, 1},
                                                      {0.5f, 0.5f},
                                                      {-40, -40},
                                                      {0, 0},
                                                      {0, 0, 0},
                                                      {1, 1, 1},
                                                      {120, 70, 960, 460}},
                                           LayoutCase{"FullWidthStripAlongTheBottom",
                                                      {0, 1},
                                                      {1, 1},
                                                      {0, 1},
                                                      {-48, 120},
                                                      {24, -24},
                                                      {0, 0, 0},
                                                      {1, 1, 1},
                                                      {124, 406, 952, 120}},
                                           LayoutCase{"PivotOffCentre",
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0, 1},
                                                      {100, 60},
                                                      {10, 0},
                                                      {0, 0, 0},
                                                      {1, 1, 1},
                                                      {610, 240, 100, 60}},
                                           LayoutCase{"LocalPositionYUpMovesUpTheScreen",
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {100, 60},
                                                      {0, 0},
                                                      {30, 60, 0},
                                                      {1, 1, 1},
                                                      {580, 210, 100, 60}},
                                           LayoutCase{"ScaledAboutThePivot",
                                                      {0, 0},
                                                      {0, 0},
                                                      {0, 0},
                                                      {200, 100},
                                                      {24, 20},
                                                      {0, 0, 0},
                                                      {0.5f, 0.5f, 1},
                                                      {124, 70, 100, 50}},
                                           LayoutCase{"ScaledAboutACentredPivot",
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {0.5f, 0.5f},
                                                      {100, 60},
                                                      {0, 0},
                                                      {0, 0, 0},
                                                      {0.5f, 0.5f, 1},
                                                      {575, 285, 50, 30}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace engine
