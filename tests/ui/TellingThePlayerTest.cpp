// What the screen tells the player: the cards' figures and texts, the events in effect, the
// prices the coins do not cover, the taps no tower can take, and the first match's guidance.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "config/GameConfigDataManager.h"
#include "engine/core/GameObject.h"
#include "engine/scenes/SceneManager.h"
#include "engine/widgets/Toggle.h"
#include "engine/widgets/UiLayout.h"
#include "prefabs/GameScene.h"
#include "tests/support/GameFixture.h"
#include "towers/BuilderTowerManager.h"
#include "ui/AffordDimmer.h"
#include "ui/CardInfoPanel.h"
#include "ui/ChooseOneCards.h"
#include "ui/EventsRow.h"
#include "ui/ExploreButton.h"
#include "ui/FirstMatchGuide.h"
#include "ui/Panel_Tips.h"
#include "ui/Panel_TowerInfo.h"
#include "ui/Settings.h"
#include "ui/Texts.h"
#include "ui/Tip.h"
#include "ui/TowerCardFacts.h"
#include "ui/Tower_HandCard.h"
#include "world/Island.h"
#include "world/IslandManager.h"
#include "world/Node.h"

namespace skerry {
namespace {

// Each test starts in a running match whose home island already stands with one tower. The tests
// act through commands or widget clicks and then read the widgets, so they cover the way from the
// match to the screen.
class TellingThePlayerTest : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Frames(150);  // the home rises with its first tower at (6, 2)
    }
    const GameConfigDataManager& Config() { return *hub().GameConfigDataManager; }
    // Takes row and column on the home island, island (0, 0). Nothing is checked for null on the
    // way, so both must lie on that island.
    Node& Cell(int r, int c) {
        return *hub().IslandManager->GetIslandByRowAndColIndex(0, 0)->GetNodeByRowAndCol(r, c);
    }
    template <class T>
    T& Only() {
        return testing::Find<T>(runtime());
    }
    // The texts of the tips on screen, oldest first.
    std::vector<std::string> Tips() {
        std::vector<std::string> texts;
        // Children without a Tip, or with a Tip whose text is unset, are passed over, so the list
        // can be shorter than the panel's child count.
        for (engine::GameObject* tip : hud().Panel_Tips->gameObject().children()) {
            if (auto* shown = tip->GetComponent<Tip>(); shown && shown->Text_Tip) {
                texts.push_back(shown->Text_Tip->text());
            }
        }
        return texts;
    }
    // Compares whole texts: a tip that merely contains the wanted words does not count.
    bool TipShown(const std::string& text) {
        for (const std::string& tip : Tips()) {
            if (tip == text) {
                return true;
            }
        }
        return false;
    }
};

// The hand's card and the offer's card of every tower type fill their bars alike, from the one
// computation of the card's figures; the offer writes the same figures as numbers.
TEST_F(TellingThePlayerTest, TheOfferAndTheHandShowTheSameFiguresForEveryTowerType) {
    const PrefabDatabase& prefabs = *hub().Prefabs;
    for (int id = 1; id <= 8; ++id) {
        const GameConfigDataEntity_Tower& row = *Config().GetTowerConfigData(id);
        engine::GameObject& offered = runtime().Instantiate(*prefabs.Btn_ChooseOneCard_Tower);
        engine::GameObject& held = runtime().Instantiate(*prefabs.Tower_HandCard);
        auto& offer = *offered.GetComponentInChildren<Btn_ChooseOneCard_Tower>(true);
        auto& hand = *held.GetComponent<Tower_HandCard>();
        offer.init(&row, Config());
        hand.init(&row, Config());
        // The figures are scaled to the hand's own bar maximum, so attackBar can be compared with
        // the bar's value for exact equality.
        const TowerCardFigures figures = CardFigures(row, Config(), hand.Bar_ATK->maxValue());
        const std::string type = "tower " + std::to_string(row.ID);
        EXPECT_EQ(offer.Bar_ATK->value(), hand.Bar_ATK->value()) << type;
        EXPECT_EQ(offer.Bar_RNG->value(), hand.Bar_RNG->value()) << type;
        EXPECT_EQ(offer.Bar_SPD->value(), hand.Bar_SPD->value()) << type;
        EXPECT_EQ(hand.Bar_ATK->value(), figures.attackBar) << type;
        EXPECT_EQ(offer.Text_ATK->text(), figures.attackText) << type;
        EXPECT_EQ(offer.Text_RNG->text(), figures.rangeText) << type;
        EXPECT_EQ(offer.Text_SPD->text(), figures.speedText) << type;
        // The offer's card says what the tower does and is good at.
        EXPECT_EQ(offer.Text_Info->text(), row.Info) << type;
        EXPECT_FALSE(row.Info.empty()) << type;
        EXPECT_EQ(offer.Text_Strength->text(), TowerStrength(row.ID)) << type;
        EXPECT_FALSE(TowerStrength(row.ID).empty()) << type;
        // Both cards go before the next type is built, so no more than one pair exists at a time.
        runtime().Destroy(offered);
        runtime().Destroy(held);
    }
    // Ids 0 and 9 lie just outside the tower types 1 to 8 and must give an empty text.
    EXPECT_EQ(TowerStrength(0), "");
    EXPECT_EQ(TowerStrength(9), "");
}

