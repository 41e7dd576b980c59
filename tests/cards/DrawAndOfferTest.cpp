// Buying a draw and taking one of the offered cards, in a real match.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "cards/EventCatalogue.h"
#include "cards/Offer.h"
#include "config/GameConfigDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "tests/support/GameFixture.h"
#include "towers/BuilderTowerManager.h"
#include "ui/ChooseOneCards.h"
#include "ui/Panel_ChooseOne.h"
#include "ui/Panel_Tips.h"

namespace skerry {
namespace {

// Each test drives a running match through its commands or HUD buttons, then compares the offer
// the match holds with what the panel shows. A draw does not need the earlier offer to be taken
// first: the loops below draw again and again, and every new offer replaces the one before, so the
// helpers describe the latest draw alone.
class DrawAndOfferTest : public testing::GameFixture {
protected:
    Panel_ChooseOne& panel() { return *hud().Panel_ChooseOne; }

    // Children that are no longer alive are passed over, since the panel's child list may still
    // hold them beside the new cards.
    std::vector<engine::GameObject*> Offered() {
        std::vector<engine::GameObject*> cards;
        for (engine::GameObject* card : panel().Panel->children()) {
            if (card->IsAlive()) {
                cards.push_back(card);
            }
        }
        return cards;
    }
    // "T" or "E" per offered card, in order, as the match holds them.
    std::string Kinds() {
        std::string kinds;
        for (const Card& card : hub().state().offer) {
            kinds += card.isTower() ? "T" : "E";
        }
        return kinds;
    }
    std::vector<int> OfferedIds(Card::Kind kind) {
        std::vector<int> ids;
        for (const Card& card : hub().state().offer) {
            if (card.kind == kind) {
                ids.push_back(card.id);
            }
        }
        return ids;
    }
    // A paid draw, with the coins it needs.
    void Draw() {
        // The price is read anew each time because it rises with the draws (50, then 100), so a
        // loop never runs out of coins.
        hub().SetCoin(hub().GetDrawCardNeedCoin());
        ASSERT_TRUE(Do(command::Draw{}).accepted());
    }
};

TEST_F(DrawAndOfferTest, ADrawCostsItsPriceOrSaysThereAreNotEnoughCoins) {
    // One coin short of the first price of 50: the refused press must leave the coins, the closed
    // panel and the price label as they were.
    hub().SetCoin(49);
    hud().Btn_DrawCard->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(hub().GetCoin(), 49);
    EXPECT_FALSE(panel().gameObject().activeSelf());
    EXPECT_EQ(hud().Text_Coin_Btn_DrawCard->text(), "-50");
    const auto* tip = hud().Panel_Tips->gameObject().GetComponentInChildren<engine::TextLabel>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->text(), "Not enough coins.");

    // Exactly the price is enough. It leaves 0 coins, and the label already shows the next draw's
    // price of 100.
    hub().SetCoin(50);
    hud().Btn_DrawCard->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(hub().GetCoin(), 0);
    EXPECT_EQ(hud().Text_Coin_Btn_DrawCard->text(), "-100");
    EXPECT_TRUE(panel().gameObject().activeSelf());
    EXPECT_EQ(Kinds(), "T") << "wave 1: one tower card";
    ASSERT_EQ(Offered().size(), 1u);
    const auto* shown = Offered()[0]->GetComponentInChildren<Btn_ChooseOneCard_Tower>(true);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->ConfigData()->ID, hub().state().offer[0].id) << "the screen shows the offer";

    // Taking it puts it first in the hand and closes the panel.
    const std::size_t hand = hub().state().hand.size();
    Offered()[0]->GetComponentInChildren<engine::Button>()->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(hub().state().hand.size(), hand + 1);
    EXPECT_TRUE(hub().state().hand.front().isTower());
    EXPECT_FALSE(panel().gameObject().activeSelf());
    EXPECT_FALSE(hub().state().offerOpen);
}

TEST_F(DrawAndOfferTest, OffersByWaveNeverRepeatACardAndLeaveOutEventsThatMakeNoSense) {
    hub().SetWave(2);
    for (int i = 0; i < 30; ++i) {
        Draw();
        ASSERT_EQ(Kinds(), "TT");
        const std::vector<int> towers = OfferedIds(Card::Kind::Tower);
        EXPECT_NE(towers[0], towers[1]);
    }
    hub().SetWave(6);
    // Stored before any draw of this loop, so that an offer containing event 37 would break the
    // rule checked below.
    hub().StoreEvent(37, 0.0f);
    std::set<std::string> shapes;
    for (int i = 0; i < 60; ++i) {
        Draw();
        const std::string kinds = Kinds();
        // The kinds of card vary from draw to draw, so the shapes are collected and must both have
        // turned up after sixty draws.
        shapes.insert(kinds);
        ASSERT_TRUE(kinds == "TTE" || kinds == "TEE") << kinds;
        const std::vector<int> events = OfferedIds(Card::Kind::Event);
        // A set drops duplicates, so equal sizes mean that no event stands twice in the offer.
        const std::set<int> distinct(events.begin(), events.end());
        EXPECT_EQ(distinct.size(), events.size());
        for (const int id : events) {
            const auto& rows = hub().GameConfigDataManager->GetEventConfigDataList();
            const auto row =
                std::find_if(rows.begin(), rows.end(), [id](const auto& r) { return r.ID == id; });
            ASSERT_NE(row, rows.end());
            // A NeedTower of 1 or more is a tower type that must already stand in the match; a
            // lower value asks for none.
            if (row->NeedTower >= 1) {
                EXPECT_TRUE(hub().BuilderTowerManager->HasTowerTypeBuilt(row->NeedTower)) << id;
            }
            EXPECT_NE(id, 37) << "stored once, never offered again";
            EXPECT_NE(id, 41) << "no healing at full health";
        }
    }
    EXPECT_EQ(shapes.size(), 2u) << "both shapes occur";
}

