/*
 * Checks how canvases get their size on screen, for those that fill the safe area and for those
 * that stand in the world. Screen cases set a match mode, run UiLayout::UpdateCanvases and compare
 * the scale, the canvas size and a corner button. World cases place a canvas before a camera and
 * go through the fixture's Update, which sizes the camera first and then lays out. Changes to
 * position, screen size or group are followed by another Update before onScreen or screenRect is
 * read.
 */
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/gfx/Camera.h"
#include "engine/widgets/UiLayout.h"
#include "tests/engine/widgets/UiFixture.h"

namespace engine {
namespace {

using uitest::HitNames;

// The fields mix two units: screen, insets and settingsButton are in pixels, while canvasSize is
// in canvas units, which are pixels divided by scale.
struct ScreenCase {
    const char* name;
    glm::vec2 screen;
    // The order is left, top, right, bottom, as the sums in SafeAreaTest show.
    ScreenInsets insets;
    float matchWidthOrHeight;
    float scale;
    glm::vec2 canvasSize;
    Rect settingsButton;  // 96 x 96, 24 in from the top-right corner of the safe area

    friend void PrintTo(const ScreenCase& c, std::ostream* os) { *os << c.name; }
};

class CanvasScalingTest : public uitest::UiTest,
                          public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(CanvasScalingTest, TheReferenceCanvasFitsTheSafeArea) {
    const ScreenCase& c = GetParam();
    Canvas& root = *canvas.GetComponent<Canvas>();
    // Set before the update, which derives the scale from it. At 1 the scale is the safe height
    // over 1080, at 0 the safe width over 1920.
    root.matchWidthOrHeight = c.matchWidthOrHeight;
    GameObject& button = canvas.CreateChild("Btn_Setting");
    // The anchor is the top-right corner and y runs downwards, so the offset is negative in x and
    // positive in y. At scale 1 on a 1920 wide canvas the left edge is 1920 - 24 - 96 = 1800.
    button.AddComponent<RectTransform>().Place({1.0f, 0.0f}, {96.0f, 96.0f}, {-24.0f, 24.0f});

    UiLayout::UpdateCanvases(runtime, c.screen, UiLayout::SafeAreaFor(c.screen, c.insets), nullptr);

    constexpr float kPixel = 1e-3f;
    EXPECT_NEAR(root.scaleFactor(), c.scale, 1e-6f);
    EXPECT_NEAR(root.rect().width, c.canvasSize.x, kPixel);
    EXPECT_NEAR(root.rect().height, c.canvasSize.y, kPixel);
    const Rect placed = button.GetComponent<RectTransform>()->screenRect();
    EXPECT_NEAR(placed.x, c.settingsButton.x, kPixel);
    EXPECT_NEAR(placed.y, c.settingsButton.y, kPixel);
    EXPECT_NEAR(placed.width, c.settingsButton.width, kPixel);
    EXPECT_NEAR(placed.height, c.settingsButton.height, kPixel);
}

// A side inset narrows the canvas but leaves the height, and so the scale, alone. With 90 off the
// right, the button is at 2250 - 120 = 2130; with 90 off both sides it is at 90 + 2160 - 120,
// again 2130. On 1280 x 720 the scale is 2/3, so the 120 units from the right edge become 80
// pixels and x is 1200. Matching the width gives 2340 / 1920 = 1.21875, and the canvas is then
// about 886 units high instead of 1080.
INSTANTIATE_TEST_SUITE_P(
    Cases, CanvasScalingTest,
    ::testing::Values(
        ScreenCase{"Wide16By9", {1920, 1080}, {}, 1.0f, 1.0f, {1920, 1080}, {1800, 24, 96, 96}},
        ScreenCase{
            "Phone19Point5By9", {2340, 1080}, {}, 1.0f, 1.0f, {2340, 1080}, {2220, 24, 96, 96}},
        ScreenCase{"Phone19Point5By9WithANotch",
                   {2340, 1080},
                   {0, 0, 90, 0},  // landscape with the notch on the right
                   1.0f,
                   1.0f,
                   {2250, 1080},
                   {2130, 24, 96, 96}},
        ScreenCase{"Phone19Point5By9InsetOnBothSides",
                   {2340, 1080},
                   {90, 0, 90, 0},
                   1.0f,
                   1.0f,
                   {2160, 1080},
                   {2130, 24, 96, 96}},
        ScreenCase{
            "Small16By9", {1280, 720}, {}, 1.0f, 2.0f / 3.0f, {1920, 1080}, {1200, 16, 64, 64}},
        ScreenCase{"Phone19Point5By9MatchingWidth",
                   {2340, 1080},
                   {},
                   0.0f,
                   2340.0f / 1920.0f,
                   {1920, 1080.0f * 1920.0f / 2340.0f},
                   {2340.0f - 120.0f * 2340.0f / 1920.0f, 24.0f * 2340.0f / 1920.0f,
                    96.0f * 2340.0f / 1920.0f, 96.0f * 2340.0f / 1920.0f}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SafeAreaTest, InsetsComeOffEachEdge) {
    EXPECT_EQ(UiLayout::SafeAreaFor({2340, 1080}, {88, 0, 44, 21}), (Rect{88, 0, 2208, 1059}));
    // Insets of 80 + 80 exceed the width of 100: the width stops at 0 instead of going to -60, and
    // the left edge stays at 80.
    EXPECT_EQ(UiLayout::SafeAreaFor({100, 100}, {80, 0, 80, 0}), (Rect{80, 0, 0, 100}));
}

// A 200 x 100 canvas of 0.01 world units per unit (2 x 1 world units) 10 units in front of a
// camera with a 60 degree view over 1080 pixels: 1080 / (2 x 10 x tan 30) pixels per unit.
class WorldCanvasTest : public uitest::UiTest {
protected:
    // The members below are initialised before this body runs, so both objects exist when their
    // components are added.
    WorldCanvasTest() {
        eye.AddComponent<Camera>();
        label.AddComponent<RectTransform>().Stretch();
        Canvas& world = label.AddComponent<Canvas>();
        world.renderMode = CanvasRenderMode::WorldSpace;
        world.referenceResolution = {200.0f, 100.0f};
        world.worldUnitsPerUnit = 0.01f;
        world.sortingOrder = 0;
        Panel("Tag", label, {0.0f, 0.0f}, {200.0f, 100.0f});
        // This panel covers the whole reference canvas, so the screen centre has a screen-space
        // hit to be ordered against the tag.
        Panel("Hud_Back", canvas, {0.0f, 0.0f}, {1920.0f, 1080.0f});
    }

    // The camera must know the pixel size before the canvases are projected through it. The safe
    // area is the full screen here, so insets play no part.
    void Update(glm::vec2 screen = {1920.0f, 1080.0f}) {
        eye.GetComponent<Camera>()->SetPixelSize(static_cast<int>(screen.x),
                                                 static_cast<int>(screen.y));
        UiLayout::UpdateCanvases(runtime, screen, Rect{0, 0, screen.x, screen.y},
                                 eye.GetComponent<Camera>());
    }

    GameObject& eye = scene.CreateObject("Camera");
    GameObject& label = scene.CreateObject("Canvas_Tag");
};

TEST_F(WorldCanvasTest, ProjectsToThePixelsPerUnitOfItsDepthAndHidesBehindTheCamera) {
    label.transform().localPosition = {0.0f, 0.0f, 10.0f};
    Update();
    const Canvas& world = *label.GetComponent<Canvas>();
    // This is about 93.5 pixels per world unit, so the 2 x 1 canvas shows at about 187 x 94
    // pixels.
    const float pixelsPerUnit = 1080.0f / (20.0f * std::tan(glm::radians(30.0f)));
    const Rect shown = label.GetComponent<RectTransform>()->screenRect();
    EXPECT_TRUE(world.onScreen());
    EXPECT_NEAR(shown.width, 2.0f * pixelsPerUnit, 1e-2f);
    EXPECT_NEAR(shown.height, 1.0f * pixelsPerUnit, 1e-2f);
    EXPECT_NEAR(shown.center().x, 960.0f, 1e-2f);
    EXPECT_NEAR(shown.center().y, 540.0f, 1e-2f);
    // Drawn under the screen canvas at the same sorting order.
    EXPECT_EQ(HitNames(events(), {960.0f, 540.0f}), (std::vector<std::string>{"Hud_Back", "Tag"}));
    // Stops the test if there are fewer hits, since the next line indexes the second one.
    ASSERT_EQ(events().RaycastAll({960.0f, 540.0f}).size(), 2u);
    EXPECT_NEAR(events().RaycastAll({960.0f, 540.0f})[1].distance, 10.0f, 1e-4f);

    // No Update follows this change: the hit order follows the new sorting order at once.
    label.GetComponent<Canvas>()->sortingOrder = 1;
    EXPECT_EQ(HitNames(events(), {960.0f, 540.0f}), (std::vector<std::string>{"Tag", "Hud_Back"}));

    label.transform().localPosition = {0.0f, 0.0f, -10.0f};
    Update();
    EXPECT_FALSE(world.onScreen());
    EXPECT_EQ(HitNames(events(), {960.0f, 540.0f}), std::vector<std::string>{"Hud_Back"});
}

TEST_F(WorldCanvasTest, FarAwayItKeepsItsLeastSizeForTheScreensHeight) {
    Canvas& world = *label.GetComponent<Canvas>();
    // The floor is half a pixel per canvas unit at 1080 rows, so 200 x 100 units become 100 x 50
    // pixels. It shrinks with the row count: 360 rows are a third of 1080, which gives a third of
    // that size. By distance alone the canvas would be under 5 pixels wide.
    world.minScreenScale = 0.5f;
    label.transform().localPosition = {0.0f, 0.0f, 400.0f};  // a couple of pixels by distance
    struct Case {
        glm::vec2 screen;
        glm::vec2 size;
    };
    const std::vector<Case> cases = {
        {{1920.0f, 1080.0f}, {100.0f, 50.0f}},
        {{2340.0f, 1080.0f}, {100.0f, 50.0f}},  // a phone: the same rows, the same size
        {{640.0f, 360.0f}, {100.0f / 3.0f, 50.0f / 3.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.screen.x << "x" << c.screen.y);
        Update(c.screen);
        const Rect shown = label.GetComponent<RectTransform>()->screenRect();
        EXPECT_NEAR(shown.width, c.size.x, 1e-2f);
        EXPECT_NEAR(shown.height, c.size.y, 1e-2f);
    }
    // Near, it is as large as its depth makes it.
    label.transform().localPosition = {0.0f, 0.0f, 10.0f};
    // At depth 10 the height is about 94 pixels, above the floor of 50, so the floor no longer
    // decides.
    Update();
    EXPECT_NEAR(label.GetComponent<RectTransform>()->screenRect().height,
                1080.0f / (20.0f * std::tan(glm::radians(30.0f))), 1e-2f);
}

// Coverage is judged on screen, not in world units. At depth 10 the label reaches about 94 pixels
// either side of the screen centre. Behind has its centre at 0.5 / 12, about 39 pixels to the
// right, so it is covered. Edge has its centre about 174 pixels to the left, clear of the label,
// though its right side reaches under it.
TEST_F(WorldCanvasTest, ACanvasWhoseCentreANearerOneOfItsGroupCoversIsHidden) {
    const auto tag = [&](const char* name, glm::vec3 at, int group) -> Canvas& {
        GameObject& object = scene.CreateObject(name);
        object.transform().localPosition = at;
        object.AddComponent<RectTransform>().Stretch();
        Canvas& world = object.AddComponent<Canvas>();
        world.renderMode = CanvasRenderMode::WorldSpace;
        world.referenceResolution = {200.0f, 100.0f};
        world.worldUnitsPerUnit = 0.01f;
        world.declutterGroup = group;
        return world;
    };
    label.GetComponent<Canvas>()->declutterGroup = 1;
    label.transform().localPosition = {0.0f, 0.0f, 10.0f};
    Canvas& behind = tag("Behind", {0.5f, 0.0f, 12.0f}, 1);     // its centre on the label
    Canvas& edge = tag("Edge", {-1.9f, 0.0f, 10.2f}, 1);        // only partly under it
    Canvas& aside = tag("Aside", {6.0f, 0.0f, 10.0f}, 1);       // clear of both
    Canvas& other = tag("OtherGroup", {0.3f, 0.0f, 11.0f}, 2);  // overlaps, another group
    Canvas& plain = tag("Ungrouped", {0.2f, 0.0f, 10.5f}, 0);   // overlaps, in no group
    Update();
    EXPECT_TRUE(label.GetComponent<Canvas>()->onScreen()) << "the nearest of its group";
    EXPECT_FALSE(behind.onScreen()) << "covered by a nearer one of its group";
    EXPECT_TRUE(edge.onScreen()) << "partly covered: still readable and tapped";
    EXPECT_TRUE(aside.onScreen());
    EXPECT_TRUE(other.onScreen());
    EXPECT_TRUE(plain.onScreen());
    label.transform().localPosition = {0.0f, 0.0f, 14.0f};  // now the farther of the two
    // Behind is now the nearer one and spans from about 39 pixels left to 117 right of the screen
    // centre, where the label's centre lies, so the two swap roles.
    Update();
    EXPECT_TRUE(behind.onScreen());
    EXPECT_FALSE(label.GetComponent<Canvas>()->onScreen());
}

}  // namespace
}  // namespace engine
