/*
 * Checks the way from pointer input to clicks and hit lists. Click cases build a button,
 * optionally cover it, feed events through the fixture and count the onClick calls. Other tests
 * apply events to PointerInput directly, to put several in one frame or to query without running
 * one. The hit tests share a scene of nested, masked and overlaid panels and read back what lies
 * under a point, topmost first. PointerOverUi is then checked on that same order, with a physics
 * object added behind the interface.
 */
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/gfx/Camera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/PhysicsRaycaster.h"
#include "engine/widgets/PointerOverUi.h"
#include "engine/widgets/RectMask.h"
#include "engine/widgets/TextLabel.h"
#include "tests/engine/widgets/UiFixture.h"

namespace engine {
namespace {

using uitest::HitNames;

constexpr glm::vec2 kOnButton{150.0f, 150.0f};  // the button spans (100, 100) to (300, 200)
// While pressed, the 200 x 100 button is drawn at 0.96, so 192 x 96. This point is 2 pixels from
// the far corner at rest, in the margin that shrinking can uncover, and a release here must still
// click.
constexpr glm::vec2 kOnButtonEdge{298.0f, 198.0f};
constexpr glm::vec2 kOutside{1000.0f, 600.0f};

// Blocking and SeeThrough add the same full-screen panel and differ in its raycastTarget alone.
enum class Cover { None, Blocking, SeeThrough };

struct ClickCase {
    const char* name;
    bool interactable;
    Cover cover;
    std::vector<PointerEvent> events;  // one frame each
    int clicks;

    friend void PrintTo(const ClickCase& c, std::ostream* os) { *os << c.name; }
};

class ButtonClickTest : public uitest::UiTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ButtonClickTest, ClicksThroughTheEventSystem) {
    const ClickCase& c = GetParam();
    Button& button = Panel("Btn_OK", canvas, {100.0f, 100.0f}, {200.0f, 100.0f})
                         .gameObject()
                         .AddComponent<Button>();
    button.interactable = c.interactable;
    if (c.cover != Cover::None) {
        // The cover is created after the button under the same parent, so it lies above it.
        // Created first, it would lie below and block nothing.
        Panel("Panel_Cover", canvas, {0.0f, 0.0f}, {1920.0f, 1080.0f}).raycastTarget =
            c.cover == Cover::Blocking;
    }
    int clicks = 0;
    // The listener holds a reference to a local, so no click may be sent once this body has
    // returned.
    button.onClick.AddListener([&clicks] { ++clicks; });

    for (const PointerEvent& event : c.events) {
        Send(event);
    }

