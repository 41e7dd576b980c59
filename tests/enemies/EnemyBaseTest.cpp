// One enemy on its path, in a real match: walking, turning, slows, prediction, damage and the
// end of its walk.

#include "enemies/EnemyBase.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "config/GameConfigDataManager.h"
#include "enemies/EnemyManager.h"
#include "enemies/EnemyTurning.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/widgets/Bar.h"
#include "game/GameManager.h"
#include "tests/support/GameFixture.h"
#include "tests/support/Near.h"

namespace skerry {
namespace {

using enginetest::Near;

class EnemyBaseTest : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        row.ID = 1;
        row.HPMax = 10;
        row.CoinDrop = 7;
        // Speed counts path segments per second, not units: at 2 a segment takes 1 / 2 = 0.5 s,
        // which is 25 steps.
        row.MoveSpeed = 2.0f;
        row.RotateSpeed = 8.0f;
        row.Damage = 3;
    }

    // A bare enemy standing at `at`, started (as a waiting enemy would be).
    EnemyBase& Enemy(glm::vec3 at = glm::vec3(0.0f)) {
        engine::GameObject& object = runtime().activeScene()->CreateObject("Enemy");
        object.transform().SetPosition(at);
        EnemyBase& enemy = object.AddComponent<EnemyBase>();
        enemy.Manager = hub().EnemyManager.get();
        enemy.init(&row);
        runtime().RunPendingStarts();
        return enemy;
    }

    void Steps(int count) { FixedSteps(count); }

    // init gets the address of this row, so it is a fixture member and outlives the test body.
    GameConfigDataEntity_Enemy row;
};

TEST_F(EnemyBaseTest, EachSegmentTakesOneOverTheSpeedWhateverItsLength) {
    struct Case {
        float length;
    };
    // Both lengths must give the same timing, so the longer segment is walked faster: 8 units a
    // second instead of 2.
    for (const Case c : {Case{1.0f}, Case{4.0f}}) {
        SCOPED_TRACE(c.length);
        EnemyBase& enemy = Enemy();
        const std::vector<glm::vec3> path = {{0, 0, 0}, {c.length, 0, 0}, {c.length, 0, c.length}};
        enemy.StartMove(path);
        EXPECT_EQ(enemy.State(), EnemyState::Moving);
        // Speed 2: 0.5 s a segment. After 12 steps (0.24 s) 48% of the way.
        Steps(12);
        EXPECT_NEAR(enemy.transform().position().x, 0.48f * c.length, 1e-3f);
        // The second segment starts after 0.5 s, the end after 1 s.
        Steps(13);
        EXPECT_NEAR(enemy.transform().position().x, c.length, 1e-3f);
        // 38 steps are 0.76 s, so 0.26 s of the second segment has passed: 0.26 / 0.5 = 52%. One
        // step covers 4% of a segment, so a tolerance of 1% still tells neighbouring steps apart.
        Steps(13);
        EXPECT_NEAR(enemy.transform().position().z, 0.52f * c.length, 1e-2f * c.length);
        EXPECT_EQ(enemy.State(), EnemyState::Moving);
        Steps(12);  // 1 s in all
        EXPECT_EQ(enemy.State(), EnemyState::KnockDoor);
        runtime().Destroy(enemy.gameObject());
        Steps(1);
    }
}

