/*
 * Checks the hub that runs a match: its starting values, its setters, the cycle from one wave to
 * the next, the end of the match and the seed of the match that follows. The fixture's tests call
 * the hub directly, play frames to let delayed steps come due, and read the outcome from both the
 * hub and the HUD. The tests without the fixture build a bare runtime, where pending starts have
 * to be run by hand before the hub is used. The last test covers scenes with no hub, where the
 * parts must log what they leave undone.
 */
#include "game/GameManager.h"

#include <gtest/gtest.h>

#include "config/GameConfigDataManager.h"
#include "enemies/EnemyBase.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/MatchSeed.h"
#include "tests/support/GameFixture.h"
#include "ui/ExploreButton.h"
#include "ui/Panel_ChooseOne.h"
#include "ui/Panel_GameOver.h"
#include "ui/Panel_Settings.h"
#include "ui/Panel_Victory.h"
#include "world/IslandManager.h"

namespace skerry {
namespace {

using testing::GameFixture;

// A null component counts as not shown, so EXPECT_FALSE(Shown(...)) also passes for a part that is
// missing. Only EXPECT_TRUE proves that it exists.
bool Shown(const engine::Component* c) {
    return c != nullptr && c->gameObject().activeSelf();
}

// PlayFor adds 0.5 before the cast to round to the nearest frame: 0.7 s gives 42.5 and so 42
// frames, even if the product should fall a hair below 42.
class GameManagerTest : public GameFixture {
protected:
    // Plays frames until `seconds` of game time have passed.
    void PlayFor(double seconds) { Frames(static_cast<int>(seconds * 60.0 + 0.5)); }
    std::string StartLabel() {
        return hud().Btn_StartWave->GetComponentInChildren<engine::TextLabel>(true)->text();
    }
    // A wave with nobody waiting: it starts and is cleared at once, its victory step pending.
    void ClearedWave() {
        for (const IslandOutletDataRef& outlet : hub().IslandManager->AllIslandOutletDataList()) {
            for (const auto& enemy : outlet->AllWaitStartEnemy) {
                // An entry whose enemy is already gone gives null and is passed over.
                if (EnemyBase* alive = enemy.get()) {
                    runtime().Destroy(alive->gameObject());
                }
            }
            // Destroying the enemies does not shorten the list, so it is emptied as well; the wave
            // must find nobody waiting in it.
            outlet->AllWaitStartEnemy.clear();
        }
        hub().StartWaveNow();
    }
};

TEST_F(GameManagerTest, MatchStartsWithFullHealthWaveOneAndOneArrowCard) {
    GameManager& gm = hub();
    EXPECT_EQ(gm.GetGameState(), GameState::IDLE);
    EXPECT_EQ(gm.GetPhase(), MatchPhase::Idle);
    EXPECT_EQ(gm.GetHP(), gm.HPMax);
    EXPECT_EQ(gm.GetHPMax(), 20.0f);
    EXPECT_EQ(gm.GetWave(), 1);
    EXPECT_EQ(gm.GetCoin(), 0);
    EXPECT_EQ(gm.GetDrawCardNeedCoin(), 50);
    EXPECT_EQ(runtime().time().timeScale(), 1.0f);
    // Asserted rather than expected, because the next lines read hand[0].
    ASSERT_EQ(gm.state().hand.size(), 1u);
    EXPECT_TRUE(gm.state().hand[0].isTower());
    EXPECT_EQ(gm.state().hand[0].id, 1);
    EXPECT_FALSE(gm.state().offerOpen);
    EXPECT_FALSE(gm.state().selectedCell);
    EXPECT_TRUE(gm.Events().StoredEvents().empty());

    // The HUD shows it.
    Hud& shown = hud();
    EXPECT_FALSE(Shown(shown.Text_Wave.get()));
    EXPECT_FALSE(Shown(shown.Panel_ChooseOne.get()));
    EXPECT_FALSE(Shown(shown.Panel_GameOver.get()));
    // The wave label is hidden at this point but its text is already set, so it is right from the
    // moment a wave shows it.
    EXPECT_EQ(shown.Text_Wave->text(), "Wave: 1");
    EXPECT_EQ(shown.Text_HP->text(), "20/20");
    EXPECT_EQ(shown.Text_Coin->text(), "0");
    EXPECT_EQ(StartLabel(), "Wave  1\nStart!!!");
    EXPECT_EQ(shown.Bar_HP->minValue(), 0.0f);
    EXPECT_EQ(shown.Bar_HP->maxValue(), 20.0f);
    EXPECT_EQ(shown.Bar_HP->value(), 20.0f);
}

TEST_F(GameManagerTest, SettersClampAndTheHudFollows) {
    GameManager& gm = hub();
    gm.SetCoin(-5);
    EXPECT_EQ(gm.GetCoin(), 0);
    gm.SetCoin(135);
    EXPECT_EQ(hud().Text_Coin->text(), "135");

    gm.SetWave(-3);
    EXPECT_EQ(gm.GetWave(), 0);

    // 20 + 10 = 30 is cut back to the maximum of 20.
    gm.SetHP(gm.GetHPMax() + 10);
    EXPECT_EQ(gm.GetHP(), gm.GetHPMax());
    // A fraction is written out, while whole values appear without one: "17.5/20" here, "23/25"
    // below.
    gm.SetHP(17.5f);
    EXPECT_EQ(hud().Text_HP->text(), "17.5/20");
    EXPECT_EQ(hud().Bar_HP->value(), 17.5f);
    EXPECT_EQ(gm.GetGameState(), GameState::IDLE);

    // Raising the maximum raises the health by the same amount: 20 + 5 = 25 and 18 + 5 = 23.
    // Starting below the maximum tells this apart from a full heal.
    gm.SetHP(18.0f);
    gm.AddHPMax(5.0f);
    EXPECT_EQ(gm.GetHPMax(), 25.0f);
    EXPECT_EQ(gm.GetHP(), 23.0f);
    EXPECT_EQ(hud().Text_HP->text(), "23/25");
    EXPECT_EQ(hud().Bar_HP->maxValue(), 25.0f);
    EXPECT_EQ(hud().Bar_HP->value(), 23.0f);
}

TEST_F(GameManagerTest, HealthAtZeroEndsTheMatchAndStopsGameTime) {
    GameManager& gm = hub();
    engine::LogCapture log(runtime().log());
    ClearedWave();  // a victory step is now pending
    ASSERT_EQ(gm.GetPhase(), MatchPhase::VictoryPending);
    gm.SetHP(0.0f);

    EXPECT_EQ(gm.GetGameState(), GameState::GAME_OVER);
    EXPECT_EQ(gm.GetHP(), 0.0f);
    EXPECT_EQ(hud().Text_HP->text(), "0/20");
    EXPECT_TRUE(Shown(hud().Panel_GameOver.get()));
    EXPECT_EQ(runtime().time().timeScale(), 0.0f);
    EXPECT_EQ(log.texts(), std::vector<std::string>{"游戏结束"});
    EXPECT_TRUE(log.Contains("游戏结束", engine::LogLevel::Debug)) << "not for standard error";

    // Two seconds of frames are well past the 0.6 s delay of the pending victory step, so it would
    // have run by then if its clock were still going.
    const auto steps = runtime().time().fixedStepCount();
    PlayFor(2.0);
    EXPECT_EQ(runtime().time().fixedStepCount(), steps);
    EXPECT_EQ(gm.GetWave(), 1) << "the victory step must not run while game time is stopped";

    gm.SetHP(-4.0f);  // every further fall is logged again
    EXPECT_EQ(gm.GetHP(), 0.0f);
    // The health was 0 already, yet the count goes from one to two: the setter does not skip a
    // fall that ends at the same value.
    EXPECT_EQ(log.texts().size(), 2u);
}

// The expected loss is read from the config row, so a new damage value does not break the test as
// long as it stays within full health; beyond that the health stops at 0.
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
    engine::Button& start = *hud().Btn_StartWave.get();