// The attack is the damage per second: the blast tower's 7 per blast every 2.5 s is 2.8/s,
// which is what its bar measures against the other towers.
TEST_F(TellingThePlayerTest, TheCardsFiguresAreDamagePerSecondRangeAndRate) {
    struct Case {
        int type;
        const char* attack;
        const char* range;
        const char* speed;
    };
    // The speed is actions per second: one blast every 2.5 s gives 1 / 2.5 = 0.4 for type 3. Types
    // 2 and 7 act without pause and show a word instead of a rate. Type 7 also shows that a tower
    // dealing no damage still gets a figure, "0/s".
    const Case cases[] = {{1, "32/s", "3", "1"},         {2, "26/s", "3", "Continuous"},
                          {3, "2.8/s", "1.8", "0.4"},    {5, "7/s", "5", "0.35"},
                          {7, "0/s", "2", "Continuous"}, {8, "16/s", "6", "0.4"}};
    // No card widget is built here, so the test hands in the length of a full bar itself.
    constexpr float kBarMax = 10.0f;
    for (const Case& c : cases) {
        const GameConfigDataEntity_Tower& row = *Config().GetTowerConfigData(c.type);
        const TowerCardFigures figures = CardFigures(row, Config(), kBarMax);
        EXPECT_EQ(figures.attackText, c.attack) << "tower " << c.type;
        EXPECT_EQ(figures.rangeText, c.range) << "tower " << c.type;
        EXPECT_EQ(figures.speedText, c.speed) << "tower " << c.type;
        EXPECT_GE(figures.attackBar, 0.0f);
        EXPECT_LE(figures.attackBar, kBarMax);
    }
    // Acting without pause fills the speed bar; the strongest attack fills the attack bar.
    EXPECT_EQ(CardFigures(*Config().GetTowerConfigData(2), Config(), kBarMax).speedBar, kBarMax);
    EXPECT_EQ(CardFigures(*Config().GetTowerConfigData(1), Config(), kBarMax).attackBar, kBarMax);
    // The bars must keep the order of the damage per second: 2.8 for type 3 against 26 for type 2.
    EXPECT_LT(CardFigures(*Config().GetTowerConfigData(3), Config(), kBarMax).attackBar,
              CardFigures(*Config().GetTowerConfigData(2), Config(), kBarMax).attackBar);
}

// The box has two sources, a raised card and a selected tower, and is hidden only when there is
// neither. The test goes from card to tower, back to the card, and then to nothing.
TEST_F(TellingThePlayerTest, ARaisedTowerCardShowsWhatItsTowerDoesBesideTheHand) {
    CardInfoPanel& info = Only<CardInfoPanel>();
    ASSERT_TRUE(info.Panel);
    EXPECT_FALSE(info.Panel->activeSelf()) << "no card raised";
    const GameConfigDataEntity_Tower& arrow = *Config().GetTowerConfigData(1);
    // SelectCard toggles: this call raises card 0, and the same command at the end of the test
    // puts it back. The match must deal a type 1 card first for the texts below to fit.
    ASSERT_TRUE(Do(command::SelectCard{0}).accepted());
    EXPECT_TRUE(info.Panel->activeSelf());
    EXPECT_EQ(info.Text_Name->text(), arrow.NameEN);
    EXPECT_EQ(info.Text_Info->text(), arrow.Info);
    EXPECT_EQ(info.Text_Strength->text(), TowerStrength(1));
    // A built tower selected: its own panel stands where the hand was, and the box tells what
    // the built tower is.
    ASSERT_TRUE(Do(command::TapCell{CellAddress{0, 0, 6, 2}}).accepted());
    Frames(1);
    ASSERT_TRUE(input().Panel_TowerInfo->activeSelf());
    EXPECT_TRUE(info.Panel->activeSelf());
    EXPECT_EQ(info.Text_Name->text(), arrow.NameEN);
    EXPECT_EQ(info.Text_Info->text(), arrow.Info);
    EXPECT_EQ(info.Text_Strength->text(), TowerStrength(1));
    // A TapCell without an address clears the selected cell but leaves the raised card as it is.
    ASSERT_TRUE(Do(command::TapCell{}).accepted());
    EXPECT_TRUE(info.Panel->activeSelf()) << "the hand is back with its raised card";
    ASSERT_TRUE(Do(command::SelectCard{0}).accepted());
    EXPECT_FALSE(info.Panel->activeSelf()) << "the card put back";
}

