/*
 * Drives a horizontal ScrollView with simulated frames and drags and checks where its content ends
 * up. The fixture builds a masked panel whose content strip gets its width from a
 * HorizontalLayout. A test adds cards, runs a frame so that the strip has its size, and then drags
 * it, sets its position or changes its cards. The strip's offset is 0 at the start and negative
 * once it has moved left, down to viewport width minus strip width.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/widgets/Button.h"
#include "engine/widgets/HorizontalLayout.h"
#include "engine/widgets/RectMask.h"
#include "engine/widgets/ScrollView.h"
#include "tests/engine/widgets/UiFixture.h"

namespace engine {
namespace {

// A hand of cards: a 600-unit viewport at (100, 700) over a strip of 200-unit cards, 10 apart,
// with 20 of padding on each side.
class ScrollViewTest : public uitest::UiTest {
protected:
    ScrollViewTest() {
        GameObject& panel =
            Panel("Panel_Hand", canvas, {100.0f, 700.0f}, {600.0f, 300.0f}).gameObject();
        strip = &panel.AddComponent<ScrollView>();
        panel.AddComponent<RectMask>();
        strip->viewport = panel.GetComponent<RectTransform>();
        // Coasting is off here so that a drag leaves the strip exactly where the pointer put it;
        // the flick test turns it on.
        strip->inertia = false;
        GameObject& content = panel.CreateChild("Content");
        auto& rect = content.AddComponent<RectTransform>();
        // Anchored to the viewport's left edge over its full height, with a zero size delta: the
        // height follows the viewport, and the width is 0 until the layout sets it.
        rect.anchorMin = {0.0f, 0.0f};
        rect.anchorMax = {0.0f, 1.0f};
        rect.pivot = {0.0f, 0.0f};
        rect.sizeDelta = {0.0f, 0.0f};
        layout = &content.AddComponent<HorizontalLayout>();
        layout->spacing = 10.0f;
        layout->padding = {20.0f, 20.0f, 10.0f, 10.0f};
        strip->content = &rect;
    }

    Button& AddCard(const std::string& name) {
        Image& card = Panel(name, strip->content->gameObject(), {0.0f, 0.0f}, {200.0f, 260.0f});
        return card.gameObject().AddComponent<Button>();
    }

    std::vector<float> CardLefts() {
        std::vector<float> lefts;
        for (GameObject* card : strip->content->gameObject().children()) {
            lefts.push_back(card->GetComponent<RectTransform>()->screenRect().x);
        }
        return lefts;
    }

    float contentX() const { return strip->content->anchoredPosition.x; }

    ScrollView* strip = nullptr;
    HorizontalLayout* layout = nullptr;
};

TEST_F(ScrollViewTest, CardsStandLeftToRightInChildOrderAndANewFirstChildLeadsTheRow) {
    AddCard("Card_1");
    AddCard("Card_2");
    Frame();
    // The viewport starts at 100 and the padding is 20, so the first card is at 120; the next is
    // 200 + 10 further on, at 330.
    EXPECT_EQ(CardLefts(), (std::vector<float>{120.0f, 330.0f}));
    const Rect first =
        strip->content->gameObject().GetChild(0)->GetComponent<RectTransform>()->screenRect();
    EXPECT_EQ(first, (Rect{120.0f, 720.0f, 200.0f, 260.0f}));  // centred between the paddings

    AddCard("Card_New").gameObject().SetAsFirstSibling();
    Frame();
    EXPECT_EQ(strip->content->gameObject().GetChild(0)->name(), "Card_New");
    EXPECT_EQ(CardLefts(), (std::vector<float>{120.0f, 330.0f, 540.0f}));
    EXPECT_FLOAT_EQ(strip->content->rect().width, 20.0f + 3 * 200.0f + 2 * 10.0f + 20.0f);
}

struct DragCase {
    const char* name;
    int cards;
    std::vector<float> drags;  // each a separate drag, in pixels
    float contentX;
    float normalized;

    friend void PrintTo(const DragCase& c, std::ostream* os) { *os << c.name; }
};

class ScrollDragTest : public ScrollViewTest, public ::testing::WithParamInterface<DragCase> {};

// Five cards make a strip of 1080 in a 600 viewport: it can move 480 to the left.
TEST_P(ScrollDragTest, DragsMoveTheStripWithinTheViewport) {
    const DragCase& c = GetParam();
    int clicks = 0;
    for (int i = 0; i < c.cards; ++i) {
        AddCard("Card_" + std::to_string(i)).onClick.AddListener([&clicks] { ++clicks; });
    }
    Frame();
    for (float dx : c.drags) {
        // Each drag starts on top of a card, so the click count of 0 below shows that a real drag
        // cancels the card's click.
        Drag({400.0f, 850.0f}, {400.0f + dx, 850.0f});
    }
    EXPECT_FLOAT_EQ(contentX(), c.contentX);
    EXPECT_NEAR(strip->normalizedPosition(), c.normalized, 1e-5f);
    EXPECT_EQ(clicks, 0);
}

// Two cards make a strip of 20 + 2 x 200 + 10 + 20 = 450, narrower than 600, so the last case has
// no range to move in and its normalized position must still come out as 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, ScrollDragTest,
    ::testing::Values(DragCase{"LeftByAHundred", 5, {-100.0f}, -100.0f, 100.0f / 480.0f},
                      DragCase{"PastTheEnd", 5, {-1000.0f}, -480.0f, 1.0f},
                      DragCase{"PastTheStart", 5, {150.0f}, 0.0f, 0.0f},
                      DragCase{"ThereAndBack", 5, {-300.0f, 120.0f}, -180.0f, 180.0f / 480.0f},
                      DragCase{"NarrowStripStaysAtTheStart", 2, {-300.0f}, 0.0f, 0.0f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ScrollViewTest, AMoveWithinTheThresholdStillClicksTheCard) {
    int clicks = 0;
    AddCard("Card_0").onClick.AddListener([&clicks] { ++clicks; });
    Frame();
    Drag({200.0f, 850.0f}, {208.0f, 850.0f});
    EXPECT_EQ(clicks, 1);
    EXPECT_FLOAT_EQ(contentX(), 0.0f);
}

TEST_F(ScrollViewTest, RemovingCardsPullsTheStripBackInside) {
    for (int i = 0; i < 5; ++i) {
        AddCard("Card_" + std::to_string(i));
    }
    Frame();
    strip->SetNormalizedPosition(1.0f);
    EXPECT_FLOAT_EQ(contentX(), -480.0f);
    // The last card goes first, so that index 3 still names the fourth card whether or not the
    // first removal has already taken effect.
    runtime.Destroy(*strip->content->gameObject().GetChild(4));
    runtime.Destroy(*strip->content->gameObject().GetChild(3));
    Frame();
    EXPECT_FLOAT_EQ(contentX(), -60.0f);  // 20 + 3 x 200 + 2 x 10 + 20 = 660 in 600
}

TEST_F(ScrollViewTest, AFlickCoastsToAStopWithinTheEdges) {
    strip->inertia = true;
    for (int i = 0; i < 5; ++i) {
        AddCard("Card_" + std::to_string(i));
    }
    Frame();
    Drag({500.0f, 850.0f}, {400.0f, 850.0f}, 2);
    const float released = contentX();
    EXPECT_LT(strip->velocity(), 0.0f);
    // The cap of 600 frames ends the loop even if the velocity does not reach exactly 0; the check
    // after it then fails.
    for (int i = 0; i < 600 && strip->velocity() != 0.0f; ++i) {
        Frame();
    }
    EXPECT_EQ(strip->velocity(), 0.0f);
    EXPECT_LT(contentX(), released);
    EXPECT_GE(contentX(), -480.0f);
}

}  // namespace
}  // namespace engine