    ClearedWave();
    EXPECT_FALSE(Shown(&start));
    EXPECT_TRUE(Shown(hud().Text_Wave.get()));
    EXPECT_EQ(gm.GetGameState(), GameState::IDLE) << "the victory step is pending";
    gm.OnWaveCleared();  // told twice: scheduled once
    EXPECT_TRUE(gm.IsInvoking(GameManager::kVictoryCall));
    // 0.5 s is 30 frames, short of the 0.6 s delay. The 12 frames of the next 0.2 s bring it to
    // 0.7 s, just past it.
    PlayFor(0.5);
    EXPECT_EQ(gm.GetWave(), 1) << "the victory step waits 0.6 s";
    PlayFor(0.2);
    EXPECT_EQ(gm.GetWave(), 2);
    EXPECT_EQ(gm.GetPhase(), MatchPhase::Idle);
    EXPECT_TRUE(Shown(hud().Panel_Victory.get()));
    EXPECT_TRUE(Shown(&start));
    EXPECT_FALSE(Shown(hud().Text_Wave.get()));
    EXPECT_EQ(StartLabel(), "Wave  2\nStart!!!");
    EXPECT_EQ(hud().Text_Wave->text(), "Wave: 2");
    // Time for a second victory step, had the repeated OnWaveCleared scheduled one; it would show
    // as wave 3.
    PlayFor(2.0);
    EXPECT_EQ(gm.GetWave(), 2);

