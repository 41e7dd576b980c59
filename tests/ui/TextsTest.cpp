// The interface's texts in both languages: every text on the screen comes from the table (so
// in Chinese no English is left, in English no Chinese), and the shipped font draws every
// character of the table and of the configuration's Chinese.

#include "ui/Texts.h"

#include <gtest/gtest.h>

#include <cctype>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/GameConfigDataManager.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Scene.h"
#include "engine/scenes/SceneLoader.h"
#include "engine/scenes/SceneManager.h"
#include "engine/widgets/TextLabel.h"
#include "engine/widgets/ui/FontAtlas.h"
#include "game/GameManager.h"
#include "input/InputManager.h"
#include "prefabs/GameScene.h"
#include "prefabs/MainMenuScenePrefab.h"
#include "sim/Simulation.h"
#include "tests/support/GameFixture.h"
#include "ui/Event_HandCard.h"
#include "ui/Hud.h"
#include "ui/MainMenuScene.h"
#include "ui/Panel_Settings.h"
#include "ui/Settings.h"
#include "world/Island.h"
#include "world/IslandManager.h"

namespace skerry {
namespace {

// Runs one match in each language until all its cards, panels and dialogs stand in the scenes,
// then reads every text label there and judges it by the script of its characters. The same walk
// is repeated in the menu and on the loading screen, with labels gathered anew each time. The
// language is set before the match starts, and everything is shown before any label is read. A
// second group loads the font once and asks it for each character of the text table and the
// configuration. The last tests pin character substitution and lookup with literal strings.
bool HasLatinLetter(const std::string& text) {
    for (const char c : text) {
        // isalpha is undefined for negative values, and the bytes of a Chinese character are
        // negative where char is signed, hence the cast.
        if (std::isalpha(static_cast<unsigned char>(c))) {
            return true;
        }
    }
    return false;
}

// Code points are compared, not bytes, so the text is decoded first. The range takes in CJK
// punctuation as well as the characters: "第" (U+7B2C) and "。" (U+3002) both count, while
// full-width forms from U+FF00 up do not.
bool HasCjk(const std::string& text) {
    for (const char32_t c : engine::DecodeUtf8(text)) {
        if (c >= 0x2E80 && c <= 0x9FFF) {
            return true;
        }
    }
    return false;
}

// The pointers are borrowed from objects the scenes own, so a list is good only until the scene
// changes.
std::vector<const engine::TextLabel*> AllLabels(engine::Runtime& runtime) {
    std::vector<const engine::TextLabel*> labels;
    for (const engine::Scene* scene : runtime.scenes()) {
        for (const engine::GameObject* root : scene->rootObjects()) {
            for (const engine::TextLabel* label :
                 root->GetComponentsInChildren<engine::TextLabel>(true)) {
                labels.push_back(label);
            }
        }
    }
    return labels;
}

// Climbs from the object to its root and puts each parent's name in front, so a label "Text" in
// "Panel" under "Canvas_HUD" reads "Canvas_HUD/Panel/Text" in a failure.
std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::GameObject* at = object.parent(); at != nullptr; at = at->parent()) {
        path = at->name() + "/" + path;
    }
    return path;
}

// A match in one language with everything it can show on screen at once: cards of both kinds
// in the hand, an offer open, a tower's panel, every dialog and the question before leaving.
class EveryTextTest : public ::testing::TestWithParam<Language> {
protected:
    void SetUp() override {
        sim = std::make_unique<Simulation>(testing::ShippedConfig(), 1);
        sim->runtime().log().SetEchoToStderr(false);
        // Chosen before the match is built, as in a second match.
        Settings::Of(runtime()).SetLanguage(GetParam());
        // The test leaves the match for the menu later on, and that scene has to be registered for
        // it.
        RegisterMainMenuScene(runtime());
        sim->Start();
        sim->Run(2.5);
    }
    // Returns void because the ASSERT macros leave with a bare return. The steps build on each
    // other: coins before draws, the settings panel before the button inside it.
    void ShowEverything() {
        GameManager& hub = sim->hub();
        sim->Do(command::SetCoin{1000});
        // Cards of both kinds in the hand: a drawn tower, and an event card made as the hand
        // makes one.
        ASSERT_TRUE(sim->Do(command::Draw{}).accepted());
        // Taking answers the first offer. The second Draw below is left unanswered, which is what
        // keeps its offer on screen.
        ASSERT_TRUE(sim->Do(command::Take{0}).accepted());
        for (const GameConfigDataEntity_Event& row :
             hub.GameConfigDataManager->GetEventConfigDataList()) {
            // One card for each event row, so the name and intro of every event are read, not just
            // those a draw happens to bring.
            engine::GameObject& card = runtime().Instantiate(*hub.Prefabs->Event_HandCard, nullptr);
            card.GetComponent<Event_HandCard>()->init(&row, 2.0f);
        }
        // An offer, open; a tower selected; every panel shown.
        ASSERT_TRUE(sim->Do(command::Draw{}).accepted());
        InputManager& input = testing::Find<InputManager>(runtime());
        input.TapNode(hub.IslandManager->GetIslandByRowAndColIndex(0, 0)->GetNodeByRowAndCol(6, 2));
        Hud& hud = testing::Find<Hud>(runtime());
        hud.Btn_Setting->onClick.Invoke();
        sim->Run(0.1);
        // This button belongs to the settings panel opened just above. It brings up the question
        // before leaving, whose Btn_Leave the test presses later.
        hud.Panel_Settings->Btn_MainMenu->onClick.Invoke();
        sim->Run(0.1);
        // Switched on by hand, so the match need not be won or lost to have their texts read.
        for (const char* name : {"Panel_Victory", "Panel_GameOver", "Panel_EnemyComing"}) {
            engine::GameObject* panel =
                runtime().activeScene()->Find(std::string("Canvas_HUD/") + name);
            ASSERT_NE(panel, nullptr) << name;
            panel->SetActive(true);
        }
        sim->Run(0.1);
    }
    engine::Runtime& runtime() { return sim->runtime(); }

