// Selecting cells, choosing cards and building from the hand, in a real match, through the
// screen: a tap on a cell, a card or a button gives the match its command, and what the match
// then holds is shown.

#include <gtest/gtest.h>

#include "config/GameConfigDataManager.h"
#include "engine/widgets/Toggle.h"
#include "input/InputManager.h"
#include "tests/support/GameFixture.h"
#include "towers/BuilderTowerManager.h"
#include "towers/TowerBase.h"
#include "ui/Event_HandCard.h"
#include "ui/HandCardBase.h"
#include "ui/Tower_HandCard.h"
#include "world/Island.h"
#include "world/IslandManager.h"
#include "world/Node.h"

namespace skerry {
namespace {

class SelectionTest : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // 150 frames are 2.5 s at 60 frames a second. Cells must not be used earlier, since Cell()
        // relies on the home island being there.
        Frames(150);  // the home rises with its first tower
    }

    Node& Cell(int r, int c) {
        return *hub().IslandManager->GetIslandByRowAndColIndex(0, 0)->GetNodeByRowAndCol(r, c);
    }
    // A tap, and the command it gives applied as the next logic frame would.
    void Tap(Node* cell) {
        input().TapNode(cell);
        hub().ApplyPending();
    }
    void Toggle(HandCardBase& card) {
        card.GetComponent<engine::Toggle>()->Click();
        hub().ApplyPending();
    }
    void Press(engine::Button& button) {
        button.onClick.Invoke();
        hub().ApplyPending();
    }
    const engine::VirtualCamera* Live() { return input().ActiveView(); }
};

// Seed 1's home: the road runs down column 3 to the exit at row 6; the first tower stands at
// (6, 2); (5, 4) is empty ground.
TEST_F(SelectionTest, TapsSelectGroundCellsAndClearOnAnythingElse) {
    input().TapNode(&Cell(5, 4));
    EXPECT_EQ(input().SelectedNode(), nullptr) << "a tap is a command for the next logic frame";
    hub().ApplyPending();
    EXPECT_EQ(input().SelectedNode(), &Cell(5, 4));
    ASSERT_TRUE(hub().state().selectedCell);
    EXPECT_EQ(*hub().state().selectedCell, (CellAddress{0, 0, 5, 4}));
    EXPECT_TRUE(input().Node_Selected->activeSelf());
    EXPECT_FLOAT_EQ(Live()->fieldOfView, 20.0f) << "no tower to build: the cell alone";
    EXPECT_NE(Live(), input().Vcam_TOP.get());

    Tap(&Cell(5, 4));
    EXPECT_EQ(input().SelectedNode(), nullptr) << "the same cell twice";
    EXPECT_EQ(Live(), input().Vcam_TOP.get()) << "back to the top view";

    Tap(&Cell(5, 4));
    Tap(&Cell(5, 3));  // a road cell
    EXPECT_EQ(input().SelectedNode(), nullptr);
    EXPECT_FALSE(input().Node_Selected->activeSelf());
}

TEST_F(SelectionTest, TheSecondaryCameraRidesBesideTheLiveViewAndDrawsNothing) {
    engine::Camera* ripple = input().CameraRipple.get();
    ASSERT_NE(ripple, nullptr) << "the scene has it";
    EXPECT_NE(ripple->cameraType, engine::CameraType::Game);
    // Taken before any tap, because only x and z follow the view; the height must stay as it was.
    const float height = ripple->transform().position().y;
    // The first round checks beside a preview view, the second after a tap on no cell.
    for (Node* cell : {&Cell(5, 4), static_cast<Node*>(nullptr)}) {
        input().TapNode(cell);
        // Gives the view time to settle and the follower time to read its new place before the two
        // are compared.
        Frames(3);
        const glm::vec3 view = Live()->transform().position();
        EXPECT_EQ(ripple->transform().position(),
                  glm::vec3(view.x + 25.0f, height, view.z + 25.0f));
    }
}

TEST_F(SelectionTest, AChosenTowerCardShowsItsRangeAndBuildsOnTheSelectedCell) {
    Cell(5, 4).data->Height = 1;
    auto* card = dynamic_cast<Tower_HandCard*>(&CardWidget(0));
    ASSERT_NE(card, nullptr);
    Toggle(*card);
    EXPECT_EQ(hub().BuilderTowerManager->CurrBuildInfo_Tower(), card->ConfigData());
    EXPECT_FALSE(card->Btn_Use->gameObject().activeSelf()) << "no cell selected yet";

    Tap(&Cell(5, 4));
    EXPECT_TRUE(card->Btn_Use->gameObject().activeSelf());
    EXPECT_TRUE(input().RangeCircle->gameObject().activeSelf());
    const glm::vec3 edge = input().RangeCircle->points.front();
    EXPECT_NEAR(glm::length(edge), 3.0f + 1.0f, 1e-4f) << "range 3 on a cell of height 1";
    EXPECT_EQ(input().RangeCircle->points.size(), 51u);
    EXPECT_NEAR(Live()->fieldOfView, 32.4f, 1e-3f);

    Press(*card->Btn_Use);
    Frames(1);
    ASSERT_NE(Cell(5, 4).GetTower(), nullptr);
    EXPECT_TRUE(hub().state().hand.empty()) << "the card was used";
    EXPECT_EQ(input().SelectedNode(), nullptr);
    EXPECT_EQ(hub().BuilderTowerManager->CurrBuildInfo_Tower(), nullptr);
}

