#pragma once

#include <array>
#include <functional>
#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "world/CanExtendBtnIsland.h"
#include "world/Island.h"
#include "world/IslandOutletData.h"
#include "world/RowColData.h"

namespace skerry {

// The owner of the world of islands: the home island made at the start of a match, every
// explored island, the outlets facing empty squares and their explore buttons, and the walk from
// any road cell to the home.
class IslandManager : public engine::Component {
public:
    static constexpr int kPricePerIsland = 100;
    static constexpr int kCheaperExploreEvent = 40;
    static constexpr float kUserHomeLift = 0.56f;
    static constexpr float kRiseDelaySeconds = 0.4f;
    static constexpr int kFirstTowerType = 1;

    int IslandRowCount = 7;
    int IslandColCount = 7;
    std::vector<float> HeightOdds;

    // The stored value of an event, or none when it is not stored. Unset, no event counts as
    // stored: the event store keeps none yet.
    std::function<std::optional<float>(int eventId)> StoredEventNum;
    // Drops a stored event. Unset, there is nothing to drop.
    std::function<void(int eventId)> RemoveStoredEvent;
    // Builds the first tower on a cell of the home island. Unset, no tower is built: the tower
    // keeper does not exist yet.
    std::function<void(Island& island, int rowIndex, int colIndex, int towerTypeId)> BuildTower;

    const std::vector<engine::Ref<Island>>& AllIslandList() const { return _allIslandList; }
    const std::vector<IslandOutletDataRef>& AllIslandOutletDataList() const {
        return _allIslandOutletDataList;
    }
    const std::vector<engine::Ref<CanExtendBtnIsland>>& AllCanExtendBtnIslandList() const {
        return _allCanExtendBtnIslandList;
    }
    engine::GameObject* UserHome() const { return _userHome.get(); }

    // 100 per island made, less the stored value of event 40 (truncated).
    int MakeIslandNeedCoin() const;

    // Makes, charges, places and raises one island; none (and an error line) where one stands.
    // The price defaults to MakeIslandNeedCoin at the moment of the call.
    Island* MakeIsland(RowColDataRef startPos, std::vector<RowColDataRef> endPosList, int rowIndex,
                       int colIndex, Island* fromIsland, RowColDataRef fromIslandEndPos,
                       Island::Handler_OnGenerateSuccess callback,
                       std::optional<int> price = std::nullopt);
    std::vector<RowColDataRef> MakeIslandEndPosList(int endPosCount, int rowIndex, int colIndex);

    Island* GetIslandByRowAndColIndex(int rowIndex, int colIndex) const;
    // Above, below, left, right: side codes 0 to 3.
    std::array<Island*, 4> GetIslandAroundArr(int centerRowIndex, int centerColIndex) const;
    glm::vec3 GetIslandCenterWorldPositionByRowCol(int rowIndex, int colIndex) const;
    std::vector<glm::vec3> GetPathWorldPositionToUserHome(const Island& startIsland, int rowIndex,
                                                          int colIndex) const;

    int getRandomRowIndex();
    int getRandomColIndex();

    // The cell beside the home island's exit that gets the first tower, or none.
    RowColDataRef UserHomeTowerCell() const;
    void __BuildUserHomeTower__();

    void UpdateAllIslandOutletDataList();
    void updateCanExtendBtnIsland();
    void ShowAllCanExtendBtnIslandList();
    void HideAllCanExtendBtnIslandList();

    // The side an exit cell faces, by its place on an island of this size.
    int ExitSide(const RowColData& exit) const;

protected:
    void Start() override;
    void OnDestroy() override;

    std::vector<engine::Ref<Island>> _allIslandList;
    std::vector<IslandOutletDataRef> _allIslandOutletDataList;
    std::vector<engine::Ref<CanExtendBtnIsland>> _allCanExtendBtnIslandList;
    std::vector<int> _randRowArr;
    std::vector<int> _randColArr;

private:
    engine::Ref<engine::GameObject> _userHome;
};

}  // namespace skerry