TEST_F(EnemyBaseTest, APathOfOnlyTheDoorKnocksAfterOneSegmentTimeAndGoes) {
    EnemyBase& enemy = Enemy({5, 0, 5});
    const float hp = hub().GetHP();
    // StartMove puts the enemy on the first point at once, away from (5, 0, 5), and enters it in
    // the manager's list. There is no second point to walk to, yet a full segment time passes
    // before the knock.
    enemy.StartMove({{1, 0, 2}});
    EXPECT_TRUE(Near(enemy.transform().position(), {1, 0, 2}));
    ASSERT_EQ(hub().EnemyManager->allEnemiesList().size(), 1u);
    Steps(25);  // 0.5 s at speed 2
    EXPECT_EQ(enemy.State(), EnemyState::KnockDoor);
    EXPECT_TRUE(Near(enemy.transform().position(), {1, 0, 2}));
    Steps(1);
    EXPECT_EQ(hub().GetHP(), hp - 3.0f);
    EXPECT_EQ(enemy.State(), EnemyState::WaitGod);
    const engine::Ref<EnemyBase> ref(enemy);
    // 4 steps are 0.08 s and 6 are 0.12 s, so the two checks sit either side of 0.1 s. After the
    // second, only `ref` may be used, as `enemy` then refers to a removed object.
    Steps(4);
    EXPECT_TRUE(ref);  // removed 0.1 s after the knock
    Steps(2);
    EXPECT_FALSE(ref);
    EXPECT_TRUE(hub().EnemyManager->allEnemiesList().empty());
}

TEST_F(EnemyBaseTest, ASecondSlowOnlyRenewsTheTimeAndTheSpeedReturnsAtASegmentEnd) {
    EnemyBase& enemy = Enemy();
    std::vector<glm::vec3> path;
    // Twelve points give 11 segments, so the path cannot run out within the 157 steps of this
    // test.
    for (int i = 0; i < 12; ++i) {
        path.push_back({static_cast<float>(i), 0.0f, 0.0f});
    }
    enemy.StartMove(path);
    enemy.SlowDown(3.0f, 0.5f);
    EXPECT_TRUE(enemy.IsSlowMoving());
    EXPECT_FLOAT_EQ(enemy.CurrentSpeed(), 1.0f);
    // Slowed, a segment takes 1 s. Halfway through the second one, a second slow of 1 s.
    Steps(75);
    // The new time replaces what is left, even when it is shorter: the first slow would have
    // lasted until 3 s, this one ends at 1.5 + 1 = 2.5 s. Its factor is dropped; 0.2 would have
    // given a speed of 0.4.
    enemy.SlowDown(1.0f, 0.2f);
    EXPECT_FLOAT_EQ(enemy.SlowTimeScalePercent(), 0.5f) << "the first factor stays";
    EXPECT_FLOAT_EQ(enemy.CurrentSpeed(), 1.0f);
    Steps(52);  // 2.54 s: the slow time ran out in the middle of the third segment
    EXPECT_FALSE(enemy.IsSlowMoving());
    EXPECT_FLOAT_EQ(enemy.SlowTimeScalePercent(), 0.5f) << "until the segment ends";
    Steps(30);  // past its end near 3 s
    EXPECT_FLOAT_EQ(enemy.SlowTimeScalePercent(), 1.0f);
    EXPECT_FLOAT_EQ(enemy.CurrentSpeed(), 2.0f);
}

TEST_F(EnemyBaseTest, PredictionFollowsThePathPointsAndStopsAtItsEnd) {
    EnemyBase& enemy = Enemy();
    const std::vector<glm::vec3> path = {{0, 0, 0}, {2, 0, 0}, {2, 0, 6}};
    enemy.StartMove(path);
    EXPECT_TRUE(Near(enemy.GetTimeSetMove(0.0f), {0, 0, 0})) << "the segment's start";
    // 0.25 s is half of the first segment, so x = 1. 0.75 s is all of the first and half of the
    // second, so z = 3. No step has run, so these are pure predictions.
    EXPECT_TRUE(Near(enemy.GetTimeSetMove(0.25f), {1, 0, 0}));
    EXPECT_TRUE(Near(enemy.GetTimeSetMove(0.75f), {2, 0, 3}));
    const glm::vec3 past = enemy.GetTimeSetMove(10.0f);
    EXPECT_EQ(past, path.back()) << "exactly the last point";
    EXPECT_TRUE(enemy.IsThisPositionMoveEnd(past));
    EXPECT_FALSE(enemy.IsThisPositionMoveEnd(enemy.GetTimeSetMove(0.75f)));
    // Counts the segments after the current one, not their length: three points make two segments,
    // so 1 on the first and 0 on the last.
    EXPECT_EQ(enemy.DistanceToUserHome(), 1);
    Steps(26);  // on the last segment
    EXPECT_EQ(enemy.DistanceToUserHome(), 0);
}

