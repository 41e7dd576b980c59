#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <unordered_map>
#include <vector>

#include <glm/glm.hpp>

#include "config/EventId.h"
#include "config/PrefabDatabase.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "world/Island.h"
#include "world/IslandOutletData.h"
#include "world/RowColData.h"

namespace skerry {

// The owner of the world of islands: the home island made at the start of a match, every
// explored island, the outlets facing empty squares, and the walk from any road cell to the
// home. What follows the world (the waiting enemies, the explore buttons, the camera) hears of
// it through the signals below, wired when the scene is built.
class IslandManager : public engine::Component {
public:
    static constexpr int kPricePerIsland = 100;
    static constexpr float kUserHomeLift = 0.56f;
    static constexpr float kRiseDelaySeconds = 0.4f;
    static constexpr int kFirstTowerType = 1;

    int IslandRowCount = 7;
    int IslandColCount = 7;
    std::vector<float> HeightOdds;
    // The templates of islands, cells, road arrows and the home.
    std::shared_ptr<const PrefabDatabase> Prefabs;

    // The stored value of an event, or none when it is not stored. Unset, no event counts as
    // stored: the event store keeps none yet.
    std::function<std::optional<float>(EventId)> StoredEventNum;
    // Builds the first tower on a cell of the home island. Unset, no tower is built: the tower
    // keeper does not exist yet.
    std::function<void(Island& island, int rowIndex, int colIndex, int towerTypeId)> BuildTower;

    // An island was made and placed, its outlets rebuilt; its rise is about to begin.
    engine::Event<Island&> OnIslandMade;
    // The outlets were brought up to date; the records dropped from the list come with it.
    engine::Event<const std::vector<IslandOutletDataRef>&> OnOutletsRebuilt;

    const std::vector<engine::Ref<Island>>& AllIslandList() const { return _allIslandList; }
    const std::vector<IslandOutletDataRef>& AllIslandOutletDataList() const {
        return _allIslandOutletDataList;
    }
    engine::GameObject* UserHome() const { return _userHome.get(); }

    // 100 per island made, less the stored value of event 40 (truncated).
    int MakeIslandNeedCoin() const;

    // Makes, places and raises one island; none (and an error line) where one stands.
    Island* MakeIsland(RowColDataRef startPos, std::vector<RowColDataRef> endPosList, int rowIndex,
                       int colIndex, Island* fromIsland, RowColDataRef fromIslandEndPos,
                       Island::Handler_OnGenerateSuccess callback);
    // The outlet whose explore button stands in the empty square (row, col): the last of the
    // outlets facing it. None when no outlet faces it.
    IslandOutletDataRef LastOutletFacing(int rowIndex, int colIndex) const;
    // Makes the island of the empty square (row, col), entered from the island of the last
    // outlet facing it: its entry faces the road's end on that side (or the outlet's own cell
    // when no road reaches it), with one exit, or 1 to 3 once three islands stand. None when no
    // outlet faces the square. Nothing is paid here.
    Island* Explore(int rowIndex, int colIndex);
    std::vector<RowColDataRef> MakeIslandEndPosList(int endPosCount, int rowIndex, int colIndex);

    // The first living island of AllIslandList at that place of the world grid, or none. Found
    // through an index by place: an island keeps its place once it is listed.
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
    void BuildUserHomeTower();

    // Brings the outlets up to date with the islands made since the last call: the outlets that
    // face a new island close, and the new islands' open exits join at the end. The list, its
    // records and their waiting enemies are those a scan of every island would give; it is
    // scanned whole only when the map changed otherwise (an island was destroyed). Then
    // OnOutletsRebuilt tells the rest (the buttons follow, and the waiting enemies of the
    // current wave are placed at every outlet).
    void UpdateAllIslandOutletDataList();

    // The side an exit cell faces, by its place on an island of this size.
    int ExitSide(const RowColData& exit) const;
    // An island's exits that face a square with no island yet, in the island's order: the
    // exit, the square's row and column, and the exit cell's world position now.
    struct OpenExit {
        RowColDataRef exit;
        int row = 0;
        int col = 0;
        glm::vec3 world{0.0f};
    };
    std::vector<OpenExit> OpenExitsOf(Island& island) const;

protected:
    void Start() override;
    void OnDestroy() override;

    std::vector<engine::Ref<Island>> _allIslandList;
    std::vector<IslandOutletDataRef> _allIslandOutletDataList;
    std::vector<int> _randRowArr;
    std::vector<int> _randColArr;

public:
    // A place of the world grid as one key.
    static std::uint64_t GridKey(int rowIndex, int colIndex);

private:
    // Adds the islands listed since the last call to the index by place.
    void IndexNewIslands();
    void ForgetIsland(std::uint64_t key, std::size_t listIndex);
    // The two ways of bringing the outlet list up to date; both answer the dropped records, in
    // the order of the old list.
    std::vector<IslandOutletDataRef> AddOutletsOfNewIslands();
    std::vector<IslandOutletDataRef> RebuildOutletsFromAllIslands();

    engine::Ref<engine::GameObject> _userHome;
    // Where the islands stand: for each place, the indices into _allIslandList of the islands
    // listed there, in list order (several only when one there was destroyed and made again).
    // The first _indexedIslandCount islands are indexed; lookups scan any listed after them.
    std::unordered_map<std::uint64_t, std::vector<std::size_t>> _islandIndicesByPlace;
    std::size_t _indexedIslandCount = 0;
    // The outlet list accounts for the first _outletIslandCount islands; the rest are new.
    std::size_t _outletIslandCount = 0;
    // Set when updates alone cannot follow the map (an island was destroyed, or one island has
    // two exits towards the same square): the next rebuild scans every island.
    bool _outletsNeedFullRebuild = false;
};

}  // namespace skerry
