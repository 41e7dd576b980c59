// The event store and every event card of the catalogue, used from the hand in a real match.

#include "cards/EventStore.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "config/GameConfigDataManager.h"
#include "enemies/EnemyBase.h"
#include "enemies/EnemyManager.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/widgets/Toggle.h"
#include "input/InputManager.h"
#include "tests/support/GameFixture.h"
#include "towers/BuilderTowerManager.h"
#include "towers/TowerBase.h"
#include "ui/Event_HandCard.h"
#include "ui/HandCardBase.h"
#include "ui/Hud.h"
#include "world/Island.h"
#include "world/IslandManager.h"
#include "world/Node.h"

namespace skerry {
namespace {

// Setting an id again overwrites its number in place: 34 ends at 3, not 8, and still stands before
// 36, which was stored between the two calls. An event stored without a number reads as 0.
TEST(EventStoreTest, OneEventPerIdReplacedNeverCombinedAndKeptInStoreOrder) {
    EventStore store;
    store.SetEventData(34, 5.0f);
    store.SetEventData(36);
    store.SetEventData(34, 3.0f);  // a second bounty before the wave: the later one counts
    ASSERT_TRUE(store.GetEventData(34).has_value());
    EXPECT_FLOAT_EQ(store.GetEventData(34)->Num, 3.0f);
    EXPECT_FLOAT_EQ(store.GetEventData(36)->Num, 0.0f);
    std::vector<int> order;
    for (const EventData& event : store.StoredEvents()) {
        order.push_back(event.ID);
    }
    EXPECT_EQ(order, (std::vector<int>{34, 36}));
    store.RemoveEventData(34);
    store.RemoveEventData(99);  // none stored: nothing happens
    EXPECT_FALSE(store.GetEventData(34).has_value());
    EXPECT_EQ(store.StoredEvents().size(), 1u);
}

// Runs event cards in a match whose first tower already stands. The first helpers are public
// because the catalogue test's checks reach them through an EventsTest reference, and C++ gives a
// derived test class no access to protected members that way.
class EventsTest : public testing::GameFixture {
public:
    GameManager& Hub() { return hub(); }
    // at() throws when no tower stands, so this relies on the frames that SetUp lets pass.
    TowerBase& FirstTower() { return *hub().BuilderTowerManager->Towers().at(0); }
    // Enemies still waiting to start, summed over the outlets of all islands.
    std::size_t Waiting() {
        std::size_t count = 0;
        for (const auto& outlet : hub().IslandManager->AllIslandOutletDataList()) {
            count += outlet->AllWaitStartEnemy.size();
        }
        return count;
    }
    const EventStore& store() { return hub().Events(); }

protected:
    void SetUp() override {
        GameFixture::SetUp();
        Frames(150);  // the home rises with its first tower (an arrow tower)
    }

    // Gives the catalogue's row, or for an id the catalogue lacks a blank row with only the ID
    // set, so that unknown events can be played too.
    const GameConfigDataEntity_Event& Event(int id) {
        for (const auto& row : hub().GameConfigDataManager->GetEventConfigDataList()) {
            if (row.ID == id) {
                return row;
            }
        }
        custom.push_back({});
        custom.back().ID = id;
        return custom.back();
    }

    // Adds the card to the hand, then taps it and its use button as a player would.
    void Use(int id, float value) {
        hub().AddEventHandCard(&Event(id), value);
        // A new card goes to the front of the hand, so the one just added is widget 0.
        auto* card = dynamic_cast<Event_HandCard*>(&CardWidget(0));
        ASSERT_NE(card, nullptr);
        // The use button is shown only on a selected card, so the card is clicked and given a
        // frame before the button is pressed.
        card->GetComponent<engine::Toggle>()->Click();
        Frames(1);
        ASSERT_TRUE(card->Btn_Use->gameObject().activeInHierarchy());
        card->Btn_Use->onClick.Invoke();
        Frames(1);
    }