TEST_F(EnemyBaseTest, TurningIsByHeadingOnlyAndAtOnceWhenTheWalkStarts) {
    runtime().SetPresenting(true);  // turning is a look, run by its own part
    EnemyBase& enemy = Enemy();
    enemy.gameObject().AddComponent<EnemyTurning>();
    runtime().RunPendingStarts();
    enemy.StartMove({{0, 0, 0}, {0, 2, 5}, {5, 0, 5}});
    // Facing the first point at once, with no pitch although the point is higher.
    EXPECT_NEAR(engine::HeadingOf(enemy.transform().rotation()), 0.0f, 1e-3f);
    EXPECT_NEAR(engine::ToEuler(enemy.transform().rotation()).pitch, 0.0f, 1e-3f);
    Steps(26);  // now walking towards (5, 0, 5): the heading turns towards 90 degrees
    const float heading = engine::HeadingOf(enemy.transform().rotation());
    EXPECT_GT(heading, 10.0f);
    EXPECT_LT(heading, 89.0f) << "turning, not turned at once";
    EXPECT_NEAR(engine::ToEuler(enemy.transform().rotation()).pitch, 0.0f, 1e-3f);
    const glm::vec3 walked = enemy.transform().position();

    // Without its turning part its heading stays as it was; the walk goes on the same.
    EnemyBase& undrawn = Enemy();
    undrawn.StartMove({{0, 0, 0}, {0, 2, 5}, {5, 0, 5}});
    Steps(26);
    EXPECT_NEAR(engine::HeadingOf(undrawn.transform().rotation()), 0.0f, 1e-3f);
    EXPECT_EQ(undrawn.transform().position(), walked);
}

TEST_F(EnemyBaseTest, PendingDamageDoomsItAndAKillPaysOnce) {
    EnemyBase& enemy = Enemy();
    enemy.StartMove({{0, 0, 0}, {9, 0, 0}});
    // A lock books damage on its way without taking health. 10 booked against 10 health dooms the
    // enemy, and giving back the same 10 lifts that.
    enemy.BulletLock(10.0f);
    EXPECT_TRUE(enemy.IsMustDie());
    enemy.BulletUnLock(10.0f);
    EXPECT_FALSE(enemy.IsMustDie());

    enemy.SetEventCoinDrop(5);
    const int coins = hub().GetCoin();
    enemy.BulletHit(4.0f);
    EXPECT_FLOAT_EQ(enemy.Hp(), 6.0f);
    enemy.OnHit(20.0f);
    EXPECT_FLOAT_EQ(enemy.Hp(), 0.0f) << "never below 0";
    EXPECT_EQ(enemy.State(), EnemyState::Dead);
    // Dead is set at once, but the enemy is still there until its step. This extra hit must not
    // bring a second payment: the total stays at 7 from the row plus 5 from the event.
    enemy.OnHit(1.0f);  // hit again before its step
    const engine::Ref<EnemyBase> ref(enemy);
    Steps(1);
    EXPECT_EQ(hub().GetCoin(), coins + 7 + 5);
    EXPECT_FALSE(ref);
    Steps(5);
    EXPECT_EQ(hub().GetCoin(), coins + 7 + 5);
    EXPECT_TRUE(hub().EnemyManager->allEnemiesList().empty());
}

TEST_F(EnemyBaseTest, AWaitingEnemyCostsNoFrameUntilItSetsOff) {
    using Hook = engine::Runtime::FrameHook;
    // Two frames run before the baseline is read, so whatever the match already runs is in it and
    // only the new enemies can change the count.
    Steps(2);
    const std::size_t before = runtime().VisitedCount(Hook::FixedUpdate);
    std::vector<EnemyBase*> waiting;
    for (int i = 0; i < 50; ++i) {
        waiting.push_back(&Enemy({static_cast<float>(i), 0, 20}));
    }
    Steps(2);
    EXPECT_EQ(runtime().VisitedCount(Hook::FixedUpdate), before);
    waiting[0]->StartWaitMove({0, 0, 10}, 0.6f, {{0, 0, 10}, {0, 0, 0}});
    Steps(1);
    EXPECT_EQ(runtime().VisitedCount(Hook::FixedUpdate), before + 1);
    EXPECT_EQ(waiting[1]->transform().position(), glm::vec3(1, 0, 20)) << "waiting in place";
}

