// Towers in a real match, against enemies standing where a test puts them: the base rules,
// each kind's own rules, the projectiles and the builder's bonuses.

#include "towers/TowerBase.h"

#include <gtest/gtest.h>

#include <deque>
#include <string>
#include <vector>

#include "config/GameConfigDataManager.h"
#include "enemies/EnemyBase.h"
#include "enemies/EnemyManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "game/GameManager.h"
#include "tests/support/GameFixture.h"
#include "towers/ArrowTower.h"
#include "towers/BeamTower.h"
#include "towers/BlastTower.h"
#include "towers/BuilderTowerManager.h"
#include "towers/Bullets.h"
#include "towers/FlameTower.h"
#include "towers/FrostTower.h"
#include "towers/MortarTower.h"
#include "towers/SlowingTotem.h"
#include "towers/SniperTower.h"
#include "world/Island.h"
#include "world/IslandManager.h"
#include "world/Node.h"

namespace skerry {
namespace {

// Each test starts from a running match whose home island has risen and whose towers have been
// removed, so shots, searches and damage come from what the test itself builds. The usual course
// is to take a copy of a shipped row with Row, change it if needed, put the tower down with Build,
// place targets with Enemy and Near, and move time on with Steps.
class TowerTest : public testing::GameFixture {
protected:
    // Seconds in one fixed step. The step counts in the tests are times in disguise: 50 steps are
    // 1 s, and a timer that gains `rate` per second gains rate × 0.02 in a step.
    static constexpr float kStep = 0.02f;

    void SetUp() override {
        GameFixture::SetUp();
        Frames(120);  // the home rises and gets its first tower, which the tests remove
        for (TowerBase* tower : builder().Towers()) {
            builder().DestroyTower(tower->Cell());
        }
        enemyRow.ID = 1;
        enemyRow.HPMax = 1000;
        enemyRow.CoinDrop = 5;
        // Speed counts path segments a second, so 0.001 needs 1000 s for one segment. On the 0.5
        // long segments that Enemy lays, 100 steps (2 s) shift an enemy by about 0.001, well below
        // the distances tested here.
        enemyRow.MoveSpeed = 0.001f;  // they stand where they are put
        enemyRow.RotateSpeed = 8.0f;
        enemyRow.Damage = 1;
        Steps(1);
    }

    BuilderTowerManager& builder() { return *hub().BuilderTowerManager; }
    Island& Home() { return *hub().IslandManager->GetIslandByRowAndColIndex(0, 0); }
    void Steps(int count) { FixedSteps(count); }

    // A copy of the shipped row of `type` that a test may change before building.
    GameConfigDataEntity_Tower& Row(int type) {
        rows.push_back(*hub().GameConfigDataManager->GetTowerConfigData(type));
        return rows.back();
    }

    // A tower on a ground cell of the home island beside its road.
    template <class Kind>
    Kind& Build(const GameConfigDataEntity_Tower& row, int r = 5, int c = 4) {
        // `Kind` must be the class that the row's type builds: 1 arrow, 2 beam, 3 blast, 4 flame,
        // 6 frost, 7 totem, 8 sniper. A mismatch shows as a null cast. EXPECT is used because the
        // ASSERT macros return without a value, which a function with a result does not allow.
        EXPECT_TRUE(builder().BuildTower(Home(), r, c, &row));
        TowerBase* tower = Home().GetNodeByRowAndCol(r, c)->GetTower();
        Kind* kind = dynamic_cast<Kind*>(tower);
        EXPECT_NE(kind, nullptr);
        return *kind;
    }

    // An active enemy standing at `at` with `hp` health and `points` path points (so it is
    // `points` − 2 from the home).
    EnemyBase& Enemy(glm::vec3 at, float hp = 1000.0f, int points = 4) {
        // The order matters: the manager and the row are in place before RunPendingStarts starts
        // the component, and SetHp comes after both, so `hp` is what the enemy has when the test
        // goes on, whatever the row's HPMax says.
        engine::GameObject& object = runtime().activeScene()->CreateObject("Enemy");
        object.transform().SetPosition(at);
        EnemyBase& enemy = object.AddComponent<EnemyBase>();
        enemy.Manager = hub().EnemyManager.get();
        enemy.init(&enemyRow);
        runtime().RunPendingStarts();
        enemy.SetHp(hp);
        // A road going on beyond it, so that where it will be is never the road's end.
        std::vector<glm::vec3> path;
        // The first point is `at` itself and the others follow 0.5 apart along −z. The number of
        // points, not their spacing, is how a test says which enemy is nearer the home: 3 points
        // put it 1 away, 8 points put it 6 away.
        for (int i = 0; i < points; ++i) {
            path.push_back(at + glm::vec3(0.0f, 0.0f, -0.5f * static_cast<float>(i)));
        }
        enemy.StartMove(std::move(path));
        return enemy;
    }