    // A deque, because push_back leaves references to its earlier elements valid. Event returns
    // such a reference and Use hands its address to the hand, where a growing vector would leave
    // it dangling.
    std::deque<GameConfigDataEntity_Event> custom;
};

TEST_F(EventsTest, EveryCatalogueEventDoesWhatItSaysAndLeavesTheHand) {
    struct Case {
        int id;
        float value;
        std::function<void(EventsTest&)> check;
    };
    // Some checks expect nothing to happen: events 2 and 31 leave the first tower, an arrow tower,
    // at 0 although their values are 4 and 0.8, and ids 44 and 0 store nothing. Event 35 pays
    // whole coins, 57 for 57.9, into a purse that starts empty.
    const Case cases[] = {
        {1, 2.5f, [](EventsTest& t) { EXPECT_FLOAT_EQ(t.FirstTower().EventDamage(), 2.5f); }},
        {2, 4.0f, [](EventsTest& t) { EXPECT_FLOAT_EQ(t.FirstTower().EventDamage(), 0.0f); }},
        {9, 2.0f, [](EventsTest& t) { EXPECT_FLOAT_EQ(t.FirstTower().EventDamage(), 2.0f); }},
        {10, 0.5f, [](EventsTest& t) { EXPECT_FLOAT_EQ(t.FirstTower().EventRadius(), 0.5f); }},
        {18, 1.0f, [](EventsTest& t) { EXPECT_FLOAT_EQ(t.FirstTower().EventRadius(), 1.0f); }},
        {19, 1.5f, [](EventsTest& t) { EXPECT_FLOAT_EQ(t.FirstTower().ShotRate(), 1.5f); }},
        {27, 1.2f, [](EventsTest& t) { EXPECT_FLOAT_EQ(t.FirstTower().ShotRate(), 1.2f); }},
        {28, 1.1f,
         [](EventsTest& t) { EXPECT_FLOAT_EQ(t.FirstTower().EventBulletRadius(), 1.1f); }},
        {31, 0.8f,
         [](EventsTest& t) { EXPECT_FLOAT_EQ(t.FirstTower().EventSlowSpeedPercent(), 0.0f); }},
        {32, 0.0f, [](EventsTest& t) { EXPECT_TRUE(t.store().GetEventData(32).has_value()); }},
        {33, 0.0f, [](EventsTest& t) { EXPECT_TRUE(t.store().GetEventData(33).has_value()); }},
        {34, 4.0f, [](EventsTest& t) { EXPECT_FLOAT_EQ(t.store().GetEventData(34)->Num, 4.0f); }},
        {35, 57.9f, [](EventsTest& t) { EXPECT_EQ(t.Hub().GetCoin(), 57); }},
        {36, 14.0f, [](EventsTest& t) { EXPECT_FLOAT_EQ(t.store().GetEventData(36)->Num, 14.0f); }},
        {37, 0.0f, [](EventsTest& t) { EXPECT_TRUE(t.store().GetEventData(37).has_value()); }},
        {38, 0.0f, [](EventsTest& t) { EXPECT_TRUE(t.store().GetEventData(38).has_value()); }},
        {39, 0.0f, [](EventsTest& t) { EXPECT_TRUE(t.store().GetEventData(39).has_value()); }},
        {40, 90.0f,
         [](EventsTest& t) {
             EXPECT_FLOAT_EQ(t.store().GetEventData(40)->Num, 90.0f);
             EXPECT_EQ(t.Waiting(), 2u) << "the outlets are rebuilt at once, with more enemies";
         }},
        {41, 10.0f, [](EventsTest& t) { EXPECT_FLOAT_EQ(t.Hub().GetHP(), t.Hub().GetHPMax()); }},
        {42, 3.0f,
         [](EventsTest& t) {
             // The maximum and the health both rise by 3: the maximum from 20 to 23, and the
             // health from the 17 set before the card was used to 20.
             EXPECT_FLOAT_EQ(t.Hub().GetHPMax(), 23.0f);
             EXPECT_FLOAT_EQ(t.Hub().GetHP(), 20.0f);
         }},
        {43, 3.0f, [](EventsTest& t) { EXPECT_FLOAT_EQ(t.store().GetEventData(43)->Num, 3.0f); }},
        {44, 5.0f, [](EventsTest& t) { EXPECT_TRUE(t.store().StoredEvents().empty()); }},
        {0, 5.0f, [](EventsTest& t) { EXPECT_TRUE(t.store().StoredEvents().empty()); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        // Called again by hand for a fresh match per case. Otherwise bonuses and stored events
        // would carry over, and the cases that expect an empty store would fail.
        SetUp();
        if (c.id == 41 || c.id == 42) {
            // Both cards act on health, so some must be missing first. From 17 of 20, event 41's
            // value of 10 would reach 27, and the check expects it to stop at the maximum.
            hub().SetHP(hub().GetHPMax() - 3.0f);
        }
        // Counted before Use adds the card, so an equal count afterwards means that it was both
        // added and removed.
        const std::size_t hand = hub().state().hand.size();
        Use(c.id, c.value);
        EXPECT_EQ(hub().state().hand.size(), hand) << "the used card left the hand";
        c.check(*this);
    }
}

TEST_F(EventsTest, StoredEventsReachTheWaveStartTheIslandsAndTheExplorationPrice) {
    // Event 40 lowers the next exploration's price and is used up by it.
    const int price = hub().IslandManager->MakeIslandNeedCoin();
    hub().StoreEvent(40, 30.0f);
    EXPECT_EQ(hub().IslandManager->MakeIslandNeedCoin(), price - 30);
    hub().SetWave(2);
    // Coins enough for the exploration whatever it costs; they are set again before the second
    // one, since the first has been paid from them.
    hub().SetCoin(1000);
    sim->Explore(0);
    EXPECT_FALSE(store().GetEventData(40).has_value()) << "used up by the exploration";
    // Event 39: every island generated later has a cell of height 3.
    hub().StoreEvent(39, 0.0f);
    hub().SetCoin(1000);
    sim->Explore(0);
    // The newest island is last in the list. The place of the high cell is not fixed, so all cells
    // are searched and one of height 3 is enough.
    const Island& made = *hub().IslandManager->AllIslandList().back();
    bool high = false;
    for (int r = 0; r < made.Map().RowCount(); ++r) {
        for (int c = 0; c < made.Map().ColCount(); ++c) {
            high |= made.Map().GetCell(r, c)->Height == 3;
        }
    }
    EXPECT_TRUE(high);
    // Event 36 pays at every wave start and stays.
    const int coins = hub().GetCoin();
    hub().StoreEvent(36, 12.9f);
    hub().StartWaveNow();
    EXPECT_EQ(hub().GetCoin(), coins + 12);
    EXPECT_TRUE(store().GetEventData(36).has_value());
}

TEST_F(EventsTest, ADoubleTapOnTheWaveButtonStartsTheWaveOnce) {
    // Without the first tower, so that no kill pays coins meanwhile.
    hub().BuilderTowerManager->DestroyTower(FirstTower().Cell());
    hub().StoreEvent(36, 15.0f);
    engine::Button& start = *hud().Btn_StartWave;
    // Read once the tower is gone and the event stored, so that only the wave's start can change
    // the sum.
    const int coins = hub().GetCoin();
    start.onClick.Invoke();
    Frames(18);  // 0.3 s
    start.onClick.Invoke();
    Frames(18);
    start.onClick.Invoke();
    Frames(30);  // past 0.8 s after the first press, and after the later presses
    // By now 66 frames have passed, 1.1 s since the first press and 0.5 s since the last.
    EXPECT_EQ(hub().GetGameState(), GameState::ENEMY_MOVING);
    // One more second, in which a start left over from the later presses would pay again and make
    // the gain 30 or 45 instead of 15.
    Frames(60);
    EXPECT_EQ(hub().GetCoin() - coins, 15) << "the stored wave coins are paid once";
}

TEST_F(EventsTest, ADoubleTapDoesNotWinTheWaveWhileItsEnemiesStillWalkToTheirDoors) {
    hub().SetWave(3);
    hub().EnemyManager->GenerateAllWaitEnemy(3);  // wave 3's three beside wave 1's one
    ASSERT_EQ(Waiting(), 4u);
    engine::Button& start = *hud().Btn_StartWave;
    for (int press = 0; press < 3; ++press) {
        start.onClick.Invoke();
        Frames(18);  // presses at 0, 0.3 and 0.6 s
    }
    bool won = false;
    // At most 5400 frames, 90 seconds of play. The loop ends on the very frame the wave number
    // becomes 4, so the scene is inspected before the next wave can be started.
    for (int frame = 0; frame < 60 * 90 && !won; ++frame) {
        Frames(1);
        won = hub().GetWave() == 4;
    }
    ASSERT_TRUE(won);
    // Won only once every enemy of the wave is gone: what remains is the next wave, waiting.
    int next = 0;
    // The whole scene is searched from its roots, not just the outlets' waiting lists, so that an
    // enemy already walking is found as well.
    for (engine::GameObject* root : runtime().activeScene()->rootObjects()) {
        for (const EnemyBase* enemy : root->GetComponentsInChildren<EnemyBase>()) {
            EXPECT_EQ(enemy->State(), EnemyState::Wait)
                << "an enemy of the won wave is still on its way";
            ++next;
        }
    }
    // The count also makes sure that the loop above looked at enemies at all; with none in the
    // scene its check would pass unseen.
    EXPECT_EQ(next, 4) << "wave 4 waits at the outlet";
}

}  // namespace
}  // namespace skerry
