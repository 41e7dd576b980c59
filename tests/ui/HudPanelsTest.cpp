// The HUD panels of a match: the tower information, the tips and the settings.

#include "ui/Panel_TowerInfo.h"

#include <gtest/gtest.h>

#include "config/GameConfigDataManager.h"
#include "enemies/EnemyBase.h"
#include "enemies/EnemyManager.h"
#include "engine/core/GameObject.h"
#include "input/InputManager.h"
#include "tests/support/GameFixture.h"
#include "towers/BuilderTowerManager.h"
#include "towers/TowerBase.h"
#include "ui/Panel_Settings.h"
#include "ui/Panel_Tips.h"
#include "world/Island.h"
#include "world/IslandManager.h"
#include "world/Node.h"

namespace skerry {
namespace {

class HudPanelsTest : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Frames(150);
    }
    Node& Cell(int r, int c) {
        return *hub().IslandManager->GetIslandByRowAndColIndex(0, 0)->GetNodeByRowAndCol(r, c);
    }
    Panel_TowerInfo& Info() { return *input().Panel_TowerInfo->GetComponent<Panel_TowerInfo>(); }
    TowerBase& Build(int type, int r, int c) {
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
    EXPECT_EQ(Info().Text_ATK->text(), "10");
    EXPECT_EQ(Info().Text_ATK_Add->text(), "");
    EXPECT_EQ(Info().Text_RNG_Add->text(), "");
    EXPECT_EQ(Info().Text_SPD_Add->text(), "");

    TowerBase& arrow = *Cell(6, 2).GetTower();
    arrow.SetEventDamage(0.125f);
    Info().refresh(arrow);
    EXPECT_EQ(Info().Text_ATK_Add->text(), "+0.12") << "12.5 rounds to the even 12";

    Cell(5, 4).data->Height = 2;
    TowerBase& beam = Build(2, 5, 4);
    beam.SetEventDamageSec(1.5f);
    Info().refresh(beam);
    EXPECT_EQ(Info().Text_ATK->text(), "14/sec");
    EXPECT_EQ(Info().Text_ATK_Add->text(), "+1.5");
    EXPECT_EQ(Info().Text_RNG_Add->text(), "+2") << "the cell's height";
}

TEST_F(HudPanelsTest, TipsStackAndEachGoesOnItsOwn) {
    Panel_Tips& tips = *hud().Panel_Tips;
    const std::size_t before = tips.gameObject().childCount();
    tips.AddTip("Not enough coins.", 3.0f);
    Frames(60);
    tips.AddTip("Not enough coins.", 3.0f);
    Frames(1);
    EXPECT_EQ(tips.gameObject().childCount(), before + 2) << "both on screen";
    Frames(125);  // 3.1 s after the first
    EXPECT_EQ(tips.gameObject().childCount(), before + 1);
    Frames(60);
    EXPECT_EQ(tips.gameObject().childCount(), before);
}

TEST_F(HudPanelsTest, TheSettingsPanelLetsTheMatchGoOnAndClosesAgain) {
    for (TowerBase* tower : hub().BuilderTowerManager->Towers()) {
        hub().BuilderTowerManager->DestroyTower(tower->Cell());  // so the enemy keeps walking
    }
    hud().Btn_StartWave->onClick.Invoke();
    Frames(300);  // the enemy reaches the door and walks the road
    ASSERT_EQ(hub().GetGameState(), GameState::ENEMY_MOVING);
    ASSERT_EQ(hub().EnemyManager->allEnemiesList().size(), 1u);
    hud().Btn_Setting->onClick.Invoke();
    Panel_Settings& settings = *hud().Panel_Settings;
    ASSERT_TRUE(settings.gameObject().activeSelf());
    const double before = runtime().time().time();
    const glm::vec3 walker = hub().EnemyManager->allEnemiesList().at(0)->transform().position();
    Frames(30);
    EXPECT_NEAR(runtime().time().time() - before, 0.5, 1e-6) << "not paused";
    EXPECT_NE(hub().EnemyManager->allEnemiesList().at(0)->transform().position(), walker);
    settings.onClickBtn_Close();
    EXPECT_FALSE(settings.gameObject().activeSelf());
}

}  // namespace
}  // namespace skerry
