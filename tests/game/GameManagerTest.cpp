#include "game/GameManager.h"

#include <gtest/gtest.h>

#include "ui/Panel_ChooseOne.h"
#include "ui/Tower_HandCard.h"
#include "config/GameConfigDataManager.h"
#include "enemies/EnemyBase.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "input/InputManager.h"
#include "tests/support/GameFixture.h"
#include "ui/Panel_GameOver.h"
#include "ui/Panel_Settings.h"
#include "ui/Panel_Victory.h"
#include "world/CanExtendBtnIsland.h"
#include "world/IslandManager.h"

namespace skerry {
namespace {

using testing::GameFixture;

bool Shown(const engine::Component* c) {
    return c != nullptr && c->gameObject().activeSelf();
}

std::string StartLabel(GameManager& hub) {
    return hub.InputManager->Btn_StartWave->GetComponentInChildren<engine::TextLabel>(true)->text();
}

class GameManagerTest : public GameFixture {
protected:
    // Plays frames until `seconds` of game time have passed.
    void PlayFor(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
};

TEST_F(GameManagerTest, MatchStartsWithFullHealthWaveOneAndOneArrowCard) {
    GameManager& gm = hub();
    EXPECT_EQ(gm.GetGameState(), GameState::IDLE);
    EXPECT_EQ(gm.GetHP(), gm.HPMax);
    EXPECT_EQ(gm.GetWave(), 1);
    EXPECT_EQ(gm.GetCoin(), 0);
    EXPECT_EQ(gm.GetDrawCardNeedCoin(), 50);
    EXPECT_EQ(runtime().time().timeScale(), 1.0f);

    const auto hand = gm.InputManager->HandCards();
    ASSERT_EQ(hand.size(), 1u);
    auto* card = dynamic_cast<Tower_HandCard*>(hand[0]);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->ConfigData()->ID, 1);