    // Keeps the tower's own height, so the distance to the tower is exactly the offset given. The
    // tests at the range edge, which differ by 0.01 or 0.05, depend on that.
    glm::vec3 Near(const TowerBase& tower, float dx, float dz = 0.0f) {
        const glm::vec3 p = tower.transform().position();
        return {p.x + dx, p.y, p.z + dz};
    }

    // A deque, because push_back leaves references to its existing elements valid. Tests hold
    // several rows at once while towers have been built from their addresses; a vector could move
    // the rows when it grows.
    std::deque<GameConfigDataEntity_Tower> rows;
    GameConfigDataEntity_Enemy enemyRow;
};

TEST_F(TowerTest, TheShotTimerAllowsTheFirstShotAtOnceAndThenFollowsTheCappedRate) {
    struct Case {
        float rate;
        float max;
        float perStep;  // what the timer gains each step after a shot
    };
    // The three cases are a rate under its cap, one cut by it (5 becomes 2), and none at all. Ten
    // steps after the shot the timer must therefore stand at 0.08, 0.4 and 0.
    for (const Case c :
         {Case{0.4f, 1.0f, 0.4f * kStep}, Case{5.0f, 2.0f, 2.0f * kStep}, Case{0.0f, 1.0f, 0.0f}}) {
        SCOPED_TRACE(c.rate);
        GameConfigDataEntity_Tower& row = Row(3);
        row.ShotRate = c.rate;
        row.ShotRateMax = c.max;
        BlastTower& tower = Build<BlastTower>(row);
        EnemyBase& enemy = Enemy(Near(tower, 1.0f));
        Steps(1);
        EXPECT_EQ(tower.State, TowerState::SHOT_BULLET) << "fired at its first step";
        EXPECT_FLOAT_EQ(tower.ShotTimer(), 0.0f);
        Steps(10);
        EXPECT_NEAR(tower.ShotTimer(), 10.0f * c.perStep, 1e-4f);
        if (c.rate == 0.0f) {
            // Another 2 s with the enemy still in range. The state has gone back to IDLE, so the
            // first shot is over and no second one has begun.
            Steps(100);
            EXPECT_FLOAT_EQ(tower.ShotTimer(), 0.0f) << "a rate of 0 never fires again";
            EXPECT_EQ(tower.State, TowerState::IDLE);
        }
        // The next case builds on the same cell, which BuildTower refuses while a tower stands
        // there, and it must find only its own enemy in range.
        builder().DestroyTower(tower.Cell());
        runtime().Destroy(enemy.gameObject());
        Steps(1);
    }
}

TEST_F(TowerTest, ATargetAtTheRangeEdgeIsKeptAndOneBeyondItDropped) {
    BeamTower& tower = Build<BeamTower>(Row(2));
    EnemyBase& enemy = Enemy(Near(tower, 2.0f));
    Steps(6);
    ASSERT_EQ(tower.TargetEnemy(), &enemy);
    // PlaceAt puts the enemy there at once, without walking. One step has to be enough for the
    // tower to notice, both here and 0.01 farther out.
    enemy.PlaceAt(Near(tower, tower.Radius()));
    Steps(1);
    EXPECT_EQ(tower.TargetEnemy(), &enemy) << "exactly at Radius: kept";
    enemy.PlaceAt(Near(tower, tower.Radius() + 0.01f));
    Steps(1);
    EXPECT_EQ(tower.TargetEnemy(), nullptr);
    EXPECT_FALSE(tower.ConnectLineRender->gameObject().activeSelf()) << "the beam goes off";
}

TEST_F(TowerTest, RulesOtherThanTheTwoNamedOnesPickAnyEnemy) {
    struct Case {
        std::string rule;
        bool nearHome;  // picks the enemy nearer the home, else the first in the list
    };
    // Names are matched exactly: the lower-case spelling of the first rule counts as unknown and
    // falls back to the first enemy in the list, as the empty name does.
    for (const Case& c :
         {Case{"ClosestToUserHome", true}, Case{"InRadius", false}, Case{"AnyOne", false},
          Case{"", false}, Case{"closesttouserhome", false}}) {
        SCOPED_TRACE(c.rule);
        GameConfigDataEntity_Tower& row = Row(2);
        row.GetTargetEnemyLike = c.rule;
        TowerBase& tower = Build<BeamTower>(row);
        // The enemy nearer the home is made second on purpose. If it were first, the rule and the
        // fallback would pick the same one and the test would show nothing. Both stand 1.0 from
        // the tower, on opposite sides, so the distance to the tower cannot decide either.
        EnemyBase& first = Enemy(Near(tower, 1.0f), 1000.0f, 8);
        EnemyBase& nearer = Enemy(Near(tower, -1.0f), 1000.0f, 3);
        // Called directly, so the choice is checked before any step can move, hurt or drop a
        // target.
        tower.UpdateTargetEnemy();
        EXPECT_EQ(tower.TargetEnemy(), c.nearHome ? &nearer : &first);
        builder().DestroyTower(tower.Cell());
        runtime().Destroy(first.gameObject());
        runtime().Destroy(nearer.gameObject());
        Steps(1);
    }
}

TEST_F(TowerTest, ArrowTowerHoldsAtADoomedTargetAndReloadsSplashArrowsAfterRefresh) {
    ArrowTower& tower = Build<ArrowTower>(Row(1));
    EnemyBase& enemy = Enemy(Near(tower, 1.5f));
    Steps(6);
    ASSERT_EQ(tower.TargetEnemy(), &enemy);
    // Reserves 5000 damage against 1000 health, as projectiles on their way would. Reservations
    // are a running sum, so the same amount has to be given back further down before the tower
    // will shoot.
    enemy.BulletLock(5000.0f);  // doomed now
    Steps(100);
    EXPECT_EQ(tower.TargetEnemy(), &enemy) << "kept";
    ASSERT_NE(tower.LoadedArrow(), nullptr);
    EXPECT_FALSE(tower.LoadedArrow()->Flying()) << "but not shot at";

    // The explosion radius belongs to each arrow, so one loaded before the bonus would still fly
    // without splash. Discarding it makes the reload bring an arrow with the new radius.
    builder().AddBulletRadiusForBuilt(1, 1.2f);
    EXPECT_EQ(tower.LoadedArrow(), nullptr) << "the loaded arrow is thrown away";
    EXPECT_EQ(tower.Mesh_Tower_1_Bottom->mesh, tower.MeshList_Tower_1_Bottom[1]);
    // min(0.9, 0.25) is 0.25 s, or 12.5 steps, so the new arrow is there after 13; 20 steps leave
    // some room.
    Steps(20);  // the reload delay: min(1 × 0.9, 2.5 / 10) s
    ASSERT_NE(tower.LoadedArrow(), nullptr);
    EXPECT_FLOAT_EQ(tower.LoadedArrow()->BulletExplodeRadius(), 1.2f);

    enemy.BulletUnLock(5000.0f);
    Steps(60);
    EXPECT_LT(enemy.Hp(), 1000.0f) << "now it shoots, and the splash arrow hits";
}

TEST_F(TowerTest, ReservationsAddUpAndFallBackAsProjectilesArrive) {
    EnemyBase& enemy = Enemy({0.0f, 0.3f, -20.0f});
    std::vector<Bullet_Tower_Snipe*> bullets;
    for (int i = 0; i < 3; ++i) {
        engine::GameObject* object = runtime().Instantiate(hub().Prefabs->Bullet_Tower_Snipe);
        // All start above the hit point at 0.3, so each acts at the end of its flight and not at
        // its first step, as one fired from below would.
        object->transform().SetPosition({0.0f, 2.0f + static_cast<float>(i), -20.0f});
        auto* bullet = object->GetComponent<Bullet_Tower_Snipe>();
        bullet->SetKeeper(&builder());
        // Flight times of 0.1, 0.2 and 0.3 s end near steps 5, 10 and 15. The check after 7 steps
        // falls between the first and second landing, the one after 17 behind the third.
        bullet->SetAttackTarget(&enemy, 0.1f * static_cast<float>(i + 1),
                                enemy.transform().position(), 10.0f);
        bullets.push_back(bullet);
    }
    // Damage is reserved as soon as a projectile is aimed: 3 × 10. Each landing then moves 10 from
    // the reservation to real loss, so 30, 20, 0 reserved goes with 1000, 990, 970 health.
    EXPECT_FLOAT_EQ(enemy.HpMaybeLoss(), 30.0f);
    Steps(7);  // the first has landed
    EXPECT_FLOAT_EQ(enemy.HpMaybeLoss(), 20.0f);
    EXPECT_FLOAT_EQ(enemy.Hp(), 990.0f);
    Steps(10);
    EXPECT_FLOAT_EQ(enemy.HpMaybeLoss(), 0.0f);
    EXPECT_FLOAT_EQ(enemy.Hp(), 970.0f);
}

// Every row of the arrival tables: what a projectile does on arrival, with a live target or
// one that died in flight, with or without splash.
TEST_F(TowerTest, ProjectileArrivals) {
    enum class Kind { Arrow, IceBall, Mortar, Snipe };
    struct Case {
        Kind kind;
        bool targetLives;
        float splash;
        float targetLoss;  // health the target loses, when it lives
        float nearbyLoss;  // health an enemy 0.5 from the impact loses
        bool nearbySlowed;
    };
    // With splash and a live target the target still loses 10, not 20: the direct hit and the
    // explosion do not add up on it. If the target is gone, only splash does anything. An ice ball
    // slows bystanders through its splash alone.
    const Case cases[] = {
        {Kind::Arrow, true, 0.0f, 10.0f, 0.0f, false},
        {Kind::Arrow, true, 1.0f, 10.0f, 10.0f, false},
        {Kind::Arrow, false, 0.0f, 0.0f, 0.0f, false},
        {Kind::Arrow, false, 1.0f, 0.0f, 10.0f, false},
        {Kind::IceBall, true, 0.0f, 10.0f, 0.0f, false},
        {Kind::IceBall, true, 1.0f, 10.0f, 10.0f, true},
        {Kind::IceBall, false, 0.0f, 0.0f, 0.0f, false},
        {Kind::IceBall, false, 1.0f, 0.0f, 10.0f, true},
        {Kind::Mortar, true, 1.0f, 10.0f, 10.0f, false},
        {Kind::Mortar, false, 1.0f, 0.0f, 10.0f, false},
        {Kind::Snipe, true, 0.0f, 10.0f, 0.0f, false},
        {Kind::Snipe, false, 0.0f, 0.0f, 0.0f, false},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(n++);
        // `n` has already been raised by the trace line, so the cases stand at x = 10, 20, 30 and
        // so on. Enemies of earlier cases are not removed; 10 apart, they are far outside a splash
        // of 1.
        const glm::vec3 at(static_cast<float>(n) * 10.0f, 0.0f, -30.0f);
        EnemyBase& target = Enemy(at);
        EnemyBase& nearby = Enemy(at + glm::vec3(0.5f, 0.0f, 0.0f));
        // Turns false once the enemy is destroyed, so a target that wrongly died is reported by
        // the ASSERT below before its health is read.
        const engine::Ref<EnemyBase> targetRef(target);
        const PrefabDatabase& prefabs = *hub().Prefabs;
        const glm::vec3 start = at + glm::vec3(-2.0f, 1.0f, 0.0f);
        engine::GameObject* object =
            runtime().Instantiate(c.kind == Kind::Arrow     ? prefabs.Bullet_Tower_Arrow
                                  : c.kind == Kind::IceBall ? prefabs.Bullet_Tower_IceBall
                                  : c.kind == Kind::Mortar  ? prefabs.Bullet_Tower_Mortar
                                                            : prefabs.Bullet_Tower_Snipe);
        object->transform().SetPosition(start);
        object->GetComponent<BulletBase>()->SetKeeper(&builder());
        Steps(1);
        // Half a unit below the target. The bystander is then √(0.25 + 0.25) ≈ 0.71 from the
        // impact, within the splash of 1 even when height counts.
        const glm::vec3 hit = at + glm::vec3(0.0f, -0.5f, 0.0f);
        // The component found decides the call, since each kind takes its own arguments. All fly
        // 0.5 s and carry 10 damage. The sniper round has no splash argument, which is why its
        // rows have none.
        if (auto* arrow = object->GetComponent<Bullet_Tower_Arrow>()) {
            arrow->SetBulletExplodeRadius(c.splash);
            arrow->SetAttackTarget(&target, 0.5f, hit, 1.0f, 10.0f);
        } else if (auto* ball = object->GetComponent<Bullet_Tower_IceBall>()) {
            ball->SetAttackTarget(&target, 0.5f, hit, 10.0f, 2.0f, 0.5f, c.splash);
        } else if (auto* shell = object->GetComponent<Bullet_Tower_Mortar>()) {
            shell->SetAttackTarget(&target, 0.5f, hit, 1.0f, 10.0f, c.splash);
        } else {
            object->GetComponent<Bullet_Tower_Snipe>()->SetAttackTarget(&target, 0.5f, hit, 10.0f);
        }
        // Destroyed after the shot was aimed, so the projectile loses its target in flight and has
        // to finish on the hit point it was given.
        if (!c.targetLives) {
            runtime().Destroy(target.gameObject());
        }
        // 0.8 s, comfortably past the 25 steps of flight.
        Steps(40);
        if (c.targetLives) {
            ASSERT_TRUE(targetRef);
            EXPECT_FLOAT_EQ(target.Hp(), 1000.0f - c.targetLoss);
            EXPECT_FLOAT_EQ(target.HpMaybeLoss(), 0.0f);
        }
        EXPECT_FLOAT_EQ(nearby.Hp(), 1000.0f - c.nearbyLoss);
        EXPECT_EQ(nearby.IsSlowMoving(), c.nearbySlowed);
    }
}

// A straight projectile aimed at a live target meets the height test where it ends: from above
// the hit point it lands exactly on it when its progress reaches 1; from below it acts at its
// first step. Heights chosen where S + (H - S) x 1 in floats lands a hair above H.
TEST_F(TowerTest, StraightProjectilesArriveWhereverTheyAreFiredFrom) {
    enum class Kind { IceBall, Snipe };
    struct Case {
        const char* name;
        Kind kind;
        float startY;
        float hitY;
        int lastStep;  // the step at which it must have acted at the latest
    };
    // 0.5 s of flight: progress reaches 1 at step 25, or 26 with the timer's rounding.
    const Case cases[] = {
        {"ice ball from above, flat ground", Kind::IceBall, 1.3f, 0.2f, 26},
        {"ice ball from above, down a height step", Kind::IceBall, 2.3f, 0.45f, 26},
        {"ice ball from below, flat ground", Kind::IceBall, 0.15f, 0.35f, 1},
        {"ice ball from below, up a height step", Kind::IceBall, 0.9f, 1.45f, 1},
        {"sniper round from above, flat ground", Kind::Snipe, 1.3f, 0.35f, 26},
        {"sniper round from above, down a height step", Kind::Snipe, 2.3f, 0.15f, 26},
        {"sniper round from below, flat ground", Kind::Snipe, 0.2f, 0.35f, 1},
        {"sniper round from below, up a height step", Kind::Snipe, 0.9f, 1.45f, 1},
    };
    int n = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::vec3 at(static_cast<float>(++n) * 10.0f, 0.0f, -40.0f);
        EnemyBase& target = Enemy(at);
        const PrefabDatabase& prefabs = *hub().Prefabs;
        engine::GameObject* object = runtime().Instantiate(
            c.kind == Kind::IceBall ? prefabs.Bullet_Tower_IceBall : prefabs.Bullet_Tower_Snipe);
        object->transform().SetPosition({at.x - 2.0f, c.startY, at.z + 1.0f});
        auto* bullet = object->GetComponent<BulletBase>();
        bullet->SetKeeper(&builder());
        Steps(1);
        const glm::vec3 hit(at.x, c.hitY, at.z);
        if (auto* ball = object->GetComponent<Bullet_Tower_IceBall>()) {
            ball->SetAttackTarget(&target, 0.5f, hit, 10.0f, 2.0f, 0.5f, 0.0f);
        } else {
            object->GetComponent<Bullet_Tower_Snipe>()->SetAttackTarget(&target, 0.5f, hit, 10.0f);
        }
        // The projectile may be destroyed when it arrives, so it is watched through a Ref: the
        // loop ends when it is gone or no longer flying. The limit of 100 steps keeps one that
        // does not arrive from hanging the test.
        const engine::Ref<BulletBase> flying(*bullet);
        int step = 0;
        while (step < 100 && flying && flying->Flying()) {
            Steps(1);
            ++step;
        }
        EXPECT_LE(step, c.lastStep);
        // The lower bound catches a projectile that acts too early. Progress grows by 0.02 / 0.5 =
        // 0.04 a step and reaches 1 at step 25, so from above only 25 or 26 will do; from below it
        // must be exactly step 1.
        EXPECT_GE(step, c.lastStep == 1 ? 1 : c.lastStep - 1);
        EXPECT_FLOAT_EQ(target.Hp(), 990.0f) << "the target is hit";
        EXPECT_FLOAT_EQ(target.HpMaybeLoss(), 0.0f) << "and its damage no longer reserved";
        if (c.startY > c.hitY && flying) {
            // Compared exactly, without a tolerance: the last step must put it on the hit point
            // itself and not on the rounded result of the interpolation.
            EXPECT_EQ(flying->transform().position(), hit) << "it ends exactly on the hit point";
        }
    }
}

TEST_F(TowerTest, ABeamPlaysItsShotOncePerEngagementAndNarrows) {
    GameConfigDataEntity_Tower& row = Row(2);
    row.ShotRate = 1.0f;
    row.ShotRateMax = 1.0f;
    BeamTower& tower = Build<BeamTower>(row);
    EnemyBase& enemy = Enemy(Near(tower, 1.0f));
    Steps(3);
    ASSERT_EQ(tower.TargetEnemy(), &enemy);
    const float width = tower.ConnectLineRender->endWidth;
    const float timer = tower.ShotTimer();
    Steps(10);
    // At a rate of 1 the timer gains 0.02 a step, 0.2 over these ten. A second shot would have set
    // it back to 0.
    EXPECT_NEAR(tower.ShotTimer(), timer + 10 * kStep, 1e-4f) << "fired once, when it came on";
    // Ten halvings leave 1/1024 of the width, which is under 1/500; nine would leave 1/512, also
    // under it, but eight would not.
    EXPECT_LT(tower.ConnectLineRender->endWidth, width / 500.0f) << "halved at every step";
    // Thirteen steps have run by now and twelve of them dealt damage.
    EXPECT_NEAR(enemy.Hp(), 1000.0f - row.DamageSec * kStep * 12, 0.05f);
}

TEST_F(TowerTest, TheBlastReachesATenthBeyondTheRangeOneSecondAfterTheShot) {
    BlastTower& tower = Build<BlastTower>(Row(3));
    const float reach = tower.Radius() * 1.1f;
    // Needed to set off the shot: `inside` stands beyond Radius, where the tower does not pick
    // targets, and is reached only by the extra tenth of the blast.
    Enemy(Near(tower, -1.0f));  // the target, in range
    EnemyBase& inside = Enemy(Near(tower, reach - 0.05f));
    EnemyBase& outside = Enemy(Near(tower, 0.0f, reach + 0.05f));
    Steps(1);
    ASSERT_EQ(tower.State, TowerState::SHOT_BULLET);
    // The shot came at the first step, so this is 0.98 s after it and the two further steps make
    // 1.02 s.
    Steps(49);
    EXPECT_FLOAT_EQ(inside.Hp(), 1000.0f) << "not before 1 s";
    Steps(2);
    EXPECT_FLOAT_EQ(inside.Hp(), 1000.0f - tower.ConfigData()->Damage);
    EXPECT_FLOAT_EQ(outside.Hp(), 1000.0f);
}

TEST_F(TowerTest, TheFlameListIsRefreshedEveryThreeTenthsOfASecond) {
    FlameTower& tower = Build<FlameTower>(Row(4));
    EnemyBase& target = Enemy(Near(tower, 0.5f));
    // One beside it that waits a moment, then walks out of the flame.
    GameConfigDataEntity_Enemy quick = enemyRow;
    quick.MoveSpeed = 10.0f;  // 0.1 s a segment
    // Made by hand because Enemy() would give it the slow row and a straight path; the order of
    // setting up is the same.
    engine::GameObject& object = runtime().activeScene()->CreateObject("Leaving");
    const glm::vec3 beside = Near(tower, 0.5f, 1.0f);
    object.transform().SetPosition(beside);
    EnemyBase& leaving = object.AddComponent<EnemyBase>();
    leaving.Manager = hub().EnemyManager.get();
    leaving.init(&quick);
    runtime().RunPendingStarts();
    leaving.SetHp(1000.0f);
    // Far enough ahead that it is still on its way when the test ends (0.1 s a point).
    leaving.StartMove({beside, beside, Near(tower, 0.5f, 9.0f), Near(tower, 0.5f, 30.0f),
                       Near(tower, 0.5f, 40.0f), Near(tower, 0.5f, 50.0f), Near(tower, 0.5f, 60.0f),
                       Near(tower, 0.5f, 70.0f)});
    Steps(3);
    ASSERT_EQ(tower.TargetEnemy(), &target);
    ASSERT_EQ(tower.Burning().size(), 2u);
    Steps(9);  // 0.24 s: it has left the flame
    ASSERT_GT(glm::distance(leaving.transform().position(), target.transform().position()),
              tower.BulletRadius());
    const float hp = leaving.Hp();
    // Step 14, 0.28 s: the list of burning enemies is still the old one, so an enemy already out
    // of reach goes on losing health.
    Steps(2);
    EXPECT_LT(leaving.Hp(), hp) << "it burns on until the refresh at 0.3 s";
    // Step 19, 0.38 s, is past the refresh. From here its health must stand still, while the
    // target stays the one entry in the list.
    Steps(5);
    const float after = leaving.Hp();
    Steps(5);
    EXPECT_FLOAT_EQ(leaving.Hp(), after);
    EXPECT_EQ(tower.Burning().size(), 1u);
    EXPECT_LT(target.Hp(), 1000.0f);
}

TEST_F(TowerTest, TheFrostTowerLeavesASlowedTargetForOneThatIsNot) {
    FrostTower& tower = Build<FrostTower>(Row(6));
    EnemyBase& slowed = Enemy(Near(tower, 1.0f), 1000.0f, 3);
    slowed.SlowDown(100.0f, 0.5f);
    tower.UpdateTargetEnemy();
    EXPECT_EQ(tower.TargetEnemy(), &slowed) << "the only one: kept though slowed";
    Steps(3);
    EXPECT_EQ(tower.TargetEnemy(), &slowed);
    // `slowed` is both earlier in the list and nearer the home (3 points against 8), so neither of
    // these can explain the change of target; only the slow can.
    EnemyBase& fresh = Enemy(Near(tower, -1.0f), 1000.0f, 8);
    Steps(1);
    EXPECT_EQ(tower.TargetEnemy(), &fresh);
}

// A blast tower ready to fire with nobody in range, and a frost tower whose target and every
// other enemy in range are slowed, repeat their search only once something near them changed,
// and still turn to a newcomer at the step it arrives.
TEST_F(TowerTest, WaitingTowersSearchAgainOnlyWhenSomethingNearChanged) {
    // Zero instead of the fixture's 0.001, so that not even a tiny movement can count as a change
    // near a tower.
    enemyRow.MoveSpeed = 0.0f;  // they stand where they are put
    const EnemyManager& enemies = *hub().EnemyManager;
    BlastTower& blast = Build<BlastTower>(Row(3), 5, 4);
    // Keeps the list of enemies from being empty, so the unchanged count below comes from the
    // tower not asking and not from there being nobody to ask about.
    Enemy(Near(blast, 0.0f, 40.0f));  // far away
    Steps(2);
    std::uint64_t before = enemies.QueriesAnswered();
    Steps(50);
    EXPECT_EQ(enemies.QueriesAnswered(), before) << "nothing near changed in a second";
    Enemy(Near(blast, 1.0f));
    Steps(1);
    EXPECT_EQ(blast.State, TowerState::SHOT_BULLET) << "it fires at once at the newcomer";
    // Its own searches would otherwise be counted together with those of the frost tower.
    builder().DestroyTower(blast.Cell());

    FrostTower& frost = Build<FrostTower>(Row(6), 4, 1);
    EnemyBase& slowed = Enemy(Near(frost, 1.0f), 1000.0f, 3);
    EnemyBase& other = Enemy(Near(frost, 1.5f), 1000.0f, 3);
    slowed.SlowDown(100.0f, 0.5f);
    other.SlowDown(100.0f, 0.5f);
    Steps(3);
    ASSERT_NE(frost.TargetEnemy(), nullptr);
    before = enemies.QueriesAnswered();
    Steps(50);
    // Fewer than 10 searches in 50 steps. The count cannot be 0 here, because the tower goes on
    // shooting and each hit changes an enemy near it.
    EXPECT_LT(enemies.QueriesAnswered() - before, 10u)
        << "a search after each of its hits, not one every step";
    EnemyBase& comer = Enemy(Near(frost, -1.0f));  // not slowed
    Steps(1);
    EXPECT_EQ(frost.TargetEnemy(), &comer);
}

TEST_F(TowerTest, TheTotemSlowsInItsWiderRangeWhileItsAuraKeepsTheOldRadius) {
    SlowingTotem& tower = Build<SlowingTotem>(Row(7));
    Steps(1);
    const float shown = tower.ShownRadius();
    // One beyond the range. The bonus of 2 then puts it one inside, so the same enemy shows both
    // sides of the change without being moved.
    EnemyBase& enemy = Enemy(Near(tower, tower.Radius() + 1.0f));
    Steps(10);
    EXPECT_FALSE(enemy.IsSlowMoving());
    builder().AddRadiusForBuilt(7, 2.0f);
    Steps(10);
    EXPECT_TRUE(enemy.IsSlowMoving());
    EXPECT_FLOAT_EQ(tower.ShownRadius(), shown);
    EXPECT_FLOAT_EQ(enemy.Hp(), 1000.0f) << "no damage";
}

TEST_F(TowerTest, TheTotemIsCreditedWithTheShareOfOthersHitsThatItsSlowAdds) {
    SlowingTotem& totem = Build<SlowingTotem>(Row(7), 4, 4);
    BeamTower& beam = Build<BeamTower>(Row(2), 5, 4);
    EnemyBase& enemy = Enemy(Near(beam, 1.0f));
    EnemyBase& outside = Enemy(Near(totem, totem.Radius() + 3.0f));
    Steps(2);
    ASSERT_TRUE(enemy.IsSlowMoving());
    ASSERT_FALSE(outside.IsSlowMoving());
    // Taken as differences from here on, because a hit during the first two steps may have landed
    // before the slow began and would earn the totem nothing.
    const float dealtBefore = beam.DamageDealt();
    const float helpedBefore = totem.DamageHelped();
    Steps(100);
    const float dealt = beam.DamageDealt() - dealtBefore;
    ASSERT_GT(dealt, 0.0f);
    // The share is 1 − SlowSpeedPercent: at a speed of 0.5, a hit of 10 credits the totem with 5.
    EXPECT_NEAR(totem.DamageHelped() - helpedBefore,
                dealt * (1.0f - totem.ConfigData()->SlowSpeedPercent), 1e-3f * dealt)
        << "half of what an enemy at half speed takes is the slow's";
    EXPECT_FLOAT_EQ(totem.DamageDealt(), 0.0f) << "it deals nothing itself";
    EXPECT_FLOAT_EQ(beam.DamageHelped(), 0.0f);

    // The match's record keeps both apart, by kind.
    double recorded = 0.0;
    for (const GameManager::TowerRecord& record : hub().MatchRecord().towers) {
        recorded += record.type == 7 ? record.damageHelped : 0.0;
        // Compares two truths, so it checks both ways: the totem's record must show help, and that
        // of any other kind must show none.
        EXPECT_EQ(record.type == 7, record.damageHelped > 0.0) << record.type;
    }
    EXPECT_NEAR(recorded, totem.DamageHelped(), 1e-3);
}

TEST_F(TowerTest, TheSniperShootsOncePerTargetAndPausesAfterwards) {
    SniperTower& tower = Build<SniperTower>(Row(8));
    EnemyBase& enemy = Enemy(Near(tower, 3.0f));
    Steps(1);
    tower.UpdateTargetEnemy();
    Steps(1);
    EXPECT_EQ(tower.TargetEnemy(), nullptr) << "given up after the shot";
    // The full pause: the step that fires does not yet count it down.
    EXPECT_FLOAT_EQ(tower.CoolTimer(), 3.0f / 10.0f);
    EXPECT_GT(enemy.HpMaybeLoss(), 0.0f);
    tower.UpdateTargetEnemy();
    const glm::quat aim = tower.RotatePart->transform().rotation();
    // From the tower's +x side to its +z side, a quarter turn, so any turning would show in the
    // rotation. The five steps use 0.1 s of the 0.3 s pause.
    enemy.PlaceAt(Near(tower, 0.0f, 3.0f));  // somewhere else to look at
    Steps(5);
    EXPECT_EQ(tower.RotatePart->transform().rotation(), aim) << "no turning while it cools";
    EXPECT_GT(tower.CoolTimer(), 0.0f);
}

TEST_F(TowerTest, BonusesAddOrReplaceAndSkipTheExcludedKindsAndLaterTowers) {
    TowerBase& arrow = Build<ArrowTower>(Row(1), 5, 4);
    TowerBase& beam = Build<BeamTower>(Row(2), 4, 4);
    TowerBase& totem = Build<SlowingTotem>(Row(7), 4, 2);
    builder().AddDamageForBuilt(1, 1.5f);
    builder().AddDamageForBuilt(1, 2.0f);
    builder().AddDamageForBuilt(2, 1.5f);
    builder().AddDamageForBuilt(2, 2.0f);
    // The arrow tower sums its damage bonuses, 1.5 + 2.0; the beam's damage per second keeps just
    // the latest one.
    EXPECT_FLOAT_EQ(arrow.EventDamage(), 3.5f);
    EXPECT_FLOAT_EQ(beam.EventDamageSec(), 2.0f);

    builder().AddShotRateForBuilt(1, 1.2f);
    builder().AddShotRateForBuilt(1, 1.5f);
    EXPECT_FLOAT_EQ(arrow.ShotRate(), std::min(arrow.ConfigData()->ShotRateMax, 1.5f));

    // Bonuses for all towers pass over some kinds: the totem takes neither damage nor shot rate
    // and the beam takes no shot rate, but the totem does take radius.
    builder().AddDamageForAllBuilt(1.0f);
    builder().AddShotRateForAllBuilt(1.1f);
    builder().AddRadiusForAllBuilt(0.5f);
    EXPECT_FLOAT_EQ(totem.EventDamage(), 0.0f);
    EXPECT_FLOAT_EQ(beam.EventShotRate(), 0.0f);
    EXPECT_FLOAT_EQ(totem.EventShotRate(), 0.0f);
    EXPECT_FLOAT_EQ(totem.EventRadius(), 0.5f);
    EXPECT_FLOAT_EQ(beam.EventDamageSec(), 1.0f) << "replaced";

    // A tower built later has none of it; one on a cell of height 3 reaches 3 farther.
    Home().GetNodeByRowAndCol(6, 4)->data->Height = 3;
    TowerBase& later = Build<ArrowTower>(Row(1), 6, 4);
    EXPECT_FLOAT_EQ(later.EventDamage(), 0.0f);
    EXPECT_FLOAT_EQ(later.Radius(), later.ConfigData()->Radius + 3.0f);
}

TEST_F(TowerTest, BuildingKeepsTheChosenCardOnlyWhenItFails) {
    const GameConfigDataEntity_Tower* row = hub().GameConfigDataManager->GetTowerConfigData(5);
    builder().SetCurrBuildInfo_Tower(row);
    EXPECT_TRUE(builder().BuildTower(Home(), 5, 4, builder().CurrBuildInfo_Tower()));
    EXPECT_EQ(builder().CurrBuildInfo_Tower(), nullptr);
    // Chosen again, since the successful build cleared it. Both refusals below, an occupied cell
    // and one outside the island, must leave it chosen.
    builder().SetCurrBuildInfo_Tower(row);
    EXPECT_FALSE(builder().BuildTower(Home(), 5, 4, row)) << "the cell has a tower";
    EXPECT_FALSE(builder().BuildTower(Home(), 9, 9, row)) << "no such cell";
    EXPECT_EQ(builder().CurrBuildInfo_Tower(), row);
    EXPECT_TRUE(builder().HasTowerTypeBuilt(5));
    EXPECT_EQ(builder().GetTowerTypeBuiltList(5).size(), 1u);
    // Removal has to clear both records of the tower, the builder's list by type and the cell's
    // own reference; a leftover in the cell would block building there.
    builder().DestroyTower(Home().GetNodeByRowAndCol(5, 4));
    EXPECT_FALSE(builder().HasTowerTypeBuilt(5));
    EXPECT_EQ(Home().GetNodeByRowAndCol(5, 4)->GetTower(), nullptr);
}

}  // namespace
}  // namespace skerry
