// The match's screen at every interface size, in both languages, on a 1920 x 1080 screen and on
// a phone's 2532 x 1170 pixels (844 x 390 points at three pixels each, with and without the
// insets of its notch and home bar): nothing leaves the safe area, the HUD's parts and the
// controls of the settings panel never overlap, every text fits its place, and on the phone at
// 100 % and more every control of the settings, the hand's cards and a raised card's button
// are at least 44 points tall.

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "config/GameConfigDataManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/scenes/SceneManager.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Selectable.h"
#include "engine/widgets/TextLabel.h"
#include "engine/widgets/UiLayout.h"
#include "engine/widgets/ui/FontAtlas.h"
#include "game/GameManager.h"
#include "input/InputManager.h"
#include "prefabs/MainMenuScenePrefab.h"
#include "sim/Simulation.h"
#include "tests/support/GameFixture.h"
#include "towers/BuilderTowerManager.h"
#include "towers/TowerBase.h"
#include "ui/HandCardBase.h"
#include "ui/Hud.h"
#include "ui/Panel_Settings.h"
#include "ui/Panel_TowerInfo.h"
#include "ui/Settings.h"
#include "world/Island.h"
#include "world/IslandManager.h"
#include "world/Node.h"

namespace skerry {
namespace {

using engine::Rect;

// It works in favour of the layout both ways: a part may stick out by this much, and two parts may
// share this much, before a check fails. It absorbs the rounding of scaled positions.
constexpr float kTolerance = 0.5f;  // pixels

// Sizes and insets are in pixels. pixelsPerPoint turns a measured height back into points: 44
// points are 132 pixels on the phone and 44 on the desktop screen.
struct Screen {
    std::string name;
    glm::vec2 size;
    engine::ScreenInsets insets;
    float pixelsPerPoint;
};

// Writes a rectangle as (x, y, width x height) for the failure messages.
std::string Show(const Rect& r) {
    std::string text = "(";
    for (const auto& [value, after] : {std::pair{r.x, ", "}, std::pair{r.y, ", "},
                                       std::pair{r.width, " x "}, std::pair{r.height, ")"}}) {
        text += std::to_string(value);
        text += after;
    }
    return text;
}

// Touching edges count as inside. With an outer left edge at 100, an inner one at 99.5 still
// passes and one at 99.4 does not.
bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - kTolerance && inner.y >= outer.y - kTolerance &&
           inner.x + inner.width <= outer.x + outer.width + kTolerance &&
           inner.y + inner.height <= outer.y + outer.height + kTolerance;
}

bool Overlap(const Rect& a, const Rect& b) {
    // The width and height of the shared area, negative where the two lie apart. Both must exceed
    // the tolerance: a part that ends at 100 beside one that starts at 99.7 shares a strip 0.3
    // wide, which does not count, however tall it is.
    const float w = std::min(a.x + a.width, b.x + b.width) - std::max(a.x, b.x);
    const float h = std::min(a.y + a.height, b.y + b.height) - std::max(a.y, b.y);
    return w > kTolerance && h > kTolerance;
}

bool IsAncestor(const engine::GameObject& ancestor, const engine::GameObject& object) {
    // The walk starts at the parent, so an object is not its own ancestor.
    for (const engine::GameObject* at = object.parent(); at != nullptr; at = at->parent()) {
        if (at == &ancestor) {
            return true;
        }
    }
    return false;
}

// Whether the object is a control or inside one.
bool InControl(const engine::GameObject& object) {
    // The walk starts at the object itself, unlike IsAncestor, because a label that is a control
    // must count too.
    for (const engine::GameObject* at = &object; at != nullptr; at = at->parent()) {
        if (at->GetComponent<engine::Selectable>() != nullptr) {
            return true;
        }
    }
    return false;
}

Rect ScreenRectOf(const engine::GameObject& object) {
    // The object must have a RectTransform; the result is dereferenced unchecked.
    return object.GetComponent<engine::RectTransform>()->screenRect();
}

class InterfaceLayoutTest : public ::testing::Test {
protected:
    // The font is loaded once for all the tests of the suite, since they only measure with it. The
    // log and the resources are needed just for the loading and end with this function, while the
    // atlas stays.
    static void SetUpTestSuite() {
        engine::Log log;
        engine::Resources resources(log);
        const auto file = engine::FindAssetFile(resources, engine::kDefaultFont);
        ASSERT_TRUE(file.has_value());
        font_ = std::make_unique<engine::FontAtlas>();
        std::string error;
        ASSERT_TRUE(font_->LoadFile(*file, error)) << error;
    }
    // Frees the font after the last test of the suite instead of leaving it to the end of the
    // program.
    static void TearDownTestSuite() { font_.reset(); }