// An event card may cut its text to fit; raised, the box beside the hand tells all of it, in the
// player's language, and gives way to a selected tower.
TEST_F(TellingThePlayerTest, ARaisedEventCardShowsItsWholeTextInTheBox) {
    CardInfoPanel& info = Only<CardInfoPanel>();
    const GameConfigDataEntity_Event& keeper = Config().GetEventConfigDataList().at(42);
    // The card's value goes into its text: 2.0f becomes "regain 2 health" in the introduction
    // below.
    hub().AddEventHandCard(&keeper, 2.0f);
    // Index 0 is a tower card in the other tests; here it is the event card just added.
    ASSERT_TRUE(Do(command::SelectCard{0}).accepted());
    EXPECT_TRUE(info.Panel->activeSelf());
    EXPECT_EQ(info.Text_Name->text(), "Lighthouse Keeper");
    EXPECT_EQ(info.Text_Info->text(),
              "At the start of every wave your home has a 30% chance to "
              "regain 2 health (not while a Trade Route pays).");
    EXPECT_EQ(info.Text_Strength->text(), "");

    // The box is open while the language changes and must follow at once: no frame is run and the
    // card is not raised again before the texts are read.
    Settings::Of(runtime()).SetLanguage(Language::Chinese);
    EXPECT_EQ(info.Text_Name->text(), EventName(keeper, Language::Chinese));
    EXPECT_EQ(info.Text_Info->text(), EventIntro(keeper, 2.0f, Language::Chinese));
    // Back to English, because the checks below compare with English names.
    Settings::Of(runtime()).SetLanguage(Language::English);

    ASSERT_TRUE(Do(command::TapCell{CellAddress{0, 0, 6, 2}}).accepted());
    Frames(1);
    EXPECT_EQ(info.Text_Name->text(), Config().GetTowerConfigData(1)->NameEN)
        << "the built tower selected";
    ASSERT_TRUE(Do(command::TapCell{}).accepted());
    EXPECT_EQ(info.Text_Name->text(), "Lighthouse Keeper") << "the hand is back, the card raised";
    ASSERT_TRUE(Do(command::SelectCard{0}).accepted());
    EXPECT_FALSE(info.Panel->activeSelf()) << "the card put back";
}

