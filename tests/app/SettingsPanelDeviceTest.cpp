// The settings panel in the real game, offscreen, through the window's event queue: the music
// slider dragged, the language switched to Chinese and back, the interface made larger, and the
// main menu's question answered both ways.
//
// With SKERRY_STORY_DIR set, it plays at 1920 x 1080 and at a phone's 2532 x 1170 (844 x 390
// points at three pixels each) and saves the panel open in English and in Chinese there
// (docs/settings-*.png, which scripts/story writes). With SKERRY_SETTINGS_CHECK_DIR set too, it
// saves there the pictures to look over by eye: the HUD, an offer and the panel at 80 and 150 %.

#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/PlayerView.h"
#include "cards/Card.h"
#include "config/GameConfigDataManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/platform/ImageFile.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/TextLabel.h"
#include "game/Commands.h"
#include "game/GameManager.h"
#include "input/InputManager.h"
#include "prefabs/GameScene.h"
#include "prefabs/MainMenuScenePrefab.h"
#include "tests/support/GameFixture.h"
#include "tests/support/SdlPointer.h"
#include "ui/Event_HandCard.h"
#include "ui/HandCardBase.h"
#include "ui/Panel_ChooseOne.h"
#include "ui/Panel_Settings.h"
#include "ui/Settings.h"
#include "ui/Texts.h"
#include "ui/Tower_HandCard.h"
#include "world/Island.h"
#include "world/IslandManager.h"

namespace skerry {
namespace {

constexpr double kFrame = 1.0 / 60.0;

struct Screen {
    const char* name;
    int width;
    int height;
};

void PrintTo(const Screen& screen, std::ostream* os) {
    *os << screen.name;
}

class SettingsPanelDeviceTest : public ::testing::TestWithParam<Screen> {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        const char* story = std::getenv("SKERRY_STORY_DIR");
        if (story != nullptr && *story != '\0') {
            storyDir_ = story;
            std::filesystem::create_directories(storyDir_);
            const char* check = std::getenv("SKERRY_SETTINGS_CHECK_DIR");
            if (check != nullptr && *check != '\0') {
                checkDir_ = check;
                std::filesystem::create_directories(checkDir_);
            }
        }
        SessionSettings settings;
        // Small unless the pictures are wanted: the panel is laid out the same in canvas units.
        const int divisor = storyDir_.empty() ? 3 : 1;
        settings.width = GetParam().width / divisor;
        settings.height = GetParam().height / divisor;
        settings.hidden = true;
        settings.vsync = false;
        settings.seed = 1;
        settings.scene = kGameSceneName;
        std::string error;
        session_ = GameSession::Open(testing::ShippedConfig(), settings, error);
        ASSERT_NE(session_, nullptr) << error;
        runtime().log().SetEchoToStderr(false);
        Run(120);  // the home island rises
    }
    void TearDown() override {
        session_.reset();
        // The volumes are the process's: the next test starts from full ones.
        engine::AudioSystem::Instance().SetMusicVolume(1.0f);
        engine::AudioSystem::Instance().SetEffectsVolume(1.0f);
    }

    engine::Runtime& runtime() { return session_->runtime(); }
    Hud& hud() { return *HudOf(runtime()); }
    Panel_Settings& panel() { return *hud().Panel_Settings; }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            session_->Step(kFrame);
        }
    }
    void Press(glm::vec2 at) {
        testing::PushMouseButton(SDL_MOUSEBUTTONDOWN, at);
        Run(1);
    }
    void MoveTo(glm::vec2 at) {
        SDL_Event event{};
        event.type = SDL_MOUSEMOTION;
        event.motion.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
        event.motion.state = SDL_BUTTON_LMASK;
        event.motion.x = static_cast<int>(at.x);
        event.motion.y = static_cast<int>(at.y);
        ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        Run(1);
    }
    void Release(glm::vec2 at) {
        testing::PushMouseButton(SDL_MOUSEBUTTONUP, at);
        Run(2);
    }
    void Tap(const engine::Component* widget, const std::string& what) {
        ASSERT_NE(widget, nullptr) << what;
        ASSERT_TRUE(widget->gameObject().activeInHierarchy()) << what << " is shown";
        const glm::vec2 at = CentreOf(*widget);
        Press(at);
        Release(at);
    }
    std::string DrawLabel() {
        return hud().Btn_DrawCard->GetComponentInChildren<engine::TextLabel>(true)->text();
    }
    void Shot(const std::string& language) { Save(storyDir_, language); }
    void Check(const std::string& what) { Save(checkDir_, what); }
    void Save(const std::filesystem::path& dir, const std::string& language) {
        if (dir.empty()) {
            return;
        }
        session_->Step(kFrame);  // drawn, not yet shown: read it back before the next frame
        std::vector<std::uint8_t> pixels;
        std::string error;
        ASSERT_TRUE(session_->window().ReadPixels(pixels));
        const std::string name = std::string("settings-") + GetParam().name + "-" + language;
        ASSERT_TRUE(engine::SavePng((dir / (name + ".png")).string(), session_->window().width(),
                                    session_->window().height(), pixels, error))
            << error;
    }

    std::unique_ptr<GameSession> session_;
    std::filesystem::path storyDir_;
    std::filesystem::path checkDir_;
};