    EXPECT_EQ(clicks, c.clicks);
    // However the sequence ends, by release, by lost focus or on a disabled button, no pressed
    // state may be left behind.
    EXPECT_FALSE(button.isPressed());
}

// A click needs the press and the release on the same button; what happens between does not
// matter. Sliding off and back still gives 1, while a press that began outside gives 0 even though
// the release is on the button. Losing focus drops the press without a click.
INSTANTIATE_TEST_SUITE_P(
    Cases, ButtonClickTest,
    ::testing::Values(
        ClickCase{"PressAndReleaseOnIt",
                  true,
                  Cover::None,
                  {PointerEvent::MouseDown(kOnButton), PointerEvent::MouseUp(kOnButton)},
                  1},
        ClickCase{"ReleasedAtTheEdgeWhileShrunk",
                  true,
                  Cover::None,
                  {PointerEvent::MouseDown(kOnButton), PointerEvent::MouseUp(kOnButtonEdge)},
                  1},
        ClickCase{"ReleasedOutside",
                  true,
                  Cover::None,
                  {PointerEvent::MouseDown(kOnButton), PointerEvent::MouseUp(kOutside)},
                  0},
        ClickCase{"SlidOffAndBack",
                  true,
                  Cover::None,
                  {PointerEvent::MouseDown(kOnButton), PointerEvent::MouseMove(kOutside),
                   PointerEvent::MouseMove(kOnButton), PointerEvent::MouseUp(kOnButton)},
                  1},
        ClickCase{"PressedOutsideReleasedOnIt",
                  true,
                  Cover::None,
                  {PointerEvent::MouseDown(kOutside), PointerEvent::MouseMove(kOnButton),
                   PointerEvent::MouseUp(kOnButton)},
                  0},
        ClickCase{"Cancelled",
                  true,
                  Cover::None,
                  {PointerEvent::MouseDown(kOnButton), PointerEvent::FocusLost()},
                  0},
        ClickCase{"Disabled",
                  false,
                  Cover::None,
                  {PointerEvent::MouseDown(kOnButton), PointerEvent::MouseUp(kOnButton)},
                  0},
        ClickCase{"UnderABlockingPanel",
                  true,
                  Cover::Blocking,
                  {PointerEvent::MouseDown(kOnButton), PointerEvent::MouseUp(kOnButton)},
                  0},
        ClickCase{"UnderAPanelThatLetsThePointerThrough",
                  true,
                  Cover::SeeThrough,
                  {PointerEvent::MouseDown(kOnButton), PointerEvent::MouseUp(kOnButton)},
                  1}),
    [](const auto& info) { return std::string(info.param.name); });

class EventSystemTest : public uitest::UiTest {};

TEST_F(EventSystemTest, APressAndReleaseInsideOneFrameClicksOnce) {
    Button& button = Panel("Btn_OK", canvas, {100.0f, 100.0f}, {200.0f, 100.0f})
                         .gameObject()
                         .AddComponent<Button>();
    int clicks = 0;
    button.onClick.AddListener([&clicks] { ++clicks; });

    // Both events are applied before the one Frame call, so the button is already up again when
    // the event system looks. It has to act on the recorded press and release, not on the current
    // state alone.
    runtime.Get<engine::PointerInput>().BeginFrame();
    runtime.Get<engine::PointerInput>().Apply(PointerEvent::MouseDown(kOnButton));
    runtime.Get<engine::PointerInput>().Apply(PointerEvent::MouseUp(kOnButton));
    Frame();

    EXPECT_EQ(clicks, 1);
}

TEST_F(EventSystemTest, APressedButtonTintsItsGraphicAndShrinksWithoutCompounding) {
    Image& face = Panel("Btn_OK", canvas, {100.0f, 100.0f}, {200.0f, 100.0f});
    // A colour other than white shows that the tint multiplies the graphic's own colour rather
    // than replacing it.
    face.color = {0.5f, 1.0f, 1.0f, 1.0f};
    Button& button = face.gameObject().AddComponent<Button>();
    const glm::vec4 pressedColor = button.pressedColor;

    Press(kOnButton);
    EXPECT_TRUE(button.isPressed());
    EXPECT_EQ(face.drawColor(), face.color * pressedColor);
    EXPECT_FLOAT_EQ(button.transform().localScale.x, 0.96f);
    // These moves stay on the pressed button. If each frame scaled the current size again, the
    // second would give 0.96 x 0.96 = 0.9216 or less.
    Move(kOnButton + glm::vec2(5.0f, 0.0f));
    Move(kOnButton);
    EXPECT_FLOAT_EQ(button.transform().localScale.x, 0.96f);
    EXPECT_EQ(face.color, glm::vec4(0.5f, 1.0f, 1.0f, 1.0f));
    // Leaving the button ends the pressed look at once, although the pointer is still down.
    Move(kOutside);
    EXPECT_FALSE(button.isPressed());
    EXPECT_FLOAT_EQ(button.transform().localScale.x, 1.0f);
    Release(kOutside);
    EXPECT_EQ(face.drawColor(), face.color * button.normalColor);

    button.interactable = false;
    // The disabled tint is checked after a frame has run, with no pointer event needed.
    Frame();
    EXPECT_EQ(face.drawColor(), face.color * button.disabledColor);
    EXPECT_FLOAT_EQ(button.transform().localScale.x, 1.0f);
}

// A panel with a button (its label lets the pointer through, its icon does not), a masked
// strip whose second item lies outside the mask, a strip clipped at its sides only, and an
// overlay canvas drawn above.
class HitTest : public uitest::UiTest {
protected:
    // Child positions are relative to the parent, and later siblings lie above earlier ones.
    // Item_Out therefore starts at x 400 on screen, past the viewport's right edge at 300.
    // Item_Raised spans y 260 to 360, while its strip starts at 300.
    HitTest() {
        GameObject& panel = Panel("Panel", canvas, {0.0f, 0.0f}, {800.0f, 600.0f}).gameObject();
        GameObject& button = Panel("Btn_A", panel, {100.0f, 100.0f}, {300.0f, 200.0f}).gameObject();
        button.AddComponent<Button>();
        GameObject& label = button.CreateChild("Text");
        label.AddComponent<RectTransform>().Stretch();
        label.AddComponent<TextLabel>().raycastTarget = false;
        Panel("Icon", button, {0.0f, 0.0f}, {50.0f, 50.0f});
        Image& hidden = Panel("Panel_Hidden", panel, {100.0f, 100.0f}, {50.0f, 50.0f});
        // This inactive panel lies over the button's top-left corner, so it would head the list at
        // (110, 110) if inactive objects were hit.
        hidden.gameObject().SetActive(false);

        GameObject& view = Panel("Viewport", panel, {0.0f, 400.0f}, {300.0f, 100.0f}).gameObject();
        view.AddComponent<RectMask>();
        Panel("Item_In", view, {0.0f, 0.0f}, {200.0f, 100.0f});
        Panel("Item_Out", view, {400.0f, 0.0f}, {200.0f, 100.0f});
        // A strip clipped at its sides only: a raised item shows above it, not beside it.
        GameObject& strip = Panel("Strip", panel, {0.0f, 300.0f}, {300.0f, 50.0f}).gameObject();
        strip.AddComponent<RectMask>().clipVertically = false;
        Panel("Item_Raised", strip, {0.0f, -40.0f}, {100.0f, 100.0f});
        Panel("Item_Beside", strip, {400.0f, 0.0f}, {100.0f, 100.0f});

        GameObject& overlay = scene.CreateObject("Canvas_Overlay");
        overlay.AddComponent<RectTransform>().Stretch();
        overlay.AddComponent<Canvas>().sortingOrder = 1;
        Panel("Overlay_Box", overlay, {700.0f, 500.0f}, {400.0f, 300.0f});
    }
};

// The order is child before parent and a higher sorting order before a lower one. At (50, 270) the
// raised item is hit above its strip, so Strip itself is missing from the list and Panel comes
// next.
TEST_F(HitTest, HitsComeTopmostFirst) {
    struct Case {
        glm::vec2 at;
        std::vector<std::string> names;
    };
    const std::vector<Case> cases = {
        {{110.0f, 110.0f}, {"Icon", "Btn_A", "Panel"}},
        {{300.0f, 250.0f}, {"Btn_A", "Panel"}},
        {{600.0f, 100.0f}, {"Panel"}},
        {{750.0f, 550.0f}, {"Overlay_Box", "Panel"}},
        {{1000.0f, 700.0f}, {"Overlay_Box"}},
        {{100.0f, 450.0f}, {"Item_In", "Viewport", "Panel"}},
        {{450.0f, 450.0f}, {"Panel"}},  // Item_Out is there, clipped by the viewport's mask
        {{50.0f, 270.0f}, {"Item_Raised", "Panel"}},
        {{450.0f, 320.0f}, {"Panel"}},  // Item_Beside, clipped at the strip's side
        {{1500.0f, 200.0f}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "at " << c.at.x << ", " << c.at.y);
        EXPECT_EQ(HitNames(events(), c.at), c.names);
        // The yes-or-no query has to agree with the list: true exactly when something is hit.
        EXPECT_EQ(events().IsPointerOverGameObject(c.at), !c.names.empty());
    }
}

TEST_F(HitTest, PointerOverUiFollowsTheTopmostHit) {
    GameObject& eye = scene.CreateObject("Camera");
    eye.AddComponent<Camera>();
    // With this component, colliders join the same hit list as the graphics.
    eye.AddComponent<PhysicsRaycaster>();
    GameObject& rock = scene.CreateObject("Rock");
    rock.transform().localPosition = {4.0f, 0.0f, 10.0f};  // on screen from x 960 rightwards
    rock.AddComponent<BoxCollider>().size = {8.0f, 4.0f, 4.0f};

    struct Case {
        glm::vec2 at;
        const char* prefix;
        bool over;
    };
    // The result is true when the topmost hit is a graphic whose own name does not start with the
    // prefix. Icon counts as over for "Btn" although its parent is Btn_A, since parents are not
    // looked at.
    const std::vector<Case> cases = {
        {{110.0f, 110.0f}, "Btn", true},   // Icon
        {{300.0f, 250.0f}, "Btn", false},  // Btn_A
        {{300.0f, 250.0f}, "Btn_B", true}, {{300.0f, 250.0f}, "Panel", true},
        {{300.0f, 250.0f}, "", false},      // every name starts with nothing
        {{1500.0f, 200.0f}, "Btn", false},  // nothing
        {{1000.0f, 540.0f}, "Btn", true},   // Overlay_Box over the rock
        {{1500.0f, 540.0f}, "Btn", false},  // the rock alone: not a graphic
    };
    // These two checks prove that the rock is hit at both points. Without them, the last case
    // could give false simply because nothing was there.
    ASSERT_EQ(HitNames(events(), {1000.0f, 540.0f}),
              (std::vector<std::string>{"Overlay_Box", "Rock"}));
    ASSERT_EQ(HitNames(events(), {1500.0f, 540.0f}), std::vector<std::string>{"Rock"});
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << "at " << c.at.x << ", " << c.at.y << " prefix \"" << c.prefix << "\"");
        EXPECT_EQ(PointerOverUi(events(), c.at, c.prefix), c.over);
        EXPECT_EQ(PointerOverUi(runtime, c.at, c.prefix), c.over);
    }
}

