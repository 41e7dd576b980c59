// Reals that the rules turn into whole coins, health or path indices are brought into range
// first: a stored event worth more coins or health than an int holds, a stored trade route
// added to a drawn one, a prediction with a huge speed or time.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "cards/EventCatalogue.h"
#include "config/EventId.h"
#include "config/GameConfigDataManager.h"
#include "enemies/EnemyBase.h"
#include "enemies/EnemyManager.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "game/GameManager.h"
#include "tests/support/GameFixture.h"

namespace skerry {
namespace {

constexpr int kMax = std::numeric_limits<int>::max();
const float kInf = std::numeric_limits<float>::infinity();

class RealToIntTest : public testing::GameFixture {};

TEST_F(RealToIntTest, AStoredTradeRouteBeyondAnIntPaysTheMostCoins) {
    struct Case {
        float coins;
        int expected;
    };
    for (const Case c : {Case{1e30f, kMax}, Case{kInf, kMax}, Case{3e9f, kMax}, Case{12.5f, 12}}) {
        SCOPED_TRACE(c.coins);
        hub().SetCoin(0);
        hub().StoreEvent(ToInt(EventId::TradeRoute), c.coins);
        hub().StartWaveNow();
        EXPECT_EQ(hub().GetCoin(), c.expected);  // was 0: the cast gave the lowest int
        hub().RemoveEvent(EventId::TradeRoute);
    }
}

TEST_F(RealToIntTest, AStoredLighthouseKeeperBeyondAnIntHealsToTheFull) {
    hub().StoreEvent(ToInt(EventId::LighthouseKeeper), 1e30f);
    // It heals at three wave starts in ten: enough starts that some do.
    int heals = 0;
    for (int i = 0; i < 30; ++i) {
        hub().SetHP(5.0f);
        hub().StartWaveNow();
        ASSERT_NE(hub().GetPhase(), MatchPhase::GameOver)
            << "a heal of the lowest int ended the match";
        EXPECT_TRUE(hub().GetHP() == 5.0f || hub().GetHP() == hub().GetHPMax()) << hub().GetHP();
        heals += hub().GetHP() == hub().GetHPMax() ? 1 : 0;
    }
    EXPECT_GT(heals, 0);
}

TEST_F(RealToIntTest, ADrawnTradeRouteAddsAStoredValueBeyondAnIntAsTheMostCoins) {
    const GameConfigDataEntity_Event* row = nullptr;
    for (const GameConfigDataEntity_Event& event :
         hub().GameConfigDataManager->GetEventConfigDataList()) {
        if (event.ID == ToInt(EventId::TradeRoute)) {
            row = &event;
        }
    }
    ASSERT_NE(row, nullptr);
    for (const float stored : {1e30f, kInf, 3e9f}) {
        SCOPED_TRACE(stored);
        engine::Random random(3);
        const float value = DrawEventValue(*row, random, 100, stored);
        EXPECT_GE(value, static_cast<float>(kMax));  // was negative
    }
    engine::Random random(3);
    const float value = DrawEventValue(*row, random, 100, 7.9f);
    EXPECT_GE(value, row->NumMin + 7.0f);
    EXPECT_LE(value, row->NumMax + 7.0f);
}

TEST_F(RealToIntTest, APredictionWithAHugeSpeedOrTimeStopsAtThePathsEnd) {
    GameConfigDataEntity_Enemy row;
    row.ID = 1;
    row.HPMax = 10;
    row.MoveSpeed = 2.0f;
    row.RotateSpeed = 8.0f;
    engine::GameObject& object = runtime().activeScene()->CreateObject("Enemy");
    EnemyBase& enemy = object.AddComponent<EnemyBase>();
    enemy.Manager = hub().EnemyManager.get();
    enemy.init(&row);
    runtime().RunPendingStarts();
    const std::vector<glm::vec3> path = {{0, 0, 0}, {2, 0, 0}, {2, 0, 6}};
    enemy.StartMove(path);

    struct Case {
        std::string name;
        float speedFactor;
        float time;
    };
    const std::vector<Case> toTheEnd = {
        {"a huge time", 1.0f, 1e30f},      {"an infinite time", 1.0f, kInf},
        {"a huge speed", 1e30f, 1.0f},     {"an infinite speed", kInf, 1.0f},
        {"past the last int", 1.0f, 3e9f},
    };
    for (const Case& c : toTheEnd) {
        SCOPED_TRACE(c.name);
        enemy.SetEventMoveSpeed(c.speedFactor);
        EXPECT_EQ(enemy.GetTimeSetMove(c.time), path.back());
    }
    // An infinite speed for no time, and a time far behind: where it stands, or the path's
    // start; never beyond the path.
    enemy.SetEventMoveSpeed(kInf);
    EXPECT_EQ(enemy.GetTimeSetMove(0.0f), path.front());
    enemy.SetEventMoveSpeed(1.0f);
    EXPECT_EQ(enemy.GetTimeSetMove(-1e30f), path.front());
    EXPECT_EQ(enemy.GetTimeSetMove(-kInf), path.front());
}

}  // namespace
}  // namespace skerry