TEST_P(SettingsPanelDeviceTest,
       ThePlayerSetsTheVolumeTheLanguageAndTheSizeAndLeavesAfterTheQuestion) {
    GameManager& hub = *GameManager::instance(runtime());
    // Cards in the hand behind the panel, as in a match under way.
    hub.Apply(command::SetCoin{200});
    for (int i = 0; i < 2; ++i) {
        ASSERT_TRUE(hub.Apply(command::Draw{}).accepted());
        ASSERT_TRUE(hub.Apply(command::Take{0}).accepted());
    }
    Run(30);

    Tap(hud().Btn_Setting.get(), "the settings button");
    ASSERT_TRUE(panel().gameObject().activeSelf());

    // The music slider, dragged from its end to a quarter of the way.
    engine::Slider& music = *panel().Slider_Music;
    const engine::Rect track = music.handleRect->gameObject()
                                   .parent()
                                   ->GetComponent<engine::RectTransform>()
                                   ->screenRect();
    const float y = track.center().y;
    Press({track.x + track.width, y});
    for (int step = 1; step <= 6; ++step) {
        MoveTo({track.x + track.width * (1.0f - 0.75f * static_cast<float>(step) / 6.0f), y});
    }
    Release({track.x + track.width * 0.25f, y});
    EXPECT_NEAR(music.value(), 25.0f, 2.0f) << "within a pixel of the small window";
    const float volume = Settings::Of(runtime()).values().music;
    EXPECT_FLOAT_EQ(volume, music.value() / 100.0f);
    EXPECT_EQ(panel().Text_Music->text(), PercentText(volume));
    EXPECT_FLOAT_EQ(engine::AudioSystem::Instance().musicVolume(), volume);
    if (engine::AudioSystem::Instance().IsAvailable()) {
        // The music player's own 0.55 under the master volume, on the mixer's 0 to 128.
        EXPECT_EQ(Mix_VolumeMusic(-1), std::lround(0.55f * volume * MIX_MAX_VOLUME));
    }
    Shot("en");

    // Chinese: the HUD behind the panel, the hand's cards and the panel itself.
    Tap(panel().Toggle_Chinese.get(), "中文");
    EXPECT_EQ(Settings::Of(runtime()).language(), Language::Chinese);
    EXPECT_EQ(DrawLabel(), "抽牌");
    auto* card = dynamic_cast<Tower_HandCard*>(HandCardWidget(runtime(), 0));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Text_Name->text(), TowerName(*card->ConfigData(), Language::Chinese));
    Shot("zh");

    // For the eye: the HUD at the smallest and the largest size with the first tower's panel
    // open, the panel itself, and an offer.
    if (!checkDir_.empty()) {
        Tap(panel().Btn_Close.get(), "返回");
        InputOf(runtime())->TapNode(
            hub.IslandManager->GetIslandByRowAndColIndex(0, 0)->GetNodeByRowAndCol(6, 2));
        for (const float size : {0.8f, 1.5f}) {
            const std::string percent = std::to_string(static_cast<int>(size * 100.0f));
            Settings::Of(runtime()).SetUiScale(size);
            for (const Language language : {Language::English, Language::Chinese}) {
                const std::string name = language == Language::Chinese ? "zh" : "en";
                Settings::Of(runtime()).SetLanguage(language);
                Run(2);
                Check(name + "-hud-" + percent);
                hud().Btn_Setting->onClick.Invoke();
                Run(2);
                Check(name + "-" + percent);
                panel().onClickBtn_MainMenu();
                Run(2);
                Check(name + "-question-" + percent);
                panel().onClickBtn_Close();
            }
        }
        Settings::Of(runtime()).SetUiScale(1.0f);
        hub.SelectCell(std::nullopt);
        InputOf(runtime())->showHandCardScrollView();
        // The longest texts of the cards: an offer of a beam tower and two events, and event
        // cards in the hand, made as the hand and the offer make them.
        const auto& events = hub.GameConfigDataManager->GetEventConfigDataList();
        const std::vector<Card> offer = {
            Card::OfTower(2, hub.GameConfigDataManager->GetTowerConfigData(2)),
            Card::OfEvent(&events.at(1), 7.0f), Card::OfEvent(&events.at(42), 5.0f)};
        hud().Panel_ChooseOne->gameObject().SetActive(true);
        hud().Panel_ChooseOne->Show(offer, *hub.Prefabs, [](int) {});
        Run(10);
        Check("zh-offer");
        Settings::Of(runtime()).SetLanguage(Language::English);
        Run(2);
        Check("en-offer");
        Settings::Of(runtime()).SetLanguage(Language::Chinese);
        hud().Panel_ChooseOne->gameObject().SetActive(false);
        engine::GameObject& hand =
            *hud().gameObject().FindChild("Panel_Handcard/Viewport/HandCard_Content");
        for (const int event : {8, 42, 30}) {
            engine::GameObject& card = runtime().Instantiate(*hub.Prefabs->Event_HandCard, &hand);
            card.GetComponent<Event_HandCard>()->init(&events.at(event), 3.0f);
            card.SetAsFirstSibling();
        }
        Run(10);
        Check("zh-hand");
        Settings::Of(runtime()).SetLanguage(Language::English);
        Run(2);
        Check("en-hand");
        Settings::Of(runtime()).SetLanguage(Language::Chinese);
        Tap(hud().Btn_Setting.get(), "the settings button");
    }

    // A larger interface: the HUD's canvas grows at once.
    const auto buttonHeight = [this] {
        return hud().Btn_Setting->GetComponent<engine::RectTransform>()->screenRect().height;
    };
    const float before = buttonHeight();
    Tap(panel().Btn_SizeUp.get(), "the larger size");
    EXPECT_FLOAT_EQ(Settings::Of(runtime()).values().uiScale, 1.1f);
    Run(1);
    EXPECT_NEAR(buttonHeight(), before * 1.1f, 0.5f);
    Tap(panel().Btn_SizeDown.get(), "the smaller size");
    EXPECT_FLOAT_EQ(Settings::Of(runtime()).values().uiScale, 1.0f);

    // The main menu asks; staying keeps the match.
    Tap(panel().Btn_MainMenu.get(), "主画面");
    ASSERT_TRUE(panel().Panel_Confirm->activeInHierarchy());
    Tap(panel().Btn_Stay.get(), "留下");
    EXPECT_FALSE(panel().Panel_Confirm->activeInHierarchy());
    EXPECT_EQ(runtime().activeScene()->name(), kGameSceneName);

    // Back to English, and out to the menu, which speaks English too.
    Tap(panel().Toggle_English.get(), "English");
    EXPECT_EQ(DrawLabel(), "Draw");
    Tap(panel().Btn_MainMenu.get(), "Main menu");
    Tap(panel().Btn_Leave.get(), "Leave");
    Run(30);
    ASSERT_EQ(runtime().activeScene()->name(), kMainMenuSceneName);
    EXPECT_FLOAT_EQ(engine::AudioSystem::Instance().musicVolume(), volume)
        << "the settings outlive the match";
    EXPECT_FLOAT_EQ(Settings::Of(runtime()).values().music, volume);
}

INSTANTIATE_TEST_SUITE_P(Screens, SettingsPanelDeviceTest,
                         ::testing::Values(Screen{"1920x1080", 1920, 1080},
                                           Screen{"phone", 2532, 1170}),
                         [](const auto& info) {
                             return std::string(info.param.width == 1920 ? "Desktop" : "Phone");
                         });

}  // namespace
}  // namespace skerry