    std::unique_ptr<Simulation> sim;
};

TEST_P(EveryTextTest, EveryTextOfTheMatchAndTheMenuIsInTheChosenLanguage) {
    // Compared with the whole text of a label: "Skerry" alone is excused, but a longer Chinese
    // text containing it would still fail for its Latin letters.
    ShowEverything();
    // The words that are the same in both: the languages' own names, the game's.
    const std::set<std::string> same = {"English", "中文", "Skerry"};
    // Numbers and empty labels pass in either language, having no letters to object to. EXPECT
    // rather than ASSERT lets one run report every wrong label.
    const auto check = [&](const engine::TextLabel& label) {
        const std::string& text = label.text();
        if (same.contains(text)) {
            return;
        }
        if (GetParam() == Language::Chinese) {
            EXPECT_FALSE(HasLatinLetter(text))
                << PathOf(label.gameObject()) << " still says \"" << text << "\"";
        } else {
            EXPECT_FALSE(HasCjk(text)) << PathOf(label.gameObject()) << " says \"" << text << "\"";
        }
    };
    // Counts labels with text, because a walk that found none, or only empty ones, would otherwise
    // pass.
    std::size_t seen = 0;
    for (const engine::TextLabel* label : AllLabels(runtime())) {
        check(*label);
        seen += label->text().empty() ? 0 : 1;
    }
    EXPECT_GT(seen, 100u) << "the cards, the HUD and every panel";

    // Out to the menu, and into the loading screen of the next match.
    Hud& hud = testing::Find<Hud>(runtime());
    hud.Panel_Settings->Btn_Leave->onClick.Invoke();
    sim->Run(0.1);
    ASSERT_EQ(runtime().activeScene()->name(), kMainMenuSceneName);
    for (const engine::TextLabel* label : AllLabels(runtime())) {
        check(*label);
    }
    engine::GameObject* menu = runtime().activeScene()->Find("MainMenuScene");
    ASSERT_NE(menu, nullptr);
    menu->GetComponent<MainMenuScene>()->OnClickBtnGameStart();
    // Kept short so that the labels are read while the loading screen is up; after a longer run
    // the next match might have replaced it.
    sim->Run(0.1);
    bool loadingShown = false;
    for (const engine::TextLabel* label : AllLabels(runtime())) {
        check(*label);
        // Recognised by the object's name, which is the same in both languages, not by its
        // translated text.
        loadingShown |= label->gameObject().name() == "Loading";
    }
    EXPECT_TRUE(loadingShown);
}

// The last argument names the instances, so a failure ends in "/English" or "/Chinese" instead of
// an index.
INSTANTIATE_TEST_SUITE_P(Languages, EveryTextTest,
                         ::testing::Values(Language::English, Language::Chinese),
                         [](const auto& info) {
                             return std::string(info.param == Language::English ? "English"
                                                                                : "Chinese");
                         });

// The font is loaded once for the whole suite and shared through a static member; the tests only
// query it.
class ShippedFontTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        engine::Log log;
        engine::Resources resources(log);
        const auto file = engine::FindAssetFile(resources, engine::kDefaultFont);
        ASSERT_TRUE(file.has_value());
        font_ = std::make_unique<engine::FontAtlas>();
        std::string error;
        ASSERT_TRUE(font_->LoadFile(*file, error)) << error;
    }
    static void TearDownTestSuite() { font_.reset(); }

    // The characters of `text` that the font cannot draw.
    static std::string Missing(const std::string& text) {
        // Lists the missing characters as decimal code points, each followed by a space: a font
        // without U+51FB gives "20987 ". An empty result means all can be drawn. Line breaks are
        // skipped, as they need no glyph.
        std::string missing;
        for (const char32_t c : engine::DecodeUtf8(text)) {
            if (c != U'\n' && !font_->HasGlyph(c)) {
                missing += std::to_string(static_cast<unsigned>(c)) + " ";
            }
        }
        return missing;
    }

    static std::unique_ptr<engine::FontAtlas> font_;
};