    void SetUp() override {
        // Each test gets its own match with the same seed, so the island and the cards dealt are
        // the same in every run.
        sim = std::make_unique<Simulation>(testing::ShippedConfig(), 1);
        sim->runtime().log().SetEchoToStderr(false);
        sim->Start();
        sim->Run(2.5);
        // The longest numbers the HUD shows in a long match.
        sim->Do(command::SetCoin{99999});
        sim->Do(command::SetWave{100});
        // A beam tower with bonuses: the longest lines of the tower's panel ("14/sec", "+12.25").
        GameManager& hub = sim->hub();
        Island& home = *hub.IslandManager->GetIslandByRowAndColIndex(0, 0);
        // Set before the tower is built, so that its panel has a range bonus to show beside the
        // other two.
        home.GetNodeByRowAndCol(5, 4)->data->Height = 2;
        ASSERT_TRUE(hub.BuilderTowerManager->BuildTower(
            home, 5, 4, hub.GameConfigDataManager->GetTowerConfigData(2)));
        TowerBase& beam = *home.GetNodeByRowAndCol(5, 4)->GetTower();
        // 12.25 needs both decimals the panel can show, which makes its bonus text longer than a
        // round number would.
        beam.SetEventDamageSec(12.25f);
        beam.SetEventShotRate(0.75f);
        // The tap selects the tower, which puts its panel on the screen in place of the hand.
        // CheckScreen relies on this, and the test of the hand undoes it first.
        testing::Find<InputManager>(runtime()).TapNode(home.GetNodeByRowAndCol(5, 4));
        sim->Run(0.1);
        Hud& hud = testing::Find<Hud>(runtime());
        hud.WriteStatus();
        hud.Text_Wave->gameObject().SetActive(true);  // as it shows while a wave runs
    }
    void TearDown() override {
        // The audio system is a single instance that outlives the match, so both volumes go back
        // to full for whatever test runs next.
        engine::AudioSystem::Instance().SetMusicVolume(1.0f);
        engine::AudioSystem::Instance().SetEffectsVolume(1.0f);
    }

    engine::Runtime& runtime() { return sim->runtime(); }
    // Looked up on each call, so nothing is kept that could outlast the scene.
    Hud& hud() { return testing::Find<Hud>(runtime()); }
    engine::Canvas& canvas() { return *hud().GetComponent<engine::Canvas>(); }

    // Where a label's text lands on the screen, as the renderer lays it out.
    Rect TextBounds(const engine::TextLabel& label) {
        const Rect box = ScreenRectOf(label.gameObject());
        // The box is already in screen pixels but fontSize is in the canvas's units, so it is
        // multiplied by the canvas's scale: a size of 20 at a scale of 1.5 is laid out at 30
        // pixels. The bounds are those of the laid-out text and can be smaller or larger than the
        // box, which is what the callers test.
        const engine::Canvas* own = label.rectTransform()->canvas();
        return font_
            ->Layout(label.text(), label.fontSize * own->scaleFactor(), box, label.alignment,
                     label.lineSpacing, label.wordWrap, label.ellipsis)
            .bounds;
    }

