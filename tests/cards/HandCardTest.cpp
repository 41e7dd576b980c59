// The hand of a real match: the cards it holds, and how the screen shows them.

#include <gtest/gtest.h>

#include <cmath>

#include "cards/EventCatalogue.h"
#include "config/GameConfigDataManager.h"
#include "engine/core/Runtime.h"
#include "engine/widgets/Toggle.h"
#include "prefabs/GamePrefabs.h"
#include "prefabs/GameScene.h"
#include "tests/support/GameFixture.h"
#include "ui/Event_HandCard.h"
#include "ui/Tower_HandCard.h"

namespace skerry {
namespace {

using testing::GameFixture;

// Cards are added or selected through the match, and the tests then check both the hand it holds
// and the widgets on the screen. An index means the same card in both, with 0 the newest.
class HandCardTest : public GameFixture {
protected:
    const GameConfigDataManager& config() { return *hub().GameConfigDataManager.get(); }
    // Null when the card at that place is not a tower card.
    Tower_HandCard* TowerWidget(std::size_t index) {
        return dynamic_cast<Tower_HandCard*>(&CardWidget(index));
    }
};

// The match begins with tower card 1. Adding tower 5 and then an event pushes it back, so the hand
// reads event, 5, 1.
TEST_F(HandCardTest, NewestCardStandsFirstInTheHandAndOnTheScreen) {
    const auto& events = config().GetEventConfigDataList();
    hub().AddTowerHandCard(5);
    hub().AddEventHandCard(&events[0], 2.5f);
    const auto& hand = hub().state().hand;
    ASSERT_EQ(hand.size(), 3u);
    EXPECT_TRUE(hand[0].isEvent());
    EXPECT_EQ(hand[0].num, 2.5f);
    EXPECT_EQ(hand[1].id, 5);
    EXPECT_EQ(hand[2].id, 1) << "the match's first card";

    // The widgets stand in the hand's order, under the strip's content.
    const engine::GameObject* content = handView().HandCard_Content.get();
    ASSERT_NE(content, nullptr);
    std::vector<const HandCardBase*> shown;
    for (const engine::GameObject* child : content->children()) {
        // Widgets that are no longer alive may still be listed as children and would upset both
        // the count and the order.
        if (child->IsAlive()) {
            shown.push_back(child->GetComponent<HandCardBase>());
        }
    }
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(dynamic_cast<const Event_HandCard*>(shown[0])->EventNum(), 2.5f);
    EXPECT_EQ(dynamic_cast<const Tower_HandCard*>(shown[1])->ConfigData()->ID, 5);
    EXPECT_EQ(dynamic_cast<const Tower_HandCard*>(shown[2])->ConfigData()->ID, 1);
}

TEST_F(HandCardTest, TowerCardBarsScaleByTheSpreadOfTheTable) {
    const GameConfigDataManager& cfg = config();
    for (int id = 1; id <= 8; ++id) {
        hub().AddTowerHandCard(id);
        // Each added card goes to the front, so widget 0 is the one just made, however many stand
        // behind it.
        Tower_HandCard* card = TowerWidget(0);
        ASSERT_NE(card, nullptr);
        const auto* row = card->ConfigData();
        EXPECT_EQ(card->Text_Name->text(), row->NameEN);
        EXPECT_EQ(card->Picture->picture(), row->CardImgPath);
        const float barMax = card->Bar_ATK->maxValue();
        // One step of the bar is the table's spread divided by the bar's length, and a started
        // step counts as full. With a spread of 40 and a bar of 5, a step is 8: damage 20 gives
        // 2.5 and shows 3. The value is not measured from the table's minimum, so 44 would give 6
        // and needs the cap at 5.
        const float attack =
            std::ceil(row->DamageSec / ((cfg.TowerDamageMax() - cfg.TowerDamageMin()) / barMax));
        EXPECT_EQ(card->Bar_ATK->value(), std::min(attack, barMax)) << "tower " << id;
        const float range =
            std::ceil(row->Radius / ((cfg.TowerRadiusMax() - cfg.TowerRadiusMin()) / barMax));
        EXPECT_EQ(card->Bar_RNG->value(), std::min(range, barMax)) << "tower " << id;
        // A rate of 0 stands for a tower that fires without pause, so it gets the full bar where a
        // plain scale would leave it empty.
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
    // A row made by hand, so the texts do not depend on the shipped table. It has no picture path,
    // which is why the card's picture must be hidden below.
    GameConfigDataEntity_Event row;
    row.ID = 36;
    row.NameEN = "Steady Tide";
    row.IntroEN = "Gain {} coins, and {} more next time.";
    hub().AddEventHandCard(&row, 0.8f);
    auto* card = dynamic_cast<Event_HandCard*>(&CardWidget(0));
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->Text_Name->text(), "Steady Tide");
    EXPECT_EQ(card->Text_Intro->text(), "Gain 0.8 coins, and 0.8 more next time.");
    EXPECT_FALSE(card->Picture->gameObject().activeSelf());
    // A text without a place for the value comes back unchanged, and a whole value is written
    // without decimals, so two places side by side give 55.
    EXPECT_EQ(FillIntro("no value here", 5.0f), "no value here");
    EXPECT_EQ(FillIntro("{}{}", 5.0f), "55");
}

TEST_F(HandCardTest, TheSelectedCardIsLiftedAndAnEventCardShowsItsUseButton) {
    const auto& events = config().GetEventConfigDataList();
    // The event goes in front of the match's tower card, so index 0 is the event and index 1 the
    // tower.
    hub().AddEventHandCard(&events.at(34), 12.0f);
    HandCardBase& event = CardWidget(0);
    HandCardBase& tower = CardWidget(1);
    ASSERT_TRUE(Do(command::SelectCard{0}).accepted());
    EXPECT_TRUE(event.GetSelected());
    EXPECT_TRUE(event.Btn_Use->gameObject().activeSelf()) << "an event card is used from the hand";
    // The lift is a local offset of the card's background, which must return to zero once another
    // card is selected.
    EXPECT_EQ(event.CardBG->transform().localPosition,
              glm::vec3(0.0f, event.SelectedOffsetY, 0.0f));
    EXPECT_TRUE(event.GetComponent<engine::Toggle>()->isOn());

    // Nothing deselects the event card explicitly; selecting the tower has to do it.
    ASSERT_TRUE(Do(command::SelectCard{1}).accepted());
    EXPECT_FALSE(event.GetSelected());
    EXPECT_FALSE(event.GetComponent<engine::Toggle>()->isOn()) << "one card at a time";
    EXPECT_EQ(event.CardBG->transform().localPosition, glm::vec3(0.0f));
    EXPECT_TRUE(tower.GetSelected());
    EXPECT_FALSE(tower.Btn_Use->gameObject().activeSelf()) << "no cell to build on yet";
}

// Builds the scene itself instead of using GameFixture, because the placeholder cards have to be
// in the strip before the match starts.
TEST(HandAtMatchStart, PlaceholderCardsOfTheSceneAreRemoved) {
    engine::Runtime runtime;
    runtime.log().SetEchoToStderr(false);
    GameSceneSetup setup;
    setup.config = testing::ShippedConfig();
    setup.prefabs = MakePrefabDatabase();
    engine::Scene& scene = runtime.CreateScene("GameScene");
    engine::GameObject* content = nullptr;
    {
        // The scope closes before the pending starts run, so the scene and both placeholders are
        // complete when the match begins.
        engine::Runtime::ConstructionScope scope(runtime);
        BuildGameScene(scene, setup);
        content = scene.Find("Canvas_HUD/Panel_Handcard/Viewport/HandCard_Content");
        ASSERT_NE(content, nullptr);
        runtime.Instantiate(*setup.prefabs.Tower_HandCard, content);
        runtime.Instantiate(*setup.prefabs.Event_HandCard, content);
    }
    // The match starts here: it deals its first card and clears the strip. Had the placeholders
    // stayed, three live cards would be counted below instead of one.
    runtime.RunPendingStarts();
    ASSERT_EQ(GameManager::instance(runtime)->state().hand.size(), 1u);
    int shown = 0;
    for (const engine::GameObject* child : content->children()) {
        shown += child->IsAlive() ? 1 : 0;
    }
    EXPECT_EQ(shown, 1) << "only the match's own card";
}

}  // namespace
}  // namespace skerry