// Icons stand in the order the events were stored, so event 34 is at index 0 and event 33 at index
// 1. The sign on the value follows the event: 5 extra coins read "+5", while 30 off a price reads
// "-30".
TEST_F(TellingThePlayerTest, TheEventsRowShowsEachStoredEventWithItsValueAndTellsItOnATap) {
    EventsRow& row = Only<EventsRow>();
    EXPECT_TRUE(row.Icons().empty());
    ASSERT_TRUE(Do(command::StoreEvent{34, 5.0f}).accepted());
    ASSERT_TRUE(Do(command::StoreEvent{33, 0.0f}).accepted());
    ASSERT_EQ(row.Icons().size(), 2u);
    EventIcon& bounty = *row.Icons()[0];
    EventIcon& fog = *row.Icons()[1];
    EXPECT_EQ(bounty.Text_Tag->text(), "Bounty");
    EXPECT_EQ(bounty.Text_Value->text(), "+5");
    EXPECT_EQ(fog.Text_Tag->text(), "Fog");
    EXPECT_EQ(fog.Text_Value->text(), "") << "a plain flag has no value";
    bounty.Btn->Click();
    Frames(1);
    EXPECT_TRUE(TipShown("Bounty: Every enemy of the next wave drops 5 extra coins."))
        << ::testing::PrintToString(Tips());

    // A second store replaces the value; a removal takes the icon away.
    ASSERT_TRUE(Do(command::StoreEvent{34, 3.0f}).accepted());
    ASSERT_EQ(row.Icons().size(), 2u);
    // The second store keeps the icon's place and shows the new value, "+3", not the sum of 5 and
    // 3.
    EXPECT_EQ(row.Icons()[0]->Text_Value->text(), "+3");
    hub().RemoveEvent(EventId::CheaperExplore);  // not stored: nothing changes
    EXPECT_EQ(row.Icons().size(), 2u);
    ASSERT_TRUE(Do(command::StoreEvent{40, 30.0f}).accepted());
    ASSERT_EQ(row.Icons().size(), 3u);
    EXPECT_EQ(row.Icons()[2]->Text_Value->text(), "-30") << "taken off the next exploration";
    // Event 40 is CheaperExplore, so the call that changed nothing a few lines above now takes one
    // icon away, from 3 to 2.
    hub().RemoveEvent(EventId::CheaperExplore);
    EXPECT_EQ(row.Icons().size(), 2u);
}

// Dimming is only a look: the button still takes clicks and passes them to the match, which
// refuses the draw and gives the reason as a tip. The first assertion makes sure the match really
// starts with too few coins.
TEST_F(TellingThePlayerTest, TheDrawButtonIsDimmedWhileTheCoinsFallShortAndStillTellsWhy) {
    engine::Button& draw = *hud().Btn_DrawCard;
    ASSERT_LT(hub().GetCoin(), hub().GetDrawCardNeedCoin());
    EXPECT_FALSE(LooksAffordable(draw));
    EXPECT_EQ(hud().Text_Coin_Btn_DrawCard->text(), "-50") << "the label stays";
    draw.Click();
    Frames(1);
    EXPECT_TRUE(TipShown("Not enough coins.")) << "the tap still asks the match";
    EXPECT_FALSE(hub().state().offerOpen);

    // 50 is the price on the label, so this tests the boundary: having exactly the price counts as
    // enough.
    ASSERT_TRUE(Do(command::SetCoin{50}).accepted());
    EXPECT_TRUE(LooksAffordable(draw)) << "exactly the price";
    ASSERT_TRUE(Do(command::Draw{}).accepted());
    EXPECT_FALSE(LooksAffordable(draw)) << "the next draw costs more than what is left";
}

TEST_F(TellingThePlayerTest, ExploreButtonsAreDimmedWhileTheCoinsFallShort) {
    ASSERT_TRUE(Do(command::SetWave{2}).accepted());
    Frames(1);
    const auto& buttons = exploreButtons().Buttons();
    // With no buttons the loops below would check nothing and front() would have no element to
    // return.
    ASSERT_FALSE(buttons.empty());
    const int price = hub().IslandManager->MakeIslandNeedCoin();
    // One coin short dims every button, and the exact price further down lights them again, so the
    // two settings enclose the point where the look changes.
    ASSERT_TRUE(Do(command::SetCoin{price - 1}).accepted());
    for (const auto& button : buttons) {
        EXPECT_FALSE(LooksAffordable(*button->Btn_Explore));
        EXPECT_EQ(button->Text_Cost->text(), std::to_string(price));
    }
    // A dimmed button still asks the match, as the draw button does, and the refusal comes back as
    // a tip.
    buttons.front()->Btn_Explore->Click();
    Frames(1);
    EXPECT_TRUE(TipShown("Not enough coins."));
    ASSERT_TRUE(Do(command::SetCoin{price}).accepted());
    for (const auto& button : buttons) {
        EXPECT_TRUE(LooksAffordable(*button->Btn_Explore));
    }
}