TEST_F(SelectionTest, AFailedBuildKeepsTheCardSelectedAndRemovingATowerReturnsItsCard) {
    auto* card = dynamic_cast<Tower_HandCard*>(&CardWidget(0));
    Toggle(*card);
    Tap(&Cell(5, 4));
    ASSERT_TRUE(hub().BuilderTowerManager->BuildTower(
        *hub().IslandManager->GetIslandByRowAndColIndex(0, 0), 5, 4,
        hub().GameConfigDataManager->GetTowerConfigData(2)));  // someone got there first
    hub().BuilderTowerManager->SetCurrBuildInfo_Tower(card->ConfigData());
    EXPECT_EQ(Do(command::UseCard{}).refusal, Refusal::HandHidden)
        << "the cell holds a tower now: its panel stands where the hand was";
    EXPECT_EQ(hub().state().hand.size(), 1u) << "kept";
    EXPECT_TRUE(card->GetComponent<engine::Toggle>()->isOn()) << "and still selected";

    // Selecting the built tower shows its panel; removing it puts its card first in the hand
    // and leaves the emptied cell selected.
    Tap(&Cell(5, 4));  // let go
    Tap(&Cell(5, 4));
    EXPECT_TRUE(input().Panel_TowerInfo->activeSelf());
    EXPECT_FALSE(input().Panel_Handcard->activeSelf());
    Press(*input().Btn_Destroy);
    Frames(1);
    EXPECT_EQ(Cell(5, 4).GetTower(), nullptr);
    EXPECT_EQ(input().SelectedNode(), &Cell(5, 4));
    ASSERT_EQ(hub().state().hand.size(), 2u);
    EXPECT_EQ(hub().state().hand.front().id, 2);
    auto* returned = dynamic_cast<Tower_HandCard*>(&CardWidget(0));
    ASSERT_NE(returned, nullptr);
    EXPECT_EQ(returned->ConfigData()->ID, 2);
    EXPECT_TRUE(input().Panel_Handcard->activeSelf());
}

TEST_F(SelectionTest, SwitchingFromATowerCardToAnEventCardKeepsTheTowerToBuild) {
    const auto& events = hub().GameConfigDataManager->GetEventConfigDataList();
    hub().AddEventHandCard(&events.at(40), 5.0f);
    auto* event = dynamic_cast<Event_HandCard*>(&CardWidget(0));
    auto* tower = dynamic_cast<Tower_HandCard*>(&CardWidget(1));
    ASSERT_NE(event, nullptr);
    ASSERT_NE(tower, nullptr);
    Toggle(*tower);
    Toggle(*event);
    EXPECT_FALSE(tower->GetComponent<engine::Toggle>()->isOn()) << "one card at a time";
    EXPECT_TRUE(event->GetSelected());
    EXPECT_EQ(hub().BuilderTowerManager->CurrBuildInfo_Tower(), tower->ConfigData());
    EXPECT_TRUE(event->Btn_Use->gameObject().activeSelf());
    Toggle(*event);  // put back: nothing selected
    EXPECT_FALSE(event->GetSelected());
    EXPECT_FALSE(hub().state().selectedCard);
}

// The marker and the circle follow what they mark the frame it changes, whatever changed it.
TEST_F(SelectionTest, TheMarksGoTheMomentWhatTheyMarkDoes) {
    const CellAddress at{0, 0, 5, 4};
    const auto circle = [&] { return input().RangeCircle->gameObject().activeSelf(); };
    const auto marker = [&] { return input().Node_Selected->activeSelf(); };
    Do(command::Build{2, at});
    Tap(&Cell(5, 4));
    Frames(1);
    ASSERT_TRUE(marker());
    ASSERT_TRUE(circle()) << "the beam tower's range";

    // Taken away by a command that is not the panel's button: its circle and panel go, the
    // emptied cell stays selected with the hand shown.
    Do(command::DestroyTower{at});
    Frames(1);
    EXPECT_FALSE(circle()) << "no tower, no range";
    EXPECT_TRUE(marker()) << "the cell is still selected";
    EXPECT_TRUE(input().Panel_Handcard->activeSelf());
    EXPECT_FALSE(input().Panel_TowerInfo->activeSelf());

    // Built again under the selection: its range shows.
    Do(command::Build{2, at});
    Frames(1);
    EXPECT_TRUE(circle());
    EXPECT_TRUE(input().Panel_TowerInfo->activeSelf());

    // Let go by the rules rather than by a tap: nothing stays.
    hub().SelectCell(std::nullopt);
    Frames(1);
    EXPECT_FALSE(marker());
    EXPECT_FALSE(circle());
    EXPECT_EQ(Live(), input().Vcam_TOP.get());

    // Removed through the panel's button: the circle goes at once.
    Tap(&Cell(5, 4));
    Press(*input().Btn_Destroy);
    EXPECT_FALSE(circle());
    EXPECT_TRUE(marker());
}
}  // namespace
}  // namespace skerry