    // The parts under `root` that must not overlap: every control (a selectable, taken whole),
    // every picture that is not a backdrop, and the text of every label outside a control.
    struct Part {
        // Not owned; it serves to tell whether one part holds another. The text in `what` only
        // names the part in a failure message.
        const engine::GameObject* object;
        Rect rect;
        std::string what;
    };
    // Controls come first, each as one rectangle, then the labels that stand alone. Both are found
    // by component type, so a new button or label under `root` is checked without being listed.
    std::vector<Part> PartsOf(const engine::GameObject& root) {
        std::vector<Part> parts;
        for (const engine::Selectable* control :
             root.GetComponentsInChildren<engine::Selectable>()) {
            parts.push_back({&control->gameObject(), control->restingScreenRect(),
                             control->gameObject().name()});
        }
        for (const engine::TextLabel* label : root.GetComponentsInChildren<engine::TextLabel>()) {
            // An empty label draws nothing and has no bounds worth checking. A label in a control
            // is already covered by the control's own rectangle.
            if (label->text().empty() || InControl(label->gameObject())) {
                continue;
            }
            parts.push_back(
                {&label->gameObject(), TextBounds(*label), "\"" + label->text() + "\""});
        }
        return parts;
    }

    // No two parts overlap (a part and what it holds aside), and each lies inside `frame`.
    void ExpectApartAndInside(const std::vector<Part>& parts, const Rect& frame,
                              const std::string& where) {
        for (std::size_t i = 0; i < parts.size(); ++i) {
            EXPECT_TRUE(Inside(parts[i].rect, frame))
                << where << ": " << parts[i].what << " " << Show(parts[i].rect) << " leaves "
                << Show(frame);
            // Starting at i + 1 compares each pair once and no part with itself: six parts make 15
            // pairs.
            for (std::size_t k = i + 1; k < parts.size(); ++k) {
                // Asked in both directions, since the order of the list does not say which of the
                // two is the outer one. A part naturally covers what it holds.
                if (IsAncestor(*parts[i].object, *parts[k].object) ||
                    IsAncestor(*parts[k].object, *parts[i].object)) {
                    continue;
                }
                EXPECT_FALSE(Overlap(parts[i].rect, parts[k].rect))
                    << where << ": " << parts[i].what << " " << Show(parts[i].rect) << " and "
                    << parts[k].what << " " << Show(parts[k].rect);
            }
        }
    }

    // Every label's text fits its own rectangle.
    void ExpectTextsFit(const engine::GameObject& root, const std::string& where) {
        for (const engine::TextLabel* label : root.GetComponentsInChildren<engine::TextLabel>()) {
            if (label->text().empty()) {
                continue;
            }
            // For a label that ends in an ellipsis the bounds are those of the shortened text, so
            // this passes when the cut text fits, not only when the whole text does.
            EXPECT_TRUE(Inside(TextBounds(*label), ScreenRectOf(label->gameObject())))
                << where << ": \"" << label->text() << "\" " << Show(TextBounds(*label))
                << " overflows " << Show(ScreenRectOf(label->gameObject()));
        }
    }