TEST_F(EventSystemTest, WithoutAnEventSystemNothingIsOverTheInterface) {
    Panel("Panel", canvas, {0.0f, 0.0f}, {800.0f, 600.0f});
    // The panel is under the tested point and its name does not start with "Btn", so an active
    // event system would give true. With none, current is null and the answer is false.
    scene.Find("EventSystem")->SetActive(false);
    EXPECT_EQ(EventSystem::current(runtime), nullptr);
    EXPECT_FALSE(PointerOverUi(runtime, {100.0f, 100.0f}, "Btn"));
}

TEST_F(EventSystemTest, TheFirstTouchIsTestedWhileTouchesAreDown) {
    Panel("Panel", canvas, {0.0f, 0.0f}, {800.0f, 600.0f});
    // The mouse is pressed off the panel and stays down. The touch then lands on the panel, and
    // the query without a point changes to true, so it follows the touch and not the mouse.
    runtime.Get<engine::PointerInput>().Apply(
        PointerEvent::MouseDown({1500.0f, 900.0f}));  // the mouse holds the primary
    EXPECT_FALSE(events().IsPointerOverGameObject());
    runtime.Get<engine::PointerInput>().Apply(
        PointerEvent::Touch(7, TouchPhase::Down, {100.0f, 100.0f}));
    EXPECT_TRUE(events().IsPointerOverGameObject());
}

}  // namespace
}  // namespace engine
