/*
 * Offers the empty square beyond an outlet for sale. init ties the button to its outlet and leaves
 * it hidden, and Show reveals it once the wave allows. A press compares the coins with the price,
 * finds which side of the old island the square lies on, and asks the island manager for an island
 * whose entry lies opposite the old island's exit.
 */
#include "world/CanExtendBtnIsland.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/GameManager.h"
#include "ui/Panel_Tips.h"
#include "ui/SoundManager.h"
#include "world/Island.h"
#include "world/IslandManager.h"

namespace skerry {

void CanExtendBtnIsland::init(IslandOutletDataRef islandOutletData) {
    _islandOutletData = std::move(islandOutletData);
    ShowCost();
    // init may run again for another outlet; a second listener would make one press explore twice.
    if (Btn_Explore && !_listening) {
        Btn_Explore->onClick.AddListener([this] { onClickBtnExtend(); });
        _listening = true;
    }
    Hide();
}

void CanExtendBtnIsland::ShowCost() {
    const GameManager* hub = GameManager::Require(*this, "the price is not shown");
    const IslandManager* islands = hub != nullptr ? hub->IslandManager.get() : nullptr;
    if (Text_Cost && islands != nullptr) {
        Text_Cost->SetText(std::to_string(islands->MakeIslandNeedCoin()));
    }
}

void CanExtendBtnIsland::Show() {
    const GameManager* hub = GameManager::Require(*this, "the explore button stays hidden");
    if (hub != nullptr && hub->GetWave() >= 2) {
        gameObject().SetActive(true);
    }
}

void CanExtendBtnIsland::Hide() {
    gameObject().SetActive(false);
}

void CanExtendBtnIsland::onClickBtnExtend() {
    PlayButtonClick(runtime());
    GameManager* hub = GameManager::Require(*this, "nothing is explored");
    IslandManager* islands = hub != nullptr ? hub->IslandManager.get() : nullptr;
    if (hub != nullptr && islands == nullptr) {
        runtime().log().Error(
            "CanExtendBtnIsland: the hub has no island manager; nothing is "
            "explored");
    }
    if (islands == nullptr || _islandOutletData == nullptr) {
        return;
    }
    // Read once, so the sum checked against the coins is the sum handed to MakeIsland. No coins
    // are taken in this method.
    const int price = islands->MakeIslandNeedCoin();
    if (hub->GetCoin() < price) {
        if (hub->Panel_Tips) {
            hub->Panel_Tips->AddTip(kNotEnoughCoinsTip, kTipSeconds);
        }
        return;
    }
    if (islands->RemoveStoredEvent) {
        islands->RemoveStoredEvent(IslandManager::kCheaperExploreEvent);
    }

    Island* from = _islandOutletData->OnIsland.get();
    if (from == nullptr) {
        return;
    }
    const RowColData& here = *from->Data();
    const RowColData& beyond = *_islandOutletData->CanExtendToIslandRowColData;
    // Side 0 is the smaller row, 1 the larger row, 2 the smaller column and 3 the larger. From (2,
    // 2), the square (1, 2) gives 0 and (2, 3) gives 3.
    int side = 0;
    if (beyond.RowIndex == here.RowIndex) {
        side = here.ColIndex < beyond.ColIndex ? 3 : 2;
    } else if (here.RowIndex < beyond.RowIndex) {
        side = 1;
    }
    RowColDataRef exit = from->Map().GetEdgeSpaceRowColIndex(side);
    if (exit->RowIndex < 0 || exit->ColIndex < 0) {
        // No road reaches that side (its carving ran into a dead end): the new island's entry
        // faces the outlet's own cell rather than a place off the grid.
        exit = _islandOutletData->NodeRowColData;
    }
    const int endPosCount =
        islands->AllIslandList().size() >= 3 ? runtime().random().Range(1, 4) : 1;

    // The entry lies on the edge facing the exit and keeps its other index: through side 3, an
    // exit in row 4 leads to the entry (4, 0).
    RowColDataRef entry;
    switch (side) {
        case 0:
            entry = std::make_shared<RowColData>(islands->IslandRowCount - 1, exit->ColIndex);
            break;
        case 1:
            entry = std::make_shared<RowColData>(0, exit->ColIndex);
            break;
        case 2:
            entry = std::make_shared<RowColData>(exit->RowIndex, islands->IslandColCount - 1);
            break;
        default:
            entry = std::make_shared<RowColData>(exit->RowIndex, 0);
            break;
    }
    const int row = beyond.RowIndex;
    const int col = beyond.ColIndex;
    std::vector<RowColDataRef> exits = islands->MakeIslandEndPosList(endPosCount, row, col);
    islands->MakeIsland(entry, std::move(exits), row, col, from, exit, nullptr, price);
}

}  // namespace skerry