// Seed 1's home: the road runs down column 3 from row 3; rows 1 and 2 hold boulders beside the
// home; a tower stands at (6, 2).
TEST_F(TellingThePlayerTest, TapsNoTowerCanTakeAreTakenAsEverAndSayWhy) {
    // The cases below depend on this map. If the home's layout changes, these two lines fail first
    // and show that the cells need choosing anew.
    ASSERT_TRUE(Cell(1, 1).HasBlock());
    ASSERT_FALSE(Cell(4, 3).HasBlock());
    struct Case {
        int row, col;
        Advice advice;
        const char* message;
    };
    const Case cases[] = {
        {4, 3, Advice::RoadIsNoGround, "Towers stand on grass, not on the road."},
        {1, 1, Advice::RockIsNoGround, "Rocks leave no room for a tower. Pick a grass cell."},
        {6, 2, Advice::CellHasTower, "A tower stands here already. Pick a free grass cell."},
        {5, 4, Advice::None, ""},
    };
    // The same cells are tapped without and with a raised card. Advice is about placing a tower,
    // so without a card each tap must return Advice::None and an empty message.
    for (const bool raised : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE("cell " + std::to_string(c.row) + "," + std::to_string(c.col) +
                         (raised ? ", a tower card raised" : ", no card raised"));
            // Puts the selection on a grass cell first. The road and rock cases then show that
            // their tap clears a selection; starting from none, a tap that did nothing would pass
            // as well.
            ASSERT_TRUE(Do(command::TapCell{CellAddress{0, 0, 5, 5}}).accepted());
            // SelectCard toggles, so it is sent only when the card's state differs from the wanted
            // one. Sent for each case, it would put the card back on every second one.
            if (raised != (hub().state().SelectedCard() != nullptr)) {
                ASSERT_TRUE(Do(command::SelectCard{0}).accepted());
            }
            const CellAddress cell{0, 0, c.row, c.col};
            const CommandResult result = Do(command::TapCell{cell});
            EXPECT_TRUE(result.accepted());
            EXPECT_EQ(result.advice, raised ? c.advice : Advice::None);
            EXPECT_EQ(result.message, raised ? c.message : "");
            // What the match does with the tap is what it always did.
            const bool ground = c.row >= 4 && c.col != 3;
            // Advice does not decide the selection. By this rule (4, 3) and (1, 1) end with
            // nothing selected, while (5, 4) and (6, 2) are selected, the latter even though its
            // tower earns the advice CellHasTower.
            EXPECT_EQ(hub().state().selectedCell.has_value(), ground);
            Frames(1);
            if (raised && c.advice != Advice::None) {
                EXPECT_TRUE(TipShown(c.message)) << ::testing::PrintToString(Tips());
            }
            if (hub().state().selectedCell) {
                ASSERT_TRUE(Do(command::TapCell{}).accepted());
            }
        }
    }
    // AdviceName is compared as a C string, by its characters and not by its address.
    EXPECT_STREQ(AdviceName(Advice::RoadIsNoGround), "road-is-no-ground");
}

// These taps go through the input object instead of a bare command. That matters: an empty TapCell
// command keeps the raised card, while a tap on no node clears the cell and lowers the card too.
TEST_F(TellingThePlayerTest, ATapOnTheSeaPutsTheRaisedCardBack) {
    ASSERT_TRUE(Do(command::SelectCard{0}).accepted());
    input().TapNode(&Cell(5, 4));
    Frames(1);
    ASSERT_TRUE(hub().state().selectedCell);
    EXPECT_NE(hub().state().SelectedCard(), nullptr) << "a tap on a cell keeps the card raised";
    input().TapNode(nullptr);
    Frames(1);
    EXPECT_FALSE(hub().state().selectedCell);
    EXPECT_EQ(hub().state().SelectedCard(), nullptr);
    EXPECT_FALSE(CardWidget(0).GetSelected());
    // Lowering a card uses the same toggle as raising it, so a second tap on the sea must not
    // bring the card up again.
    input().TapNode(nullptr);
    Frames(1);
    EXPECT_EQ(hub().state().SelectedCard(), nullptr) << "with no card raised it stays so";
}

