// Selecting cells, choosing cards and building from the hand, in a real match.

#include <gtest/gtest.h>

#include "ui/Event_HandCard.h"
#include "ui/HandCardBase.h"
#include "ui/Tower_HandCard.h"
#include "config/GameConfigDataManager.h"
#include "engine/widgets/Toggle.h"
#include "input/InputManager.h"
#include "tests/support/GameFixture.h"
#include "towers/BuilderTowerManager.h"
#include "towers/TowerBase.h"
#include "world/Island.h"
#include "world/IslandManager.h"
#include "world/Node.h"

namespace skerry {
namespace {

class SelectionTest : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        Frames(150);  // the home rises with its first tower
    }

    InputManager& input() { return *hub().InputManager; }
    Node& Cell(int r, int c) {
        return *hub().IslandManager->GetIslandByRowAndColIndex(0, 0)->GetNodeByRowAndCol(r, c);
    }
    void Toggle(HandCardBase& card) { card.GetComponent<engine::Toggle>()->Click(); }
    const engine::VirtualCamera* Live() { return input().ActiveView(); }
};

// Seed 1's home: the road runs down column 3 to the exit at row 6; the first tower stands at
// (6, 2); (5, 4) is empty ground.
TEST_F(SelectionTest, TapsSelectGroundCellsAndClearOnAnythingElse) {
    input().TapNode(&Cell(5, 4));
    EXPECT_EQ(input().currectSlectedNode(), &Cell(5, 4));
    EXPECT_TRUE(input().Node_Selected->activeSelf());
    EXPECT_FLOAT_EQ(Live()->fieldOfView, 20.0f) << "no tower to build: the cell alone";
    EXPECT_NE(Live(), input().Vcam_TOP.get());

    input().TapNode(&Cell(5, 4));
    EXPECT_EQ(input().currectSlectedNode(), nullptr) << "the same cell twice";
    EXPECT_EQ(Live(), input().Vcam_TOP.get()) << "back to the top view";

    input().TapNode(&Cell(5, 4));
    input().TapNode(&Cell(5, 3));  // a road cell
    EXPECT_EQ(input().currectSlectedNode(), nullptr);
    EXPECT_FALSE(input().Node_Selected->activeSelf());
}

TEST_F(SelectionTest, TheSecondaryCameraRidesBesideTheLiveViewAndDrawsNothing) {
    engine::Camera* ripple = input().CameraRipple.get();
    ASSERT_NE(ripple, nullptr) << "the scene has it";
    EXPECT_NE(ripple->cameraType, engine::CameraType::Game);
    const float height = ripple->transform().position().y;
    for (Node* cell : {&Cell(5, 4), static_cast<Node*>(nullptr)}) {
        input().TapNode(cell);
        Frames(3);
        const glm::vec3 view = Live()->transform().position();
        EXPECT_EQ(ripple->transform().position(),
                  glm::vec3(view.x + 25.0f, height, view.z + 25.0f));
    }
}

TEST_F(SelectionTest, AChosenTowerCardShowsItsRangeAndBuildsOnTheSelectedCell) {
    Cell(5, 4).data->Height = 1;
    auto* card = dynamic_cast<Tower_HandCard*>(input().HandCards().front());
    ASSERT_NE(card, nullptr);
    Toggle(*card);
    EXPECT_EQ(hub().BuilderTowerManager->CurrBuildInfo_Tower(), card->ConfigData());
    EXPECT_FALSE(card->Btn_Use->gameObject().activeSelf()) << "no cell selected yet";

    input().TapNode(&Cell(5, 4));
    EXPECT_TRUE(card->Btn_Use->gameObject().activeSelf());
    EXPECT_TRUE(input().RangeCircle->gameObject().activeSelf());
    const glm::vec3 edge = input().RangeCircle->points.front();
    EXPECT_NEAR(glm::length(edge), 3.0f + 1.0f, 1e-4f) << "range 3 on a cell of height 1";
    EXPECT_EQ(input().RangeCircle->points.size(), 51u);
    EXPECT_NEAR(Live()->fieldOfView, 32.4f, 1e-3f);

    card->Btn_Use->onClick.Invoke();
    Frames(1);
    ASSERT_NE(Cell(5, 4).GetTower(), nullptr);
    EXPECT_TRUE(input().HandCards().empty()) << "the card was used";
    EXPECT_EQ(input().currectSlectedNode(), nullptr);
    EXPECT_EQ(hub().BuilderTowerManager->CurrBuildInfo_Tower(), nullptr);
}

TEST_F(SelectionTest, AFailedBuildKeepsTheCardSelectedAndRemovingATowerReturnsItsCard) {
    auto* card = dynamic_cast<Tower_HandCard*>(input().HandCards().front());
    Toggle(*card);
    input().TapNode(&Cell(5, 4));
    ASSERT_TRUE(hub().BuilderTowerManager->BuildTower(
        *hub().IslandManager->GetIslandByRowAndColIndex(0, 0), 5, 4,
        hub().GameConfigDataManager->GetTowerConfigData(2)));  // someone got there first
    hub().BuilderTowerManager->SetCurrBuildInfo_Tower(card->ConfigData());
    input().UseTowerHandCard();
    Frames(1);
    EXPECT_EQ(input().HandCards().size(), 1u) << "kept";
    EXPECT_TRUE(card->GetComponent<engine::Toggle>()->isOn()) << "and still selected";
    EXPECT_EQ(input().currectSlectedNode(), nullptr) << "the cell selection is cleared";

    // Selecting the built tower shows its panel; removing it puts its card first in the hand
    // and leaves the emptied cell selected.
    input().TapNode(&Cell(5, 4));
    EXPECT_TRUE(input().Panel_TowerInfo->activeSelf());
    input().Btn_Destory->onClick.Invoke();
    Frames(1);
    EXPECT_EQ(Cell(5, 4).GetTower(), nullptr);
    EXPECT_EQ(input().currectSlectedNode(), &Cell(5, 4));
    ASSERT_EQ(input().HandCards().size(), 2u);
    auto* returned = dynamic_cast<Tower_HandCard*>(input().HandCards().front());
    ASSERT_NE(returned, nullptr);
    EXPECT_EQ(returned->ConfigData()->ID, 2);
    EXPECT_TRUE(input().Panel_Handcard->activeSelf());
}

TEST_F(SelectionTest, SwitchingFromATowerCardToAnEventCardKeepsTheTowerToBuild) {
    const auto& events = hub().GameConfigDataManager->GetEventConfigDataList();
    input().AddEventHandCard(&events.at(40), 5.0f);
    auto* event = dynamic_cast<Event_HandCard*>(input().HandCards().at(0));
    auto* tower = dynamic_cast<Tower_HandCard*>(input().HandCards().at(1));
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
}

}  // namespace
}  // namespace skerry
