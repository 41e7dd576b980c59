#include <gtest/gtest.h>

#include <cmath>

#include "ui/Event_HandCard.h"
#include "ui/Tower_HandCard.h"
#include "config/GameConfigDataManager.h"
#include "engine/core/Runtime.h"
#include "input/InputManager.h"
#include "prefabs/GamePrefabs.h"
#include "prefabs/GameScene.h"
#include "tests/support/GameFixture.h"

namespace skerry {
namespace {

using testing::GameFixture;

class HandCardTest : public GameFixture {
protected:
    InputManager& input() { return *hub().InputManager.get(); }
    const GameConfigDataManager& config() { return *hub().GameConfigDataManager.get(); }
};

TEST_F(HandCardTest, NewestCardStandsFirstInTheHand) {
    const auto& events = config().GetEventConfigDataList();
    input().AddTowerHandCard(5);
    input().AddEventHandCard(&events[0], 2.5f);
    const auto hand = input().HandCards();
    ASSERT_EQ(hand.size(), 3u);
    EXPECT_EQ(dynamic_cast<Event_HandCard*>(hand[0])->EventNum(), 2.5f);
    EXPECT_EQ(dynamic_cast<Tower_HandCard*>(hand[1])->ConfigData()->ID, 5);
    EXPECT_EQ(dynamic_cast<Tower_HandCard*>(hand[2])->ConfigData()->ID, 1)
        << "the match's first card";

    input().AddTowerHandCard(2, 3);
    EXPECT_EQ(input().HandCards().size(), 6u);
}

TEST_F(HandCardTest, TowerCardBarsScaleByTheSpreadOfTheTable) {
    const GameConfigDataManager& cfg = config();
    for (int id = 1; id <= 8; ++id) {
        input().AddTowerHandCard(id);
        auto* card = dynamic_cast<Tower_HandCard*>(input().HandCards()[0]);
        ASSERT_NE(card, nullptr);
        const auto* row = card->ConfigData();
        EXPECT_EQ(card->Text_Name->text(), row->NameEN);
        EXPECT_EQ(card->Picture->picture(), row->CardImgPath);
        const float barMax = card->Bar_ATK->maxValue();
        const float attack =
            std::ceil(row->DamageSec / ((cfg.TowerDamageMax() - cfg.TowerDamageMin()) / barMax));
        EXPECT_EQ(card->Bar_ATK->value(), std::min(attack, barMax)) << "tower " << id;
        const float range =
            std::ceil(row->Radius / ((cfg.TowerRadiusMax() - cfg.TowerRadiusMin()) / barMax));
        EXPECT_EQ(card->Bar_RNG->value(), std::min(range, barMax)) << "tower " << id;
        if (row->ShotRate == 0.0f) {
            EXPECT_EQ(card->Bar_SPD->value(), card->Bar_SPD->maxValue())
                << "continuous tower " << id;
        } else {
            EXPECT_GT(card->Bar_SPD->value(), 0.0f)
                << "the slowest tower still shows a partly filled bar";
        }
        EXPECT_FALSE(card->Btn_Use->gameObject().activeSelf());
    }
}

TEST_F(HandCardTest, EventCardFillsEveryPlaceOfTheValue) {
    GameConfigDataEntity_Event row;
    row.ID = 36;
    row.NameEN = "Steady Tide";
    row.IntroEN = "Gain {} coins, and {} more next time.";
    input().AddEventHandCard(&row, 0.8f);
    auto* card = dynamic_cast<Event_HandCard*>(input().HandCards()[0]);
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Text_Name->text(), "Steady Tide");
    EXPECT_EQ(card->Text_Intro->text(), "Gain 0.8 coins, and 0.8 more next time.");
    EXPECT_FALSE(card->Picture->gameObject().activeSelf());
    EXPECT_EQ(FillIntro("no value here", 5.0f), "no value here");
    EXPECT_EQ(FillIntro("{}{}", 5.0f), "55");
}

TEST_F(HandCardTest, SelectingACardLiftsItsFaceAndShowsItsUseButton) {
    HandCardBase& card = *input().HandCards()[0];
    card.SetSelected(true);
    EXPECT_TRUE(card.Btn_Use->gameObject().activeSelf());
    EXPECT_EQ(card.CardBG->transform().localPosition, glm::vec3(0.0f, card.SelectedOffsetY, 0.0f));
    card.SetSelected(false);
    EXPECT_FALSE(card.Btn_Use->gameObject().activeSelf());
    EXPECT_EQ(card.CardBG->transform().localPosition, glm::vec3(0.0f));
}

TEST(HandAtMatchStart, PlaceholderCardsOfTheSceneAreRemoved) {
    engine::Runtime runtime;
    runtime.log().SetEchoToStderr(false);
    GameSceneSetup setup;
    setup.config = testing::ShippedConfig();
    setup.prefabs = MakePrefabDatabase();
    engine::Scene& scene = runtime.CreateScene("GameScene");
    {
        engine::Runtime::ConstructionScope scope(runtime);
        BuildGameScene(scene, setup);
        engine::GameObject* content =
            scene.Find("Canvas_HUD/Panel_Handcard/Viewport/HandCard_Content");
        ASSERT_NE(content, nullptr);
        runtime.Instantiate(*setup.prefabs.Tower_HandCard, content);
        runtime.Instantiate(*setup.prefabs.Event_HandCard, content);
    }
    runtime.RunPendingStarts();
    const auto hand = GameManager::instance(runtime)->InputManager->HandCards();
    ASSERT_EQ(hand.size(), 1u);
    EXPECT_EQ(dynamic_cast<Tower_HandCard*>(hand[0])->ConfigData()->ID, 1);
}

}  // namespace
}  // namespace skerry
