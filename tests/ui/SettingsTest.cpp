// The settings of a running game: kept by the runtime across the menu and the matches, clamped,
// and seen on the screen: the language relabels what is shown, the interface size scales the
// HUD's canvas, and the settings panel asks before it leaves the match.

#include "ui/Settings.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "config/GameConfigDataManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/scenes/SceneManager.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/TextLabel.h"
#include "engine/widgets/UiLayout.h"
#include "game/GameManager.h"
#include "input/InputManager.h"
#include "prefabs/GameScene.h"
#include "prefabs/MainMenuScenePrefab.h"
#include "tests/support/GameFixture.h"
#include "ui/Event_HandCard.h"
#include "ui/Panel_Settings.h"
#include "ui/Panel_Tips.h"
#include "ui/Panel_TowerInfo.h"
#include "ui/Texts.h"
#include "ui/Tower_HandCard.h"
#include "world/Island.h"
#include "world/IslandManager.h"

namespace skerry {
namespace {

// Follows a setting from its setter to where it takes effect. The first tests use a bare runtime
// to check clamping, events and mute; the fixture then runs a match and changes the settings
// through the panel's own controls or directly, looking at labels, canvases and the audio system.
// Settings belong to the runtime, so they live through scene changes, while the audio system is
// one instance shared by the tests, whose volumes have to be put back after use.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

TEST(SettingsAlone, StartAtTheGamesOwnAndClampWhatTheyAreGiven) {
    engine::Runtime runtime;
    Settings& settings = Settings::Of(runtime);
    EXPECT_EQ(&settings, &Settings::Of(runtime)) << "one per runtime";
    EXPECT_EQ(settings.values(), GameSettings{});
    EXPECT_FLOAT_EQ(settings.values().music, 1.0f);
    EXPECT_FLOAT_EQ(settings.values().effects, 1.0f);
    EXPECT_FALSE(settings.values().muted);
    EXPECT_EQ(settings.language(), Language::English);
    EXPECT_FLOAT_EQ(settings.values().uiScale, 1.0f);

    int changes = 0;
    int languages = 0;
    int sizes = 0;
    // The three counters tell the events apart: one for any change, one for the language and one
    // for the interface size.
    settings.OnChanged.AddListener([&] { ++changes; });
    settings.OnLanguageChanged.AddListener([&] { ++languages; });
    settings.OnUiScaleChanged.AddListener([&] { ++sizes; });

    settings.SetUiScale(3.0f);
    EXPECT_FLOAT_EQ(settings.values().uiScale, 1.5f);
    settings.SetUiScale(0.1f);
    EXPECT_FLOAT_EQ(settings.values().uiScale, 0.8f);
    settings.SetUiScale(kNaN);
    EXPECT_FLOAT_EQ(settings.values().uiScale, 0.8f) << "not a number changes nothing";
    // Infinity is ignored like NaN rather than clamped: the scale stays at 0.8 and does not jump
    // to the upper end, 1.5.
    settings.SetUiScale(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(settings.values().uiScale, 0.8f);
    settings.SetUiScale(1.2f);
    EXPECT_FLOAT_EQ(settings.values().uiScale, 1.2f);
    // Five calls came before this one's count is read, and three changed the value: to 1.5, to 0.8
    // and to 1.2. NaN and infinity raise no event.
    EXPECT_EQ(sizes, 3);

    // Volumes run from 0 to 1, so 1.7 ends at 1 and -0.5 at 0.
    settings.SetMusic(1.7f);
    EXPECT_FLOAT_EQ(settings.values().music, 1.0f);
    settings.SetMusic(-0.5f);
    EXPECT_FLOAT_EQ(settings.values().music, 0.0f);
    settings.SetEffects(kNaN);
    EXPECT_FLOAT_EQ(settings.values().effects, 1.0f);
    settings.SetEffects(0.3f);
    EXPECT_FLOAT_EQ(settings.values().effects, 0.3f);

    settings.SetLanguage(Language::Chinese);
    settings.SetLanguage(Language::Chinese);
    EXPECT_EQ(languages, 1) << "told only when it changes";
    // The language is Chinese at this point, so ending at English shows that the unknown value was
    // replaced, not just ignored.
    settings.SetLanguage(static_cast<Language>(7));
    EXPECT_EQ(settings.language(), Language::English) << "an unknown language is English";

    // All at once, as a later change will read them back from a file.
    GameSettings read{.music = 0.5f,
                      .effects = 2.0f,
                      .muted = true,
                      .language = Language::Chinese,
                      .uiScale = 0.0f};
    // Apply holds a whole set to the same limits as the single setters: effects 2.0 becomes 1.0
    // and a scale of 0 becomes 0.8, while the values in range pass unchanged.
    settings.Apply(read);
    EXPECT_EQ(settings.values(), (GameSettings{.music = 0.5f,
                                               .effects = 1.0f,
                                               .muted = true,
                                               .language = Language::Chinese,
                                               .uiScale = 0.8f}));
    EXPECT_GT(changes, 0);
    // The audio system outlives this runtime, so its volumes go back to full for the tests that
    // follow.
    engine::AudioSystem::Instance().SetMusicVolume(1.0f);
    engine::AudioSystem::Instance().SetEffectsVolume(1.0f);
}

TEST(SettingsAlone, MuteKeepsTheVolumesAndSilencesWhatIsApplied) {
    engine::Runtime runtime;
    Settings& settings = Settings::Of(runtime);
    settings.SetMusic(0.4f);
    settings.SetEffects(0.7f);
    settings.SetMuted(true);
    EXPECT_FLOAT_EQ(settings.values().music, 0.4f);
    EXPECT_FLOAT_EQ(settings.values().effects, 0.7f);
    // The values keep what the player chose, and the applied volumes are what goes to the audio
    // system: 0 while muted, the chosen value otherwise. Unmuting therefore needs no separately
    // saved copy.
    EXPECT_FLOAT_EQ(settings.appliedMusic(), 0.0f);
    EXPECT_FLOAT_EQ(settings.appliedEffects(), 0.0f);
    EXPECT_FLOAT_EQ(engine::AudioSystem::Instance().musicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(engine::AudioSystem::Instance().effectsVolume(), 0.0f);
    settings.SetMuted(false);
    EXPECT_FLOAT_EQ(engine::AudioSystem::Instance().musicVolume(), 0.4f);
    EXPECT_FLOAT_EQ(engine::AudioSystem::Instance().effectsVolume(), 0.7f);
    engine::AudioSystem::Instance().SetMusicVolume(1.0f);
    engine::AudioSystem::Instance().SetEffectsVolume(1.0f);
}

class SettingsTest : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // The menu scene has to be known to the runtime before a test leaves the match for it.
        RegisterMainMenuScene(runtime());
        Frames(150);  // the home island rises
    }
    void TearDown() override {
        // Restores the shared audio system even when a test stops early at a failed assertion.
        engine::AudioSystem::Instance().SetMusicVolume(1.0f);
        engine::AudioSystem::Instance().SetEffectsVolume(1.0f);
    }

    Settings& settings() { return Settings::Of(runtime()); }
    Panel_Settings& Panel() { return *hud().Panel_Settings; }
    void OpenSettings() {
        hud().Btn_Setting->onClick.Invoke();
        Frames(1);
        ASSERT_TRUE(Panel().gameObject().activeInHierarchy());
    }
    // A tap on a control, as the event system gives it.
    static void Click(engine::Selectable* control) {
        ASSERT_NE(control, nullptr);
        // Click reports a disabled control by name before pressing it. The size test relies on
        // this: a button that switched off before its limit would fail here.
        ASSERT_TRUE(control->IsInteractable()) << control->gameObject().name();
        control->Click();
    }
    std::string DrawLabel() {
        return hud().Btn_DrawCard->GetComponentInChildren<engine::TextLabel>(true)->text();
    }
    std::string StartLabel() {
        return hud().Btn_StartWave->GetComponentInChildren<engine::TextLabel>(true)->text();
    }
    // A tower card in the hand (the first draw of seed 1 offers towers).
    Tower_HandCard& TowerCardInHand() {
        // Enough coins to pay for the draw. Draw opens the offer, Take picks its first card, and
        // the frame after them lets the hand show the widget. Another seed or a changed draw order
        // may put a different kind of card first.
        Do(command::SetCoin{500});
        EXPECT_TRUE(Do(command::Draw{}).accepted());
        EXPECT_TRUE(Do(command::Take{0}).accepted());
        Frames(1);
        auto* card = dynamic_cast<Tower_HandCard*>(&CardWidget(0));
        EXPECT_NE(card, nullptr) << "seed 1's first draw offers a tower first";
        return *card;
    }
    // An event card's widget made from its template, as the hand makes one.
    Event_HandCard& EventCard(int id, float value) {
        // The widget is made straight from the template under the hand's object, without a
        // command, so a test can choose any event and value without drawing for it.
        engine::GameObject& object =
            runtime().Instantiate(*hub().Prefabs->Event_HandCard, &handView().gameObject());
        auto& card = *object.GetComponent<Event_HandCard>();
        const GameConfigDataEntity_Event* row = nullptr;
        // The loop variable must stay a reference: row keeps its address after the loop, and the
        // address of a copy would dangle.
        for (const GameConfigDataEntity_Event& each :
             hub().GameConfigDataManager->GetEventConfigDataList()) {
            row = each.ID == id ? &each : row;
        }
        EXPECT_NE(row, nullptr) << "event " << id;
        card.init(row, value);
        return card;
    }
    std::vector<std::string> TipTexts() {
        std::vector<std::string> texts;
        // Texts come in the order of the panel's children, and the caller takes the last as the
        // newest tip. A child without a label is passed over.
        for (const engine::GameObject* tip : hud().Panel_Tips->gameObject().children()) {
            if (const auto* text = tip->GetComponentInChildren<engine::TextLabel>(true)) {
                texts.push_back(text->text());
            }
        }
        return texts;
    }
    engine::Canvas& HudCanvas() { return *hud().GetComponent<engine::Canvas>(); }
};

TEST_F(SettingsTest, SwitchingToChineseRelabelsTheScreenAtOnceAndEnglishBringsItBack) {
    // Both cards exist before the language changes, so the checks below cover widgets already on
    // the screen and not just newly made ones.
    Tower_HandCard& card = TowerCardInHand();
    const GameConfigDataEntity_Tower& row = *card.ConfigData();
    Event_HandCard& event = EventCard(1, 3.0f);
    EXPECT_EQ(DrawLabel(), "Draw");
    EXPECT_EQ(StartLabel(), "Wave  1\nStart!!!");
    EXPECT_EQ(card.Text_Name->text(), row.NameEN);
    EXPECT_EQ(event.Text_Intro->text(), "Arrow Towers deal +3 damage per arrow.");
    EXPECT_EQ(card.Text_Btn_Use->text(), "Build");
    OpenSettings();
    EXPECT_EQ(Panel().gameObject().GetComponentInChildren<engine::TextLabel>()->text(), "Settings");

    Click(Panel().Toggle_Chinese.get());
    EXPECT_EQ(settings().language(), Language::Chinese);
    // No frame runs between the click and these checks: the labels must already be rewritten when
    // the click returns.
    EXPECT_EQ(DrawLabel(), "抽牌");
    EXPECT_EQ(StartLabel(), "第 1 波\n来呀!!!");
    // The name is compared twice: with the table's text passed through InShippedFont, and then
    // with the literal characters, so that a mistake shared by the table and the screen would
    // still show.
    EXPECT_EQ(card.Text_Name->text(), InShippedFont(row.NameCN)) << "from NameCN";
    EXPECT_EQ(card.Text_Name->text(), "箭塔");
    EXPECT_EQ(card.Text_Btn_Use->text(), "建造");
    EXPECT_EQ(event.Text_Name->text(), InShippedFont("锋利箭头"));
    EXPECT_EQ(event.Text_Intro->text(), InShippedFont("箭塔每支箭的伤害 +3。")) << "from IntroCN";
    EXPECT_EQ(Panel().gameObject().GetComponentInChildren<engine::TextLabel>()->text(), "配置");
    EXPECT_FALSE(Panel().Toggle_English->isOn());

    // A tip after the switch speaks Chinese; a card drawn after it too.
    Do(command::SetCoin{0});
    // With no coins the draw is refused, and the tip explaining it is what this step is after.
    Do(command::Draw{});
    ASSERT_FALSE(TipTexts().empty());
    EXPECT_EQ(TipTexts().back(), "金子不足。");
    EXPECT_EQ(EventCard(35, 50.0f).Text_Intro->text(), "立即獲得 50 金幣。");

    Click(Panel().Toggle_English.get());
    // The same widgets go back to the same English strings, so switching must rebuild a label from
    // its source and not from the text it shows.
    EXPECT_EQ(DrawLabel(), "Draw");
    EXPECT_EQ(StartLabel(), "Wave  1\nStart!!!");
    EXPECT_EQ(card.Text_Name->text(), row.NameEN);
    EXPECT_EQ(event.Text_Intro->text(), "Arrow Towers deal +3 damage per arrow.");
    EXPECT_EQ(Panel().gameObject().GetComponentInChildren<engine::TextLabel>()->text(), "Settings");
}

TEST_F(SettingsTest, NothingChangesLanguageUnlessThePlayerDoes) {
    OpenSettings();
    // Opening the panel sets its toggles to match the settings. A second's worth of frames shows
    // that doing so does not count as a player's choice.
    Frames(60);
    EXPECT_EQ(settings().language(), Language::English);
    EXPECT_TRUE(Panel().Toggle_English->isOn());
    EXPECT_FALSE(Panel().Toggle_Chinese->isOn());
    Click(Panel().Toggle_English.get());  // the one on already: it stays on
    EXPECT_TRUE(Panel().Toggle_English->isOn());
    EXPECT_EQ(settings().language(), Language::English);
}

TEST_F(SettingsTest, TheSelectedTowersPanelFollowsTheLanguage) {
    // Cell (6, 2) of the home island holds a tower from the start of the match, so tapping it
    // opens the tower's panel without building anything.
    input().TapNode(hub().IslandManager->GetIslandByRowAndColIndex(0, 0)->GetNodeByRowAndCol(6, 2));
    Frames(1);
    auto& info = *input().Panel_TowerInfo->GetComponent<Panel_TowerInfo>();
    ASSERT_TRUE(info.gameObject().activeInHierarchy());
    EXPECT_EQ(info.Text_Name->text(), "Arrow Tower");
    settings().SetLanguage(Language::Chinese);
    EXPECT_EQ(info.Text_Name->text(), "箭塔");
    // The caption is fixed wording rather than the tower's data, so it is checked apart from the
    // name.
    const auto* caption = info.gameObject().FindChild("ATK_Caption");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->GetComponent<engine::TextLabel>()->text(), "威力");
}

TEST_F(SettingsTest, MainMenuAsksFirstAndOnlyLeavingGoesThere) {
    OpenSettings();
    ASSERT_FALSE(Panel().Panel_Confirm->activeSelf());
    Panel().Btn_MainMenu->onClick.Invoke();
    ASSERT_TRUE(Panel().Panel_Confirm->activeInHierarchy());
    const auto* question = Panel().Panel_Confirm->FindChild("Box/Text_Question");
    ASSERT_NE(question, nullptr);
    EXPECT_EQ(question->GetComponent<engine::TextLabel>()->text(),
              "Leave this match?\nIt will be lost.");
    // A scene change may take a few frames to show, so the scene is checked after five frames
    // rather than right after the click.
    Frames(5);
    EXPECT_EQ(runtime().activeScene()->name(), kGameSceneName) << "asking leaves nothing";

    Panel().Btn_Stay->onClick.Invoke();
    EXPECT_FALSE(Panel().Panel_Confirm->activeSelf());
    EXPECT_TRUE(Panel().gameObject().activeSelf()) << "back to the settings";
    Frames(5);
    EXPECT_EQ(runtime().activeScene()->name(), kGameSceneName);
    // The scene's name alone would also fit a match that had been loaded afresh; the same
    // GameManager address shows that this one went on.
    EXPECT_EQ(GameManager::instance(runtime()), &hub()) << "the same match";

    // Closed and opened again, the question is not left open.
    Panel().Btn_MainMenu->onClick.Invoke();
    // Closes the panel while the question is still showing. The next opening must start without
    // it, or the player would meet a question not asked this time.
    Panel().Btn_Close->onClick.Invoke();
    OpenSettings();
    EXPECT_FALSE(Panel().Panel_Confirm->activeSelf());

    Panel().Btn_MainMenu->onClick.Invoke();
    Panel().Btn_Leave->onClick.Invoke();
    Frames(2);
    EXPECT_EQ(runtime().activeScene()->name(), kMainMenuSceneName);
    // The instance is looked up through the runtime and must be null once the match's scene is
    // gone, not point at a destroyed manager.
    EXPECT_EQ(GameManager::instance(runtime()), nullptr) << "the match is gone";
}

TEST_F(SettingsTest, TheSettingsOutliveTheMatchIntoTheMenuAndTheNextMatch) {
    OpenSettings();
    Click(Panel().Toggle_Chinese.get());
    // The slider counts in percent and the setting in fractions, so 40 is stored as 0.4.
    Panel().Slider_Music->SetValue(40.0f);
    Click(Panel().Btn_SizeUp.get());
    Click(Panel().Btn_SizeUp.get());
    Click(Panel().Toggle_Mute.get());
    // A copy, not a reference: the later comparisons need the values as they were chosen, whatever
    // happens to the live settings in between.
    const GameSettings chosen = settings().values();
    EXPECT_FLOAT_EQ(chosen.music, 0.4f);
    EXPECT_FLOAT_EQ(chosen.uiScale, 1.2f);
    EXPECT_TRUE(chosen.muted);

    Panel().Btn_MainMenu->onClick.Invoke();
    Panel().Btn_Leave->onClick.Invoke();
    Frames(2);
    ASSERT_EQ(runtime().activeScene()->name(), kMainMenuSceneName);
    EXPECT_EQ(settings().values(), chosen);
    engine::Scene& menu = *runtime().activeScene();
    EXPECT_EQ(
        menu.Find("Canvas_MainMenu/Btn_GameStart/Text")->GetComponent<engine::TextLabel>()->text(),
        "出航");
    EXPECT_FLOAT_EQ(menu.Find("Canvas_MainMenu")->GetComponent<engine::Canvas>()->scale, 1.2f);

    // The new match builds its widgets from nothing, so the Chinese label and the 1.2 scale below
    // must come from the runtime's settings.
    ASSERT_NE(runtime().Get<engine::SceneManager>().LoadSceneNow(kGameSceneName), nullptr);
    Frames(2);
    EXPECT_EQ(settings().values(), chosen);
    EXPECT_EQ(DrawLabel(), "抽牌");
    EXPECT_FLOAT_EQ(HudCanvas().scale, 1.2f);
    OpenSettings();
    // The reopened panel has to be filled in from the settings: 0.4 puts the slider back at 40,
    // and 1.2 reads as 120%.
    EXPECT_FLOAT_EQ(Panel().Slider_Music->value(), 40.0f);
    EXPECT_EQ(Panel().Text_Music->text(), "40%");
    EXPECT_TRUE(Panel().Toggle_Mute->isOn());
    EXPECT_TRUE(Panel().Toggle_Chinese->isOn());
    EXPECT_EQ(Panel().Text_Size->text(), "120%");
}

TEST_F(SettingsTest, TheInterfaceSizeScalesTheHudsCanvasInStepsFrom80To150Percent) {
    const glm::vec2 screen(1920.0f, 1080.0f);
    // Scale factors and rects are worked out when the canvases are updated, so layout has to run
    // after a size change and before they are read. At 1920 x 1080 the factor is exactly the
    // player's scale.
    const auto layout = [&] {
        engine::UiLayout::UpdateCanvases(runtime(), screen, {0.0f, 0.0f, screen.x, screen.y},
                                         nullptr);
    };
    layout();
    EXPECT_FLOAT_EQ(HudCanvas().scaleFactor(), 1.0f);
    OpenSettings();
    EXPECT_EQ(Panel().Text_Size->text(), "100%");
    // Each step is 0.1, so five clicks lead from 1.0 to 1.5, where the button switches itself off.
    for (int step = 1; step <= 5; ++step) {
        Click(Panel().Btn_SizeUp.get());
    }
    EXPECT_FLOAT_EQ(settings().values().uiScale, 1.5f);
    EXPECT_EQ(Panel().Text_Size->text(), "150%");
    EXPECT_FALSE(Panel().Btn_SizeUp->interactable) << "no larger than 150 %";
    layout();
    EXPECT_FLOAT_EQ(HudCanvas().scaleFactor(), 1.5f);
    // A larger interface leaves fewer canvas units on the same screen: 1920 / 1.5 = 1280 wide and
    // 1080 / 1.5 = 720 high.
    EXPECT_FLOAT_EQ(HudCanvas().rect().width, 1280.0f);
    EXPECT_FLOAT_EQ(HudCanvas().rect().height, 720.0f);

    // Seven steps of 0.1 lead from 1.5 down to 0.8. The height is then 1080 / 0.8 = 1350 units.
    for (int step = 1; step <= 7; ++step) {
        Click(Panel().Btn_SizeDown.get());
    }
    EXPECT_FLOAT_EQ(settings().values().uiScale, 0.8f);
    EXPECT_FALSE(Panel().Btn_SizeDown->interactable) << "no smaller than 80 %";
    EXPECT_TRUE(Panel().Btn_SizeUp->interactable);
    layout();
    EXPECT_FLOAT_EQ(HudCanvas().scaleFactor(), 0.8f);
    EXPECT_FLOAT_EQ(HudCanvas().rect().height, 1350.0f);

    // Bad values are clamped on the way in.
    settings().SetUiScale(9.0f);
    layout();
    EXPECT_FLOAT_EQ(HudCanvas().scale, 1.5f);
    settings().SetUiScale(-2.0f);
    layout();
    EXPECT_FLOAT_EQ(HudCanvas().scale, 0.8f);
    // The scale is 0.8 from the clamped -2 before it, and NaN must leave it there.
    settings().SetUiScale(kNaN);
    EXPECT_FLOAT_EQ(HudCanvas().scale, 0.8f);

    // A 4:3 screen at 150 % would leave a canvas 960 units wide: held back to 1280.
    settings().SetUiScale(1.5f);
    const glm::vec2 tablet(2048.0f, 1536.0f);
    engine::UiLayout::UpdateCanvases(runtime(), tablet, {0.0f, 0.0f, tablet.x, tablet.y}, nullptr);
    EXPECT_NEAR(HudCanvas().rect().width, 1280.0f, 1e-2f);
    // The height gives a base factor of 1536 / 1080, about 1.422. Dividing 2048 by 1.422 times
    // 1280 gives 1.125, the scale really applied in place of the 1.5 asked for. The canvas's own
    // scale setting and the applied one can therefore differ.
    EXPECT_NEAR(HudCanvas().appliedScale(), 2048.0f / (1536.0f / 1080.0f * 1280.0f), 1e-5f);
    // And the rotate hint over a portrait phone is the player's size at no time.
    for (engine::Canvas* canvas : runtime().All<engine::Canvas>()) {
        // The player's scale is still 1.5 here, so a hint canvas that followed it would not read
        // 1.
        if (canvas->gameObject().name() == "Canvas_RotateHint") {
            EXPECT_FLOAT_EQ(canvas->scale, 1.0f);
        }
    }
}

TEST_F(SettingsTest, TheSlidersAndTheMuteSetTheSettings) {
    OpenSettings();
    EXPECT_FLOAT_EQ(Panel().Slider_Music->value(), 100.0f);
    EXPECT_EQ(Panel().Text_Effects->text(), "100%");
    // Setting the slider goes the whole way in one call: 35 becomes 0.35 in the settings, "35%" in
    // the label and 0.35 in the audio system.
    Panel().Slider_Music->SetValue(35.0f);
    Panel().Slider_Effects->SetValue(60.0f);
    EXPECT_FLOAT_EQ(settings().values().music, 0.35f);
    EXPECT_FLOAT_EQ(settings().values().effects, 0.6f);
    EXPECT_EQ(Panel().Text_Music->text(), "35%");
    EXPECT_EQ(Panel().Text_Effects->text(), "60%");
    EXPECT_FLOAT_EQ(engine::AudioSystem::Instance().musicVolume(), 0.35f);
    EXPECT_FLOAT_EQ(engine::AudioSystem::Instance().effectsVolume(), 0.6f);

    Click(Panel().Toggle_Mute.get());
    EXPECT_TRUE(settings().values().muted);
    EXPECT_FLOAT_EQ(engine::AudioSystem::Instance().musicVolume(), 0.0f);
    EXPECT_FLOAT_EQ(engine::AudioSystem::Instance().effectsVolume(), 0.0f);
    EXPECT_FLOAT_EQ(Panel().Slider_Music->value(), 35.0f) << "the sliders keep their places";
    // The second click unmutes, and the volumes return to 0.35 and 0.6 without the sliders being
    // touched.
    Click(Panel().Toggle_Mute.get());
    EXPECT_FLOAT_EQ(engine::AudioSystem::Instance().musicVolume(), 0.35f);
    EXPECT_FLOAT_EQ(engine::AudioSystem::Instance().effectsVolume(), 0.6f);
}

}  // namespace
}  // namespace skerry