    void CheckScreen(const Screen& screen, float size, Language language) {
        // The order matters: size and language first, then the canvases are laid out for this
        // screen, and only then is anything measured. Measuring earlier would read the rectangles
        // of the previous combination.
        Settings::Of(runtime()).SetUiScale(size);
        Settings::Of(runtime()).SetLanguage(language);
        // For the phone with insets this leaves 2532 - 141 - 141 = 2250 by 1170 - 63 = 1107
        // pixels; without insets it is the whole screen.
        const Rect safe = engine::UiLayout::SafeAreaFor(screen.size, screen.insets);
        engine::UiLayout::UpdateCanvases(runtime(), screen.size, safe, nullptr);
        const std::string where = screen.name + " at " + std::to_string(size) + " in " +
                                  (language == Language::Chinese ? "Chinese" : "English");
        // Adds the combination to every failure below, including those whose own message does not
        // name it.
        SCOPED_TRACE(where);
        Hud& hud = this->hud();
        InputManager& input = testing::Find<InputManager>(runtime());

        // The HUD: its corners and its bottom row, and the wave's text between them.
        ASSERT_TRUE(input.Panel_TowerInfo->activeInHierarchy());
        // The bar's parent holds the whole status block, so the block is taken as one part.
        const engine::GameObject& status = *hud.Bar_HP->gameObject().parent();
        // Listed by hand because whole panels are compared here, not the controls in them. The
        // wave's text is measured by its letters and not by its label's box, which may reach
        // further than what is seen.
        std::vector<Part> frame = {
            {&status, ScreenRectOf(status), "the status"},
            {&hud.Btn_Setting->gameObject(), ScreenRectOf(hud.Btn_Setting->gameObject()),
             "the settings button"},
            {input.Panel_TowerInfo.get(), ScreenRectOf(*input.Panel_TowerInfo),
             "the tower's panel"},
            {&hud.Btn_DrawCard->gameObject(), ScreenRectOf(hud.Btn_DrawCard->gameObject()),
             "the draw button"},
            {&hud.Btn_StartWave->gameObject(), ScreenRectOf(hud.Btn_StartWave->gameObject()),
             "the wave button"},
            {&hud.Text_Wave->gameObject(), TextBounds(*hud.Text_Wave), "the wave's text"},
        };
        ExpectApartAndInside(frame, safe, where + ", the HUD");
        // The hand's strip in the tower panel's place when no tower is selected.
        EXPECT_TRUE(Inside(ScreenRectOf(*input.Panel_Handcard), safe));
        // The hand and the tower's panel take turns in one place, so the hand cannot join the list
        // above: it would count as overlapping the panel. It is compared only with its neighbour,
        // the draw button.
        EXPECT_FALSE(Overlap(ScreenRectOf(*input.Panel_Handcard),
                             ScreenRectOf(hud.Btn_DrawCard->gameObject())));
        std::vector<Part> info = PartsOf(*input.Panel_TowerInfo);
        const auto& picture = input.Panel_TowerInfo->GetComponent<Panel_TowerInfo>()->Image_Tower;
        // PartsOf gathers controls and labels, and the tower's picture is neither, so it is added
        // here.
        info.push_back(
            {&picture->gameObject(), ScreenRectOf(picture->gameObject()), "the picture"});
        // The frame is now the panel and no longer the safe area: its parts must stay within its
        // own edges.
        ExpectApartAndInside(info, ScreenRectOf(*input.Panel_TowerInfo),
                             where + ", the tower's panel");
        ExpectTextsFit(*input.Panel_TowerInfo, where + ", the tower's panel");
        for (const engine::Button* button : {hud.Btn_DrawCard.get(), hud.Btn_StartWave.get()}) {
            // The two buttons were compared above as whole rectangles; this looks at the words on
            // them, whose length changes with the language.
            ExpectTextsFit(button->gameObject(), where);
        }

        // The settings, and the question over them.
        Panel_Settings& panel = *hud.Panel_Settings;
        // Shown just for the measuring and hidden again below, so that the next combination meets
        // the same screen.
        panel.gameObject().SetActive(true);
        const engine::GameObject& box = *panel.gameObject().FindChild("Box");
        // An ASSERT, because a box outside the safe area makes the checks of its contents
        // pointless.
        ASSERT_TRUE(Inside(ScreenRectOf(box), safe)) << Show(ScreenRectOf(box));
        ExpectApartAndInside(PartsOf(box), ScreenRectOf(box), where + ", the settings");
        ExpectTextsFit(box, where + ", the settings");
        // Below 100 % the player has asked for smaller controls, so the limit of 44 points does
        // not hold there. On the phone it means 132 pixels at least.
        if (size >= 1.0f) {
            for (const engine::Selectable* control :
                 box.GetComponentsInChildren<engine::Selectable>()) {
                EXPECT_GE(control->restingScreenRect().height / screen.pixelsPerPoint, 44.0f)
                    << where << ": " << control->gameObject().name();
            }
        }
        // Does not leave the match: it opens the question whose box is measured next.
        panel.onClickBtn_MainMenu();
        const engine::GameObject& question = *panel.Panel_Confirm->FindChild("Box");
        ASSERT_TRUE(Inside(ScreenRectOf(question), safe));
        ExpectApartAndInside(PartsOf(question), ScreenRectOf(question), where + ", the question");
        ExpectTextsFit(question, where + ", the question");
        panel.gameObject().SetActive(false);

        // The other dialogs fit the safe area.
        for (const char* name : {"Panel_ChooseOne", "Panel_Victory", "Panel_GameOver"}) {
            engine::GameObject& dialog = *hud.gameObject().FindChild(name);
            dialog.SetActive(true);
            const engine::GameObject& dialogBox = *dialog.FindChild("Box");
            EXPECT_TRUE(Inside(ScreenRectOf(dialogBox), safe))
                << name << Show(ScreenRectOf(dialogBox));
            ExpectTextsFit(dialogBox, where + ", " + name);
            dialog.SetActive(false);
        }
    }