// The steps come in the order PickCard, TapCell, Build, StartWave, Draw, Explore. Current() gives
// None whenever the next step cannot be done yet, so None alone does not mean the guide is over;
// Finished() tells that.
TEST_F(TellingThePlayerTest, TheGuideGoesStepByStepAsThePlayerDoesWhatItSays) {
    using Step = FirstMatchGuide::Step;
    FirstMatchGuide& guide = Only<FirstMatchGuide>();
    EXPECT_FALSE(guide.Finished());
    EXPECT_EQ(guide.Current(), Step::PickCard);
    ASSERT_TRUE(Do(command::SelectCard{0}).accepted());
    EXPECT_EQ(guide.Current(), Step::TapCell);
    // A cell no tower can take leaves the step as it was.
    ASSERT_TRUE(Do(command::TapCell{CellAddress{0, 0, 4, 3}}).accepted());
    EXPECT_EQ(guide.Current(), Step::TapCell);
    ASSERT_TRUE(Do(command::TapCell{CellAddress{0, 0, 5, 4}}).accepted());
    EXPECT_EQ(guide.Current(), Step::Build);
    // Putting the card back goes back to the card, until a tower is built.
    ASSERT_TRUE(Do(command::SelectCard{0}).accepted());
    EXPECT_EQ(guide.Current(), Step::PickCard);
    // The cell (5, 4) stayed selected while the card was down, so raising the card again is enough
    // for UseCard to build there.
    ASSERT_TRUE(Do(command::SelectCard{0}).accepted());
    ASSERT_TRUE(Do(command::UseCard{}).accepted());
    EXPECT_TRUE(guide.Done(Step::Build));
    EXPECT_EQ(guide.Current(), Step::StartWave);
    ASSERT_TRUE(Do(command::PressStart{}).accepted());
    EXPECT_EQ(guide.Current(), Step::None) << "no coins to draw with yet";
    // Debug coins count as coins; a debug command is not the player doing a step.
    ASSERT_TRUE(Do(command::SetCoin{1000}).accepted());
    EXPECT_EQ(guide.Current(), Step::Draw);
    ASSERT_TRUE(Do(command::Draw{}).accepted());
    // Draw only opens the offer; taking card 0 closes the step's round before the guide is asked
    // whether Draw is done.
    ASSERT_TRUE(Do(command::Take{0}).accepted());
    EXPECT_TRUE(guide.Done(Step::Draw));
    EXPECT_EQ(guide.Current(), Step::None) << "no exploring while the wave is on";
    // 3000 fixed steps. The checks that follow need the phase back at Idle and the wave at 2 or
    // more, so a longer first wave would need a larger number here.
    FixedSteps(60 * 50);  // the first wave walks in and is over
    EXPECT_EQ(hub().GetPhase(), MatchPhase::Idle);
    ASSERT_GE(hub().GetWave(), 2);
    EXPECT_EQ(guide.Current(), Step::Explore);
    ASSERT_TRUE(Do(command::Explore{0, 0, 0}).accepted());
    EXPECT_TRUE(guide.Finished()) << "every step done";
    EXPECT_EQ(guide.Current(), Step::None);
}

// On a phone's screen the guide frames the cell it suggests as the camera shows it, and its
// bubble stays clear of the card's information box.
TEST_F(TellingThePlayerTest, TheGuideFramesTheCellAsShownAndKeepsOffTheCardsBox) {
    const engine::Camera& camera = *input().MainCamera;
    LayOutScreen();
    // The order counts: the frames let the view settle, the layout then computes the rectangles,
    // and the last frame lets the guide place itself by them before the test reads its position.
    const auto layOut = [&] {
        Frames(60);
        LayOutScreen();
        Frames(1);
    };
    FirstMatchGuide& guide = Only<FirstMatchGuide>();
    ASSERT_TRUE(Do(command::SelectCard{0}).accepted());
    layOut();
    ASSERT_EQ(guide.Current(), FirstMatchGuide::Step::TapCell);
    const Node* cell = guide.SuggestedCell();
    ASSERT_NE(cell, nullptr);
    const engine::Rect frame = guide.Highlight->screenRect();
    // Takes four points 0.45 from the middle of the cell's top face in x and z, and projects each
    // to the screen. The frame must hold all four, so it has to follow the camera's perspective
    // and not just the cell's centre.
    for (const float dx : {-0.45f, 0.45f}) {
        for (const float dz : {-0.45f, 0.45f}) {
            const glm::vec3 at =
                camera.WorldToScreenPoint(cell->TopFacePosition() + glm::vec3(dx, 0, dz));
            EXPECT_TRUE(frame.Contains(glm::vec2(at)))
                << "the frame holds the cell's corner " << dx << ", " << dz;
        }
    }

    ASSERT_TRUE(Do(command::TapCell{CellAddress{0, 0, 5, 4}}).accepted());
    ASSERT_TRUE(Do(command::UseCard{}).accepted());
    // The first tap and UseCard build a tower at (5, 4); this second tap selects it, so its
    // information box is open while the guide has moved on to StartWave.
    ASSERT_TRUE(Do(command::TapCell{CellAddress{0, 0, 5, 4}}).accepted());
    layOut();
    ASSERT_EQ(guide.Current(), FirstMatchGuide::Step::StartWave);
    const CardInfoPanel& info = Only<CardInfoPanel>();
    ASSERT_TRUE(info.Panel->activeInHierarchy()) << "the selected tower's box";
    const engine::Rect box = info.Panel->GetComponent<engine::RectTransform>()->screenRect();
    const engine::Rect bubble = guide.Bubble->screenRect();
    // Two rectangles are apart when one ends before the other begins on at least one axis.
    // Touching edges count as apart: a bubble from x = 10 with width 100 clears a box that starts
    // at x = 110.
    const bool apart = bubble.x + bubble.width <= box.x || box.x + box.width <= bubble.x ||
                       bubble.y + bubble.height <= box.y || box.y + box.height <= bubble.y;
    EXPECT_TRUE(apart) << "the bubble over the card's box";
}