TEST_F(EnemyBaseTest, AWaitingCrowdIsOnlyBodiesUntilItSetsOffOrIsHurt) {
    runtime().SetPresenting(true);  // drawn: bodies, bars and effects
    // The game's own enemy, as the wave rule places it.
    const GameConfigDataEntity_Enemy& type1 = *hub().GameConfigDataManager->GetEnemyConfigData(1);
    const auto childCount = [](const EnemyBase& enemy) {
        int children = 0;
        for (const engine::GameObject* child : enemy.gameObject().children()) {
            children += child != nullptr;
        }
        return children;
    };
    const auto placed = [&](glm::vec3 at) -> EnemyBase& {
        engine::GameObject& object =
            runtime().Instantiate(*runtime().resources().LoadTemplate(type1.PrefabPath));
        object.transform().SetPosition(at);
        EnemyBase& enemy = *object.GetComponent<EnemyBase>();
        enemy.Manager = hub().EnemyManager.get();
        enemy.init(&type1);
        runtime().RunPendingStarts();
        return enemy;
    };
    EnemyBase& walker = placed({0, 0, 20});
    EnemyBase& hurt = placed({2, 0, 20});
    EnemyBase& waiting = placed({4, 0, 20});
    for (EnemyBase* enemy : {&walker, &hurt, &waiting}) {
        EXPECT_FALSE(enemy->dressed());
        EXPECT_FALSE(enemy->HPBar) << "no bar, no canvas, no effects while it waits";
        EXPECT_EQ(childCount(*enemy), 1) << "its model only";
    }
    walker.StartWaitMove({0, 0, 10}, 0.6f, {{0, 0, 10}, {0, 0, 0}});
    hurt.OnHit(1.0f, nullptr);
    for (EnemyBase* enemy : {&walker, &hurt}) {
        ASSERT_TRUE(enemy->dressed() && enemy->HPBar && enemy->HitPos && enemy->FxPlayer_OnHit);
        EXPECT_TRUE(enemy->HPBar->gameObject().activeInHierarchy());
        EXPECT_EQ(enemy->HPBar->maxValue(), static_cast<float>(type1.HPMax));
    }
    EXPECT_TRUE(walker.ParticleSystem_Ripple->gameObject().activeInHierarchy()) << "under way";
    EXPECT_EQ(hurt.HPBar->value(), static_cast<float>(type1.HPMax) - 1.0f);
    EXPECT_FALSE(hurt.ParticleSystem_Ripple->gameObject().activeInHierarchy()) << "still waits";
    EXPECT_FALSE(waiting.dressed());
    Steps(3);  // the new parts start and run like any others
    EXPECT_TRUE(walker.HPBar->gameObject().activeInHierarchy());

    // Nothing draws the match: an enemy is no body at all, and its gear only its hit point.
    runtime().SetPresenting(false);
    EnemyBase& undrawn = placed({6, 0, 20});
    EXPECT_EQ(childCount(undrawn), 0);
    undrawn.StartWaitMove({0, 0, 10}, 0.6f, {{0, 0, 10}, {0, 0, 0}});
    undrawn.OnHit(1.0f, nullptr);
    ASSERT_TRUE(undrawn.dressed() && undrawn.HitPos);
    EXPECT_FALSE(undrawn.HPBar || undrawn.FxPlayer_OnHit || undrawn.ParticleSystem_Ripple);
    EXPECT_EQ(childCount(undrawn), 1);
    EXPECT_EQ(undrawn.Hp(), static_cast<float>(type1.HPMax) - 1.0f);
}

}  // namespace
}  // namespace skerry