    EXPECT_FALSE(Shown(gm.Text_Wave.get()));
    EXPECT_FALSE(Shown(gm.Panel_ChooseOne.get()));
    EXPECT_FALSE(Shown(gm.Panel_GameOver.get()));
    EXPECT_EQ(gm.Text_Wave->text(), "Wave: 1");
    EXPECT_EQ(gm.Text_HP->text(), "20/20");
    EXPECT_EQ(gm.Text_Coin->text(), "0");
    EXPECT_EQ(StartLabel(gm), "Wave  1\nStart!!!");
    EXPECT_EQ(gm.Bar_HP->minValue(), 0.0f);
    EXPECT_EQ(gm.Bar_HP->maxValue(), 20.0f);
    EXPECT_EQ(gm.Bar_HP->value(), 20.0f);
}

TEST_F(GameManagerTest, SettersClampAndWriteTheHud) {
    GameManager& gm = hub();
    gm.SetCoin(-5);
    EXPECT_EQ(gm.GetCoin(), 0);
    gm.SetCoin(135);
    EXPECT_EQ(gm.Text_Coin->text(), "135");

    gm.SetWave(-3);
    EXPECT_EQ(gm.GetWave(), 0);

    gm.SetHP(gm.HPMax + 10);
    EXPECT_EQ(gm.GetHP(), gm.HPMax);
    gm.SetHP(17.5f);
    EXPECT_EQ(gm.Text_HP->text(), "17.5/20");
    EXPECT_EQ(gm.Bar_HP->value(), 17.5f);
    EXPECT_EQ(gm.GetGameState(), GameState::IDLE);
}

TEST_F(GameManagerTest, DrawPriceRisesByFiftyPerSuccessfulDraw) {
    GameManager& gm = hub();
    gm.OnOnceDrawCardSuccess();
    EXPECT_EQ(gm.GetDrawCardNeedCoin(), 100);
    EXPECT_TRUE(Shown(gm.Panel_ChooseOne.get()));
    gm.OnOnceDrawCardSuccess();
    EXPECT_EQ(gm.GetDrawCardNeedCoin(), 150);
    gm.OnOnceChooseOneSuccess();
    EXPECT_FALSE(Shown(gm.Panel_ChooseOne.get()));
}

TEST_F(GameManagerTest, HealthAtZeroEndsTheMatchAndStopsGameTime) {
    GameManager& gm = hub();
    engine::LogCapture log(runtime().log());
    gm.SetGameState(GameState::ENEMY_MOVING);
    gm.SetGameState(GameState::IDLE);  // a victory step is now pending
    gm.SetHP(0.0f);

    EXPECT_EQ(gm.GetGameState(), GameState::GAME_OVER);
    EXPECT_EQ(gm.GetHP(), 0.0f);
    EXPECT_EQ(gm.Text_HP->text(), "0/20");
    EXPECT_TRUE(Shown(gm.Panel_GameOver.get()));
    EXPECT_EQ(runtime().time().timeScale(), 0.0f);
    EXPECT_EQ(log.texts(), std::vector<std::string>{"游戏结束"});

    const auto steps = runtime().time().fixedStepCount();
    PlayFor(2.0);
    EXPECT_EQ(runtime().time().fixedStepCount(), steps);
    EXPECT_EQ(gm.GetWave(), 1) << "the victory step must not run while game time is stopped";

    gm.SetHP(-4.0f);  // every further fall is logged again
    EXPECT_EQ(gm.GetHP(), 0.0f);
    EXPECT_EQ(log.texts().size(), 2u);
}

TEST_F(GameManagerTest, AddHPMaxRaisesMaximumAndHealthTogether) {
    GameManager& gm = hub();
    gm.SetHP(18.0f);
    gm.AddHPMax(5.0f);
    EXPECT_EQ(gm.HPMax, 25.0f);
    EXPECT_EQ(gm.GetHP(), 23.0f);
    EXPECT_EQ(gm.Text_HP->text(), "23/25");
    EXPECT_EQ(gm.Bar_HP->maxValue(), 25.0f);
    EXPECT_EQ(gm.Bar_HP->value(), 23.0f);
}

TEST_F(GameManagerTest, DamageUserHomeTakesTheEnemyRowsDamage) {
    GameManager& gm = hub();
    auto& enemy = runtime().activeScene()->CreateObject("Enemy").AddComponent<EnemyBase>();
    const GameConfigDataEntity_Enemy* row = gm.GameConfigDataManager->GetEnemyConfigData(4);
    ASSERT_NE(row, nullptr);
    enemy.init(row);
    gm.DamageUserHome(enemy);
    EXPECT_EQ(gm.GetHP(), gm.HPMax - static_cast<float>(row->Damage));
}

TEST_F(GameManagerTest, WaveCycleHidesAndShowsTheHudAndAdvancesExactlyOneWave) {
    GameManager& gm = hub();
    engine::Button& start = *gm.InputManager->Btn_StartWave.get();

    gm.SetGameState(GameState::ENEMY_MOVING);
    EXPECT_FALSE(Shown(&start));
    EXPECT_TRUE(Shown(gm.Text_Wave.get()));
    gm.SetGameState(GameState::ENEMY_MOVING);  // no change, no action
    EXPECT_FALSE(Shown(&start));

    gm.SetGameState(GameState::IDLE);
    gm.SetGameState(GameState::IDLE);  // scheduled once, not twice
    EXPECT_TRUE(gm.IsInvoking(GameManager::kVictoryCall));
    PlayFor(0.5);
    EXPECT_EQ(gm.GetWave(), 1) << "the victory step waits 0.6 s";
    PlayFor(0.2);
    EXPECT_EQ(gm.GetWave(), 2);
    EXPECT_TRUE(Shown(gm.Panel_Victory.get()));
    EXPECT_TRUE(Shown(&start));
    EXPECT_FALSE(Shown(gm.Text_Wave.get()));
    EXPECT_EQ(StartLabel(gm), "Wave  2\nStart!!!");
    EXPECT_EQ(gm.Text_Wave->text(), "Wave: 2");
    PlayFor(2.0);
    EXPECT_EQ(gm.GetWave(), 2);

    for (int wave = 3; wave <= 12; ++wave) {
        gm.SetGameState(GameState::ENEMY_MOVING);
        gm.SetGameState(GameState::IDLE);
        PlayFor(0.7);
        EXPECT_EQ(gm.GetWave(), wave);
    }
}

// An island keeper whose explore buttons a test can place.
class IslandManagerWithButtons : public IslandManager {
public:
    void Add(CanExtendBtnIsland& button) { _allCanExtendBtnIslandList.emplace_back(button); }
};

TEST_F(GameManagerTest, ExploreButtonsHideDuringAWaveAndReturnAfterIt) {
    GameManager& gm = hub();
    engine::Scene& scene = *runtime().activeScene();
    auto& islands = scene.CreateObject("IslandManager").AddComponent<IslandManagerWithButtons>();
    auto& button = scene.CreateObject("CanExtendBtnIsland").AddComponent<CanExtendBtnIsland>();
    islands.Add(button);
    gm.IslandManager = &islands;

    gm.SetGameState(GameState::ENEMY_MOVING);
    EXPECT_FALSE(Shown(&button));
    gm.SetGameState(GameState::IDLE);
    PlayFor(0.7);
    EXPECT_TRUE(Shown(&button));
}

TEST(GameManagerRegistration, FirstLivingHubIsTheInstanceAndCallsDieWithIt) {
    engine::Runtime runtime;
    runtime.log().SetEchoToStderr(false);
    engine::Scene& scene = runtime.CreateScene("Test");
    auto& first = scene.CreateObject("First").AddComponent<GameManager>();
    auto& second = scene.CreateObject("Second").AddComponent<GameManager>();
    EXPECT_EQ(GameManager::instance(runtime), &first);

    runtime.RunPendingStarts();
    first.SetGameState(GameState::ENEMY_MOVING);
    first.SetGameState(GameState::IDLE);
    runtime.Destroy(first.gameObject());
    EXPECT_EQ(GameManager::instance(runtime), nullptr) << "a destroyed hub counts as absent";
    runtime.Frame(1.0);
    EXPECT_EQ(runtime.scheduler().pendingCount(), 0u);

    auto& third = scene.CreateObject("Third").AddComponent<GameManager>();
    EXPECT_EQ(GameManager::instance(runtime), &third);
    EXPECT_NE(GameManager::instance(runtime), &second);
}

TEST(GameManagerAlone, WorksWithoutAnyManagerPanelOrLabel) {
    engine::Runtime runtime;
    runtime.log().SetEchoToStderr(false);
    auto& hub = runtime.CreateScene("Bare").CreateObject("GameManager").AddComponent<GameManager>();
    runtime.RunPendingStarts();
    EXPECT_EQ(hub.GetHP(), hub.HPMax);
    hub.SetGameState(GameState::ENEMY_MOVING);
    hub.SetGameState(GameState::IDLE);
    hub.OnOnceDrawCardSuccess();
    hub.OnOnceChooseOneSuccess();
    for (int i = 0; i < 60; ++i) {
        runtime.Frame(1.0 / 60.0);
    }
    EXPECT_EQ(hub.GetWave(), 2);
    hub.SetHP(0.0f);
    EXPECT_EQ(hub.GetGameState(), GameState::GAME_OVER);
}

TEST(GameManagerAlone, AMaximumHealthOfZeroEndsTheMatchAtOnce) {
    engine::Runtime runtime;
    runtime.log().SetEchoToStderr(false);
    auto& hub = runtime.CreateScene("Bare").CreateObject("GameManager").AddComponent<GameManager>();
    hub.HPMax = 0.0f;
    runtime.RunPendingStarts();
    EXPECT_EQ(hub.GetGameState(), GameState::GAME_OVER);
}

TEST(HublessSceneTest, PartsThatNeedTheHubSayWhatTheyLeaveUndone) {
    struct Case {
        std::function<void(engine::Scene&)> press;
        std::string line;
    };
    const std::vector<Case> cases = {
        {[](engine::Scene& scene) {
             scene.CreateObject("Explore").AddComponent<CanExtendBtnIsland>().onClickBtnExtend();
         },
         "CanExtendBtnIsland on \"Explore\": no game hub in this scene; nothing is explored"},
        {[](engine::Scene& scene) {
             scene.CreateObject("Explore").AddComponent<CanExtendBtnIsland>().Show();
         },
         "CanExtendBtnIsland on \"Explore\": no game hub in this scene; the explore button "
         "stays hidden"},
        {[](engine::Scene& scene) {
             scene.CreateObject("Settings").AddComponent<Panel_Settings>().onClickBtn_MainMenu();
         },
         "Panel_Settings on \"Settings\": no game hub in this scene; the main menu is not "
         "loaded"},
        {[](engine::Scene& scene) {
             scene.CreateObject("Over").AddComponent<Panel_GameOver>().OnClickBtn_GoMainMenuScene();
         },
         "Panel_GameOver on \"Over\": no game hub in this scene; the main menu is not loaded"},
    };
    for (const Case& c : cases) {
        engine::Runtime runtime;
        runtime.log().SetEchoToStderr(false);
        engine::LogCapture capture(runtime.log());
        c.press(runtime.CreateScene("NoHub"));
        EXPECT_TRUE(capture.Contains(c.line, engine::LogLevel::Error))
            << c.line << "\nlogged:\n"
            << ::testing::PrintToString(capture.texts());
    }
}

}  // namespace
}  // namespace skerry