    // Ten more rounds, each 0.1 s longer than the delay, so every victory step falls inside its
    // own round. A step that added two waves, or none, would fail in the round where it happened.
    for (int wave = 3; wave <= 12; ++wave) {
        ClearedWave();
        PlayFor(0.7);
        EXPECT_EQ(gm.GetWave(), wave);
    }
}

TEST_F(GameManagerTest, ExploreButtonsShowFromWaveTwoBetweenWaves) {
    GameManager& gm = hub();
    // Looks the button up anew at each use instead of holding a pointer across waves.
    const auto button = [this] { return exploreButtons().Buttons().at(0).get(); };
    ASSERT_NE(button(), nullptr);
    EXPECT_FALSE(Shown(button())) << "wave 1";
    ClearedWave();
    PlayFor(0.7);
    ASSERT_EQ(gm.GetWave(), 2);
    EXPECT_TRUE(Shown(button()));
    EXPECT_EQ(button()->Text_Cost->text(), "100");
    gm.PressStart();
    EXPECT_TRUE(Shown(button())) << "still there while the wave is announced";
    PlayFor(0.8);
    // The phase is asserted first, so that the hidden button is tied to a running wave and not to
    // a start still being announced.
    ASSERT_EQ(gm.GetPhase(), MatchPhase::EnemyMoving);
    EXPECT_FALSE(Shown(button())) << "hidden while the wave runs";
}

TEST_F(GameManagerTest, EachMatchOfARuntimeHasASeedOfItsOwnAndIsTheSameFromIt) {
    // The first match takes the runtime's seed; the next another, which a fresh runtime given
    // that seed plays the same.
    const std::uint32_t first = runtime().random().seed();
    EXPECT_EQ(first, 1u);
    // The seed of the next match is already stored while the first is played. It is read before
    // the second Start, which takes it into use.
    const std::uint32_t next = *runtime().Get<MatchSeed>().value;
    EXPECT_NE(next, first);
    EXPECT_EQ(next, NextMatchSeed(first));
    const std::string firstHome = sim->Hash();

    sim->Start();  // a second match in the same runtime, after the first drew numbers
    EXPECT_EQ(runtime().random().seed(), next);
    Simulation fresh(testing::ShippedConfig(), next);
    fresh.runtime().log().SetEchoToStderr(false);
    fresh.Start();
    // Both matches have only just started and no frames lie in between, so equal hashes show that
    // the numbers drawn by the first match leave no trace in the second.
    EXPECT_EQ(sim->Hash(), fresh.Hash());
    EXPECT_NE(sim->Hash(), firstHome);
}

TEST(GameManagerRegistration, FirstLivingHubIsTheInstanceAndCallsDieWithIt) {
    engine::Runtime runtime;
    runtime.log().SetEchoToStderr(false);
    engine::Scene& scene = runtime.CreateScene("Test");
    auto& first = scene.CreateObject("First").AddComponent<GameManager>();
    auto& second = scene.CreateObject("Second").AddComponent<GameManager>();
    EXPECT_EQ(GameManager::instance(runtime), &first);

    runtime.RunPendingStarts();
    // Leaves a start pending, so that there is a call for the hub's destruction to take with it.
    first.PressStart();
    runtime.Destroy(first.gameObject());
    // The second hub is still alive at this point, but it does not move up into the empty place.
    EXPECT_EQ(GameManager::instance(runtime), nullptr) << "a destroyed hub counts as absent";
    runtime.Frame(1.0);
    EXPECT_EQ(runtime.scheduler().pendingCount(), 0u);

    // A hub added while the place is empty takes it, ahead of the older second one.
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
    engine::LogCapture log(runtime.log());
    hub.StartWaveNow();  // no enemy manager: nothing sets off
    EXPECT_TRUE(log.Contains("no enemy manager", engine::LogLevel::Error));
    // Reported by hand, since there is no enemy manager to do it. The 60 frames below make one
    // second, enough for the 0.6 s delay.
    hub.OnWaveCleared();
    for (int i = 0; i < 60; ++i) {
        runtime.Frame(1.0 / 60.0);
    }
    EXPECT_EQ(hub.GetWave(), 2);
    // The refusal is the ordinary one for an empty purse, so the price is checked even with no
    // card manager or panel around.
    EXPECT_EQ(hub.Apply(command::Draw{}).refusal, Refusal::NotEnoughCoins);
    hub.SetHP(0.0f);
    EXPECT_EQ(hub.GetGameState(), GameState::GAME_OVER);
}

TEST(GameManagerAlone, AMaximumHealthOfZeroEndsTheMatchAtOnce) {
    engine::Runtime runtime;
    runtime.log().SetEchoToStderr(false);
    auto& hub = runtime.CreateScene("Bare").CreateObject("GameManager").AddComponent<GameManager>();
    // Has to be set before the pending start runs, because that is when the health is filled from
    // it. Filling it to 0 is the same as losing it all.
    hub.HPMax = 0.0f;
    runtime.RunPendingStarts();
    EXPECT_EQ(hub.GetGameState(), GameState::GAME_OVER);
}

// Each case creates a part in a scene without a hub, calls it where needed, and expects an error
// naming the part, its object and what is not done.
TEST(HublessSceneTest, PartsThatNeedTheHubSayWhatTheyLeaveUndone) {
    struct Case {
        std::function<void(engine::Scene&)> press;
        std::string line;
    };
    const std::vector<Case> cases = {
        {[](engine::Scene& scene) {
             scene.CreateObject("Settings").AddComponent<Panel_Settings>().onClickBtn_Leave();
         },
         "Panel_Settings on \"Settings\": no game hub in this scene; the main menu is not "
         "loaded"},
        {[](engine::Scene& scene) {
             scene.CreateObject("Over").AddComponent<Panel_GameOver>().OnClickBtn_GoMainMenuScene();
         },
         "Panel_GameOver on \"Over\": no game hub in this scene; the main menu is not loaded"},
        {[](engine::Scene& scene) { scene.CreateObject("Screen").AddComponent<Hud>(); },
         "Hud on \"Screen\": no game hub in this scene; the HUD shows nothing"},
        {[](engine::Scene& scene) {
             // Presenting is switched on because the expected line is about drawing the cells.
             scene.runtime().SetPresenting(true);
             scene.CreateObject("Island").AddComponent<Island>().init(
                 std::make_shared<IslandData>(0, 0, 7, 7), std::make_shared<RowColData>(3, 3),
                 {std::make_shared<RowColData>(0, 3)}, nullptr, nullptr, {}, nullptr);
         },
         "Island on \"Island\": no cell looks; its cells are not drawn"},
    };
    for (const Case& c : cases) {
        engine::Runtime runtime;
        runtime.log().SetEchoToStderr(false);
        // The capture is in place before the part is created, since some lines are logged without
        // any further call.
        engine::LogCapture capture(runtime.log());
        c.press(runtime.CreateScene("NoHub"));
        EXPECT_TRUE(capture.Contains(c.line, engine::LogLevel::Error))
            << c.line << "\nlogged:\n"
            << ::testing::PrintToString(capture.texts());
    }
}

}  // namespace
}  // namespace skerry