std::unique_ptr<engine::FontAtlas> ShippedFontTest::font_;

TEST_F(ShippedFontTest, DrawsEveryCharacterOfTheInterfacesTexts) {
    std::set<std::string_view> english;
    for (const InterfaceText& text : InterfaceTexts()) {
        // The English text is the key for lookup, so it must be unique; insert reports false for a
        // repeated one.
        EXPECT_TRUE(english.insert(text.english).second) << "twice: " << text.english;
        EXPECT_EQ(Missing(std::string(text.english)), "") << text.english;
        EXPECT_EQ(Missing(std::string(text.chinese)), "") << text.chinese;
        // An empty translation has no missing characters and would pass the check above, so it is
        // refused separately.
        EXPECT_FALSE(text.chinese.empty()) << text.english;
        // As many values to fill in both languages.
        const auto holes = [](std::string_view s) {
            std::size_t count = 0;
            // Steps past both braces after each find. Values are filled in by order, so a
            // translation with fewer holes would lose one: "Wave: {}" has one hole and its Chinese
            // needs one too.
            for (std::size_t at = s.find("{}"); at != std::string_view::npos;
                 at = s.find("{}", at + 2)) {
                ++count;
            }
            return count;
        };
        EXPECT_EQ(holes(text.english), holes(text.chinese)) << text.english;
    }
    // Digits and signs reach the screen through filled-in values, as 14 does in "{}/sec", so
    // checking the table alone would not cover them.
    EXPECT_EQ(Missing("English中文0123456789%+-/…"), "");
}

TEST_F(ShippedFontTest, DrawsTheConfigurationsChineseAsTheGameWritesIt) {
    const GameConfigData& config = *testing::ShippedConfig();
    std::size_t written = 0;
    for (const GameConfigDataEntity_Tower& row : config.Tower) {
        EXPECT_EQ(Missing(TowerName(row, Language::Chinese)), "") << row.NameCN;
        ++written;
    }
    for (const GameConfigDataEntity_Event& row : config.Event) {
        EXPECT_EQ(Missing(EventName(row, Language::Chinese)), "") << row.NameCN;
        EXPECT_EQ(Missing(EventIntro(row, 1.5f, Language::Chinese)), "") << row.IntroCN;
        written += 2;
    }
    for (const GameConfigDataEntity_Enemy& row : config.Enemy) {
        // Enemy names are passed through the substitution directly, where towers and events have
        // functions that take the language.
        EXPECT_EQ(Missing(InShippedFont(row.NameCN)), "") << row.NameCN;
        ++written;
    }
    EXPECT_EQ(written, config.Tower.size() + 2 * config.Event.size() + config.Enemy.size());
}

TEST(InShippedFont, WritesOnlyWhatTheFontLacksAndLeavesTheRestAlone) {
    // Only 每 and 伤 change here, to 毎 and 傷; their neighbours, the digits and the punctuation stay.
    // The replacement is one character for one, so the length in characters is kept.
    EXPECT_EQ(InShippedFont("箭塔每支箭的伤害 +3。"), "箭塔毎支箭的傷害 +3。");
    EXPECT_EQ(InShippedFont("迫击炮塔"), "迫撃炮塔");
    EXPECT_EQ(InShippedFont("漩涡海蛇"), "旋渦海蛇");
    EXPECT_EQ(InShippedFont("Arrow Tower +{}"), "Arrow Tower +{}");
    EXPECT_EQ(InShippedFont("光束塔"), "光束塔");
}

TEST(InterfaceTexts, AreLookedUpByTheirEnglishAndFilledInOrder) {
    EXPECT_EQ(Text("Draw", Language::English), "Draw");
    EXPECT_EQ(Text("Draw", Language::Chinese), "抽牌");
    // The hole may stand elsewhere in the translation: at the end in English, in the middle in
    // Chinese.
    EXPECT_EQ(Text("Wave: {}", Language::Chinese, {"12"}), "第 12 波");
    EXPECT_EQ(Text("Wave: {}", Language::English, {"12"}), "Wave: 12");
    EXPECT_EQ(Text("{}/sec", Language::Chinese, {"14"}), "14/秒");
    EXPECT_EQ(Text("no such text", Language::Chinese), "no such text") << "kept in English";
    EXPECT_EQ(Text("Continuous", Language::Chinese), "不停");
    // A number is not in the table and comes back as it is, so a value that is sometimes a word
    // and sometimes a number can go through the same call.
    EXPECT_EQ(Text("1.5", Language::Chinese), "1.5");
    EXPECT_TRUE(HasInterfaceText("Settings"));
    EXPECT_FALSE(HasInterfaceText("Arrow Tower")) << "the cards' names are the configuration's";
}

}  // namespace
}  // namespace skerry