TEST_F(TellingThePlayerTest, SkipEndsTheGuideAndTheRunsNextMatchHasNone) {
    using Step = FirstMatchGuide::Step;
    FirstMatchGuide& guide = Only<FirstMatchGuide>();
    ASSERT_TRUE(guide.Btn_Skip);
    ASSERT_EQ(guide.Current(), Step::PickCard);
    // Fires the button's listeners directly. The guide must be finished at once, while the bubble
    // is checked only after a frame has run.
    guide.Btn_Skip->onClick.Invoke();
    EXPECT_TRUE(guide.Finished());
    EXPECT_EQ(guide.Current(), Step::None);
    Frames(1);
    EXPECT_FALSE(guide.Bubble->gameObject().activeSelf());
    EXPECT_TRUE(runtime().Get<FirstMatchGuideMemory>().shown);

    // The next match of the same run.
    ASSERT_TRUE(Do(command::SelectCard{0}).accepted());
    // Loads the scene again within the same runtime. The guide's memory belongs to the runtime and
    // so outlives the match, while the card raised just before does not, which proves that the
    // match is new.
    runtime().Get<engine::SceneManager>().LoadSceneNow(kGameSceneName);
    Frames(150);
    EXPECT_EQ(hub().state().SelectedCard(), nullptr) << "a new match";
    // Looked up again, because the earlier reference belongs to the guide of the match that was
    // replaced.
    FirstMatchGuide& next = Only<FirstMatchGuide>();
    EXPECT_TRUE(next.Finished());
    EXPECT_EQ(next.Current(), Step::None);
}

// The guide reads the match and gives it nothing: the same commands end in the same state
// whether it was followed to its end, skipped at once, or never shown.
TEST(FirstMatchGuideTest, TheGuideChangesNothingOfTheMatch) {
    // Plays one match from the same configuration and seed 7 and returns the hash of its final
    // state. Each call has its own Simulation, so the runs differ only in the two flags.
    const auto play = [](bool skip, bool shownBefore) {
        Simulation sim(testing::ShippedConfig(), 7);
        sim.runtime().log().SetEchoToStderr(false);
        // Has to be set before Start, so that the guide finds it when the match begins.
        sim.runtime().Get<FirstMatchGuideMemory>().shown = shownBefore;
        sim.Start();
        if (skip) {
            // Start must come first: the guide is looked up in the running match.
            testing::Find<FirstMatchGuide>(sim.runtime()).Skip();
        }
        // 150 frames of 1/60 s are 2.5 s, the same number of frames the fixture gives the home to
        // rise before any command is sent.
        for (int i = 0; i < 150; ++i) {
            sim.runtime().Frame(1.0 / 60.0, 1);
        }
        sim.Do(command::SelectCard{0});
        sim.Do(command::TapCell{CellAddress{0, 0, 5, 4}});
        sim.Do(command::UseCard{});
        sim.Do(command::PressStart{});
        // 600 frames are 10 s of the started wave, which gives any difference between the runs
        // time to reach the state that is hashed.
        for (int i = 0; i < 600; ++i) {
            sim.runtime().Frame(1.0 / 60.0, 1);
        }
        return sim.Hash();
    };
    // The commands in play are the guide's own first four steps, so this run follows it and serves
    // as the measure for the other two.
    const std::string followed = play(false, false);
    EXPECT_EQ(play(true, false), followed);
    EXPECT_EQ(play(false, true), followed);
}

}  // namespace
}  // namespace skerry
