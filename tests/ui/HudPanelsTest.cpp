// The HUD panels of a match: the tower information, the tips (as tall as their lines) and the
// settings.

#include "ui/Panel_TowerInfo.h"

#include <gtest/gtest.h>

#include "config/GameConfigDataManager.h"
#include "enemies/EnemyBase.h"
#include "enemies/EnemyManager.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/widgets/TextLabel.h"
#include "engine/widgets/ui/FontAtlas.h"
#include "input/InputManager.h"
#include "tests/support/GameFixture.h"
#include "towers/BuilderTowerManager.h"
#include "towers/TowerBase.h"
#include "ui/Panel_Settings.h"
#include "ui/Panel_Tips.h"
#include "ui/Texts.h"
#include "ui/Tip.h"
#include "world/Island.h"
#include "world/IslandManager.h"
#include "world/Node.h"

namespace skerry {
namespace {

class HudPanelsTest : public testing::GameFixture {
protected:
    void SetUp() override {
        // The base fixture comes first, because the frames need its match. 150 frames are 2.5 s at
        // sixty a second.
        GameFixture::SetUp();
        Frames(150);
    }
    Node& Cell(int r, int c) {
        return *hub().IslandManager->GetIslandByRowAndColIndex(0, 0)->GetNodeByRowAndCol(r, c);
    }
    Panel_TowerInfo& Info() { return *input().Panel_TowerInfo->GetComponent<Panel_TowerInfo>(); }
    TowerBase& Build(int type, int r, int c) {
        // EXPECT and not ASSERT, since ASSERT returns nothing and cannot stand in a function that
        // returns a reference. The cell must be free to build on: the tower is read back from it
        // and dereferenced right after.
        EXPECT_TRUE(hub().BuilderTowerManager->BuildTower(
            *hub().IslandManager->GetIslandByRowAndColIndex(0, 0), r, c,
            hub().GameConfigDataManager->GetTowerConfigData(type)));
        return *Cell(r, c).GetTower();
    }
};

TEST_F(HudPanelsTest, TheTowerPanelShowsTheRowAndTheBonusesRoundedToTwoDecimals) {
    // Seed 1's first tower: type 1 on a cell of height 0, no bonuses.
    input().TapNode(&Cell(6, 2));
    Frames(1);
    ASSERT_TRUE(input().Panel_TowerInfo->activeSelf());
    EXPECT_EQ(Info().Text_Name->text(), "Arrow Tower");
    EXPECT_EQ(Info().Text_ATK->text(), "32");
    EXPECT_EQ(Info().Text_ATK_Add->text(), "");
    EXPECT_EQ(Info().Text_RNG_Add->text(), "");
    EXPECT_EQ(Info().Text_SPD_Add->text(), "");

    TowerBase& arrow = *Cell(6, 2).GetTower();
    // 0.125 is exact in binary, so its hundredths are a true tie between 12 and 13. A value such
    // as 0.135 is not stored exactly and would not test the rule for ties.
    arrow.SetEventDamage(0.125f);
    // The panel is refreshed by hand, so the new bonus is in its texts without waiting for a
    // frame.
    Info().refresh(arrow);
    EXPECT_EQ(Info().Text_ATK_Add->text(), "+0.12") << "12.5 rounds to the even 12";

    // The height is set before the tower is built on the cell; it is what the range bonus checked
    // below comes from.
    Cell(5, 4).data->Height = 2;
    TowerBase& beam = Build(2, 5, 4);
    beam.SetEventDamageSec(1.5f);
    Info().refresh(beam);
    EXPECT_EQ(Info().Text_ATK->text(), "26/sec");
    // Two decimals are the most shown, not a fixed width: 1.5 does not become 1.50.
    EXPECT_EQ(Info().Text_ATK_Add->text(), "+1.5");
    EXPECT_EQ(Info().Text_RNG_Add->text(), "+2") << "the cell's height";
}

TEST_F(HudPanelsTest, TipsStackAndEachGoesOnItsOwn) {
    Panel_Tips& tips = *hud().Panel_Tips;
    // Counts are taken relative to what the panel already holds, so its own children do not
    // matter.
    const std::size_t before = tips.gameObject().childCount();
    tips.AddTip("Not enough coins.", 3.0f);
    Frames(60);
    // The same words again on purpose: a repeated text gets a tip of its own and does not renew
    // the one on screen.
    tips.AddTip("Not enough coins.", 3.0f);
    Frames(1);
    EXPECT_EQ(tips.gameObject().childCount(), before + 2) << "both on screen";
    // The first tip has now had 60 + 1 + 125 = 186 frames, 3.1 s, and is gone; the second has had
    // 126, 2.1 s, and stays.
    Frames(125);  // 3.1 s after the first
    EXPECT_EQ(tips.gameObject().childCount(), before + 1);
    // This brings the second tip to 186 frames as well, just past its three seconds.
    Frames(60);
    EXPECT_EQ(tips.gameObject().childCount(), before);
}

// A tip is as tall as the lines its text wraps to, three at most; the text stays whole (the
// label cuts what the third line cannot hold).
TEST_F(HudPanelsTest, ATipIsAsTallAsItsLines) {
    Panel_Tips& tips = *hud().Panel_Tips;
    const GameConfigDataEntity_Event& keeper =
        hub().GameConfigDataManager->GetEventConfigDataList().at(42);
    const std::string told = keeper.NameEN + ": " + EventIntro(keeper, 2.0f, Language::English);
    struct Case {
        std::string text;
        int lines;
    };
    // The doubled text needs more lines than the three that one copy takes, so it meets the limit;
    // the height stops growing while the label keeps every word.
    const Case cases[] = {
        {"Not enough coins.", 1},
        {told, 3},
        {told + " " + told, Tip::kMostLines},
    };
    for (const Case& c : cases) {
        tips.AddTip(c.text, 3.0f);
        // The newest tip is the last child. No frame runs between the cases, so the tips of
        // earlier ones are still there before it.
        const engine::GameObject& made =
            *tips.gameObject().GetChild(tips.gameObject().childCount() - 1);
        const Tip& tip = *made.GetComponent<Tip>();
        EXPECT_EQ(tip.Text_Tip->text(), c.text);
        // The expected height uses the label's own font size, so both sides come from the same
        // formula and can be compared exactly.
        EXPECT_EQ(made.GetComponent<engine::RectTransform>()->sizeDelta.y,
                  Tip::HeightFor(c.lines, tip.Text_Tip->fontSize))
            << c.text;
    }
}

TEST_F(HudPanelsTest, TheSettingsPanelLetsTheMatchGoOnAndClosesAgain) {
    for (TowerBase* tower : hub().BuilderTowerManager->Towers()) {
        hub().BuilderTowerManager->DestroyTower(tower->Cell());  // so the enemy keeps walking
    }
    hud().Btn_StartWave->onClick.Invoke();
    Frames(300);  // the enemy reaches the door and walks the road
    ASSERT_EQ(hub().GetGameState(), GameState::ENEMY_MOVING);
    // With exactly one enemy, at(0) is the same walker before and after the wait below.
    ASSERT_EQ(hub().EnemyManager->allEnemiesList().size(), 1u);
    hud().Btn_Setting->onClick.Invoke();
    Panel_Settings& settings = *hud().Panel_Settings;
    ASSERT_TRUE(settings.gameObject().activeSelf());
    // Thirty frames at sixty a second are 0.5 s of game time. If opening the settings stopped the
    // clock, the difference would be zero and the walker would stand still.
    const double before = runtime().time().time();
    // A copy of the position, so it keeps the old place while the enemy moves on.
    const glm::vec3 walker = hub().EnemyManager->allEnemiesList().at(0)->transform().position();
    Frames(30);
    EXPECT_NEAR(runtime().time().time() - before, 0.5, 1e-6) << "not paused";
    EXPECT_NE(hub().EnemyManager->allEnemiesList().at(0)->transform().position(), walker);
    settings.onClickBtn_Close();
    EXPECT_FALSE(settings.gameObject().activeSelf());
}

// A tip counts its lines as the shipped font wraps them: every text of the interface and every
// event's tip, in both languages, at the tips' size and width.
TEST(TipLines, CountedAsTheFontWrapsThem) {
    engine::Log log;
    // No match is needed here: the font file and the texts are enough, so this test stands outside
    // the fixture.
    engine::Resources resources(log);
    const auto file = engine::FindAssetFile(resources, engine::kDefaultFont);
    ASSERT_TRUE(file.has_value());
    engine::FontAtlas font;
    std::string error;
    ASSERT_TRUE(font.LoadFile(*file, error)) << error;
    std::vector<std::string> texts;
    for (const InterfaceText& text : InterfaceTexts()) {
        texts.emplace_back(text.english);
        texts.emplace_back(text.chinese);
    }
    for (const GameConfigDataEntity_Event& event : testing::ShippedConfig()->Event) {
        texts.push_back(event.NameEN + ": " + EventIntro(event, 12.5f, Language::English));
        texts.push_back(EventName(event, Language::Chinese) + "：" +
                        EventIntro(event, 12.5f, Language::Chinese));
    }
    constexpr float kSize = 31.0f;
    // The text has the tip's width less the padding on both sides. Counting with the full width
    // would put the breaks in other places.
    constexpr float kInside = Tip::kWidth - 2.0f * Tip::kPadding;
    int wrapped = 0;
    for (const std::string& text : texts) {
        // The box is as wide as a tip's inside but 1000 tall, so that the width alone decides
        // where lines break and the height does not limit them. The last argument turns word wrap
        // on.
        const engine::TextLayout layout =
            font.Layout(text, kSize, engine::Rect{0.0f, 0.0f, kInside, 1000.0f},
                        engine::TextAlignment::MiddleCenter, 1.0f, true);
        EXPECT_EQ(Tip::LinesFor(text, kSize, kInside), static_cast<int>(layout.lines.size()))
            << text;
        wrapped += layout.lines.size() > 1 ? 1 : 0;
    }
    // If nearly every text fitted on one line, the comparison above would hold without testing the
    // wrapping.
    EXPECT_GT(wrapped, 10) << "texts long enough to wrap";
}

}  // namespace
}  // namespace skerry