TEST_F(DrawAndOfferTest, EventValuesRoundHalvesToEven) {
    struct Case {
        int id;
        float drawn;
        float value;
    };
    engine::Random random(1);
    // The halves are exact in binary, so they are real ties: for event 5, 2.25 goes down to 2.2
    // and 2.75 up to 2.8, the even last digit each time. Event 34 rounds to whole numbers, 2.5 to
    // 2 and 3.5 to 4.
    for (const Case c : {Case{5, 2.25f, 2.2f}, Case{5, 2.75f, 2.8f}, Case{34, 2.5f, 2.0f},
                         Case{34, 3.5f, 4.0f}, Case{31, 9.0f, 0.8f}, Case{33, 5.0f, 0.0f}}) {
        GameConfigDataEntity_Event row;
        row.ID = c.id;
        // Equal limits leave the generator no choice, so the drawn number is known whatever the
        // seed gives.
        row.NumMin = row.NumMax = c.drawn;
        EXPECT_FLOAT_EQ(DrawEventValue(row, random, 300, std::nullopt), c.value) << c.id;
    }
    GameConfigDataEntity_Event chest;
    chest.ID = 35;
    // The result is half of the 300 passed in; the row sets no limits of its own.
    EXPECT_FLOAT_EQ(DrawEventValue(chest, random, 300, std::nullopt), 150.0f);
    GameConfigDataEntity_Event route;
    route.ID = 36;
    route.NumMin = route.NumMax = 4.0f;
    // 10.7 and the drawn 4 make 14.7, and the expected 14 shows that the fraction is dropped, not
    // rounded up to 15.
    EXPECT_FLOAT_EQ(DrawEventValue(route, random, 300, 10.7f), 14.0f);
    EXPECT_EQ(ShotRateText(0.0f), "Continuous");
    // 0.125 is also an exact tie, settled at two decimals towards the even digit: 0.12, not 0.13.
    EXPECT_EQ(ShotRateText(0.125f), "0.12");
}

TEST_F(DrawAndOfferTest, TheOfferStaysUsableWhereTheDrawsFindNothing) {
    // A draw above every threshold of the wave's tower odds gets the first type not yet offered.
    hub().SetWave(2);
    runtime().random().QueueScripted({0.999999, 0.999999});
    Draw();
    const std::vector<int> towers = OfferedIds(Card::Kind::Tower);
    ASSERT_EQ(towers.size(), 2u);
    EXPECT_NE(towers[0], towers[1]);
    // Event draws that always land on a row that is never offered (the totem's thorn, id 7):
    // after 3000 refused attempts each event card becomes a tower card.
    const auto& rows = hub().GameConfigDataManager->GetEventConfigDataList();
    // The odds in the table are running thresholds: a draw lands on a row when it falls between
    // the previous row's Odds and its own. The loop stops at row 7 with that row's two limits in
    // hand.
    float below = 0.0f;
    float thorn = 0.0f;
    for (const auto& row : rows) {
        if (row.ID == 7) {
            thorn = row.Odds;
            break;
        }
        below = row.Odds;
    }
    // With no gap between the two limits, no number could land on row 7 and the script below would
    // prove nothing.
    ASSERT_GT(thorn, below);
    hub().SetWave(4);
    std::vector<double> draws = {0.9, 0.1};  // tower, event, event; the first tower card
    // The first two numbers stay, and the rest are the midpoint of row 7's range. They cover every
    // attempt of both event cards, with four left for the tower cards that replace them: 2 + 2 *
    // 3000 + 4 = 6006.
    draws.resize(2 + 2 * OfferDraw::kMaxEventAttempts + 4, (below + thorn) / 2.0);
    runtime().random().QueueScripted(draws);
    Draw();
    EXPECT_EQ(Kinds(), "TTT") << "tower cards in place of the events nothing allowed";
    EXPECT_TRUE(OfferedIds(Card::Kind::Event).empty());
}

}  // namespace
}  // namespace skerry
