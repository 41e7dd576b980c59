// A screen canvas at the player's interface size: everything larger or smaller about the safe
// area's corner, held back above 1 where the canvas would be left too few units.

#include <cmath>
#include <limits>

#include <gtest/gtest.h>

#include "engine/widgets/Button.h"
#include "engine/widgets/UiLayout.h"
#include "tests/engine/widgets/UiFixture.h"

namespace engine {
namespace {

class CanvasInterfaceScaleTest : public uitest::UiTest {
protected:
    Canvas& root() { return *canvas.GetComponent<Canvas>(); }
    void Fit(glm::vec2 screen, const ScreenInsets& insets = {}) {
        UiLayout::UpdateCanvases(runtime, screen, UiLayout::SafeAreaFor(screen, insets), nullptr);
    }
};

TEST_F(CanvasInterfaceScaleTest, TheScaleMultipliesTheFitToTheScreen) {
    Fit({1920.0f, 1080.0f});
    EXPECT_FLOAT_EQ(root().scaleFactor(), 1.0f);
    root().scale = 1.5f;
    EXPECT_FLOAT_EQ(root().scaleFactor(), 1.5f);
    EXPECT_FLOAT_EQ(root().rect().width, 1280.0f);
    EXPECT_FLOAT_EQ(root().rect().height, 720.0f);
    root().scale = 0.8f;
    EXPECT_FLOAT_EQ(root().scaleFactor(), 0.8f);
    EXPECT_FLOAT_EQ(root().rect().height, 1350.0f);

    // A phone of 2532 x 1170 with its notch and home bar kept clear.
    Fit({2532.0f, 1170.0f}, {141.0f, 0.0f, 141.0f, 63.0f});
    root().scale = 1.5f;
    EXPECT_FLOAT_EQ(root().scaleFactor(), 1107.0f / 1080.0f * 1.5f);
    EXPECT_NEAR(root().rect().height, 720.0f, 1e-3f);
    EXPECT_FLOAT_EQ(root().ToScreen(Rect{0.0f, 0.0f, 10.0f, 10.0f}).x, 141.0f)
        << "laid out from the safe area's corner";
}

TEST_F(CanvasInterfaceScaleTest, AboveOneTheMinimumSizeHoldsTheScaleBack) {
    root().minimumSize = {1280.0f, 720.0f};
    root().scale = 1.5f;
    Fit({1920.0f, 1080.0f});
    EXPECT_FLOAT_EQ(root().appliedScale(), 1.5f) << "16:9 takes 150 % exactly";
    Fit({2048.0f, 1536.0f});  // 4:3: 150 % would leave 960 units across
    EXPECT_NEAR(root().rect().width, 1280.0f, 1e-2f);
    EXPECT_GT(root().rect().height, 720.0f);
    // Below 1 the floor does not apply: the player asked for smaller.
    root().scale = 0.8f;
    EXPECT_FLOAT_EQ(root().appliedScale(), 0.8f);
    // And it never shrinks what 100 % gives on a narrow screen.
    root().scale = 1.2f;
    Fit({1000.0f, 1080.0f});
    EXPECT_FLOAT_EQ(root().appliedScale(), 1.0f);
}

TEST_F(CanvasInterfaceScaleTest, AScaleThatIsNoSizeIsOne) {
    Fit({1920.0f, 1080.0f});
    for (const float bad : {0.0f, -1.0f, std::numeric_limits<float>::quiet_NaN(),
                            std::numeric_limits<float>::infinity()}) {
        root().scale = bad;
        EXPECT_FLOAT_EQ(root().appliedScale(), 1.0f) << bad;
    }
}

TEST_F(CanvasInterfaceScaleTest, ThePointerFindsAButtonWhereTheScaleDrewIt) {
    Image& face = Panel("Button", canvas, {100.0f, 100.0f}, {200.0f, 100.0f});
    auto& button = face.gameObject().AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&] { ++clicks; });
    root().scale = 1.5f;
    Fit({1920.0f, 1080.0f});
    Tap({250.0f, 160.0f});  // inside at both sizes (at 150 %: 150..450 x 150..300)
    EXPECT_EQ(clicks, 1);
    Tap({120.0f, 120.0f});  // inside only at 100 %
    EXPECT_EQ(clicks, 1);
    Tap({440.0f, 290.0f});  // inside only at 150 %
    EXPECT_EQ(clicks, 2);
}

}  // namespace
}  // namespace engine