    std::unique_ptr<Simulation> sim;
    // Static because it is loaded for the suite and not for each test; TextBounds reads it.
    static std::unique_ptr<engine::FontAtlas> font_;
};

std::unique_ptr<engine::FontAtlas> InterfaceLayoutTest::font_;

const std::vector<Screen>& Screens();

const std::vector<Screen>& Screens() {
    // Built on the first call and kept, so the returned reference stays valid. The insets are in
    // pixels too: 141 / 3 = 47 points at each side and 63 / 3 = 21 below.
    static const std::vector<Screen> screens = {
        {"1920x1080", {1920.0f, 1080.0f}, {}, 1.0f},
        {"the phone", {2532.0f, 1170.0f}, {}, 3.0f},
        // In landscape: the notch's side and the other kept clear, the home bar below.
        {"the phone inset", {2532.0f, 1170.0f}, {141.0f, 0.0f, 141.0f, 63.0f}, 3.0f},
    };
    return screens;
}

TEST_F(InterfaceLayoutTest, EveryPartFitsAndNothingOverlapsAtEverySizeAndInBothLanguages) {
    for (const Screen& screen : Screens()) {
        // Three screens, three sizes and two languages make 18 passes over one match. That works
        // because CheckScreen hides again the panels it shows.
        for (const float size : {0.8f, 1.0f, 1.5f}) {
            for (const Language language : {Language::English, Language::Chinese}) {
                CheckScreen(screen, size, language);
            }
        }
    }
}

// The hand with the longest tower name and the longest event text, the event card raised: every
// text stays on its card (a text too long for it is cut to it), the raised card's Use button
// stays on the screen, and on the phone at 100 % and more the cards and the button are at least
// 44 points each way.
TEST_F(InterfaceLayoutTest, TheHandsCardsKeepTheirTextsAndAreThumbSized) {
    GameManager& hub = sim->hub();
    ASSERT_TRUE(sim->Do(command::TapCell{}).accepted());  // the tower let go: the hand shows
    hub.AddTowerHandCard(7);                              // "Slowing Totem", "减速图腾"
    hub.AddEventHandCard(&hub.GameConfigDataManager->GetEventConfigDataList().at(42), 2.0f);
    // Selected after both cards are added, because the number is a place in the hand as it stands
    // at that moment.
    ASSERT_TRUE(sim->Do(command::SelectCard{0}).accepted());
    // Lets the new cards and the raised one take effect before they are measured.
    sim->Run(0.1);
    InputManager& input = testing::Find<InputManager>(runtime());
    ASSERT_TRUE(input.Panel_Handcard->activeInHierarchy());
    // The cards are the direct children of this object, the scrolled content of the hand.
    const engine::GameObject& content =
        *input.Panel_Handcard->FindChild("Viewport")->FindChild("HandCard_Content");
    for (const Screen& screen : Screens()) {
        for (const float size : {0.8f, 1.0f, 1.5f}) {
            for (const Language language : {Language::English, Language::Chinese}) {
                Settings::Of(runtime()).SetUiScale(size);
                Settings::Of(runtime()).SetLanguage(language);
                const Rect safe = engine::UiLayout::SafeAreaFor(screen.size, screen.insets);
                // As in CheckScreen, the canvases are laid out after the settings change and
                // before any rectangle is read.
                engine::UiLayout::UpdateCanvases(runtime(), screen.size, safe, nullptr);
                const std::string where = "the hand on " + screen.name + " at " +
                                          std::to_string(size) +
                                          (language == Language::Chinese ? " in Chinese" : "");
                int cards = 0;
                for (const engine::GameObject* card : content.children()) {
                    const auto* widget = card->GetComponent<HandCardBase>();
                    // Children that are not cards, or are not shown, are passed over and not
                    // counted.
                    if (widget == nullptr || !card->activeInHierarchy()) {
                        continue;
                    }
                    ++cards;
                    const engine::GameObject& face = *widget->CardBG;
                    const std::string which = where + ", " + card->name();
                    // Checks each text against its own label. The loop below adds that it lies on
                    // the card's face, which a label reaching past the card would not ensure.
                    ExpectTextsFit(*card, which);
                    for (const engine::TextLabel* label :
                         face.GetComponentsInChildren<engine::TextLabel>()) {
                        // The Use button's text is left out because the button need not lie on the
                        // face; the button is checked against the safe area instead.
                        if (!label->text().empty() && !InControl(label->gameObject())) {
                            EXPECT_TRUE(Inside(TextBounds(*label), ScreenRectOf(face)))
                                << which << ": \"" << label->text() << "\" leaves its card";
                        }
                    }
                    const engine::Button& use = *widget->Btn_Use;
                    // Just the raised card offers its button; on the others it must be hidden, and
                    // is then not measured.
                    EXPECT_EQ(use.gameObject().activeInHierarchy(), widget->GetSelected()) << which;
                    // What a thumb can hit: the card itself, and its button when it is shown.
                    std::vector<Rect> targets = {
                        card->GetComponent<engine::Selectable>()->restingScreenRect()};
                    if (use.gameObject().activeInHierarchy()) {
                        EXPECT_TRUE(Inside(use.restingScreenRect(), safe))
                            << which << ": the Use button " << Show(use.restingScreenRect());
                        targets.push_back(use.restingScreenRect());
                    }
                    for (const Rect& target : targets) {
                        if (size >= 1.0f) {
                            // The smaller side decides, so both the width and the height must
                            // reach 44 points.
                            EXPECT_GE(std::min(target.width, target.height) / screen.pixelsPerPoint,
                                      44.0f)
                                << which << ": " << Show(target);
                        }
                    }
                }
                // Two cards were added above, so one was in the hand before. The count also shows
                // that the loop did not pass by finding no cards.
                EXPECT_EQ(cards, 3) << where;
            }
        }
    }
}

TEST_F(InterfaceLayoutTest, TheMenuFitsAtEverySizeAndInBothLanguages) {
    // The scene must be registered before it can be loaded by name. Once loaded it is the active
    // scene, where the canvas is then looked up.
    RegisterMainMenuScene(runtime());
    ASSERT_NE(runtime().Get<engine::SceneManager>().LoadSceneNow(kMainMenuSceneName), nullptr);
    engine::GameObject& menu = *runtime().activeScene()->Find("Canvas_MainMenu");
    for (const Screen& screen : Screens()) {
        for (const float size : {0.8f, 1.0f, 1.5f}) {
            for (const Language language : {Language::English, Language::Chinese}) {
                Settings::Of(runtime()).SetUiScale(size);
                Settings::Of(runtime()).SetLanguage(language);
                const Rect safe = engine::UiLayout::SafeAreaFor(screen.size, screen.insets);
                engine::UiLayout::UpdateCanvases(runtime(), screen.size, safe, nullptr);
                const std::string where = "the menu on " + screen.name + " at " +
                                          std::to_string(size) +
                                          (language == Language::Chinese ? " in Chinese" : "");
                // Shows that the menu really took the size asked for. Without this, the checks
                // below could pass at a single size each time.
                EXPECT_FLOAT_EQ(menu.GetComponent<engine::Canvas>()->appliedScale(), size) << where;
                // The menu has no box around its parts, so the safe area itself is their frame.
                ExpectApartAndInside(PartsOf(menu), safe, where);
                ExpectTextsFit(menu, where);
            }
        }
    }
}

}  // namespace
}  // namespace skerry
