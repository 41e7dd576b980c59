/*
 * Builds and keeps the grid of islands that a match is played on. Start resets the state and makes
 * the home at (0, 0); Explore picks an entry and exits for an empty square beside a standing
 * island, and both hand over to MakeIsland, which lists the island, indexes it by place and
 * refreshes the outlets before it signals. The island list, the index of positions into it and the
 * outlet list have to agree, and two counters record how much of the island list the other two
 * have taken in. When an island is destroyed its index entry goes, and the next update scans
 * everything.
 */
#include "world/IslandManager.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>
#include <unordered_map>

#include "engine/core/Format.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "engine/math/Saturating.h"

namespace skerry {

namespace {

// Compares coordinates rather than pointers, since two records of one square can be separate
// objects.
bool SameGridPosition(const RowColData& a, const RowColData& b) {
    return a.RowIndex == b.RowIndex && a.ColIndex == b.ColIndex;
}

// The home faces its road: 0 faces +z, 90 faces +x.
float HomeHeading(int side) {
    // The codes are those of ExitSide: first row, last row, first column, last column. Higher rows
    // lie further towards -z, so an exit in row 0 looks along +z and gets heading 0.
    switch (side) {
        case 0:
            return 0.0f;
        case 1:
            return 180.0f;
        case 2:
            return -90.0f;
        default:
            return 90.0f;
    }
}

}  // namespace

int IslandManager::MakeIslandNeedCoin() const {
    // Worked out in 64 bits and kept within 0 to the most a purse holds, however many islands
    // stand and whatever the stored discount.
    constexpr std::int64_t kMaxPrice = std::numeric_limits<int>::max();
    // Capping the count first keeps the product at 2147483647 * 100 or less, well inside 64 bits.
    // ForgetIsland leaves the list alone, so the slot of a destroyed island still counts towards
    // the price.
    const std::int64_t islands =
        static_cast<std::int64_t>(std::min<std::size_t>(_allIslandList.size(), kMaxPrice));
    std::int64_t price = std::min(islands * kPricePerIsland, kMaxPrice);
    if (StoredEventNum) {
        if (const std::optional<float> value = StoredEventNum(EventId::CheaperExplore)) {
            // With three islands and a stored value of 50.9 the price is 300 - 50 = 250. A
            // negative stored value raises the price, so the result is clamped at both ends.
            price -= engine::ClampToInt<int>(*value);
        }
    }
    return static_cast<int>(std::clamp<std::int64_t>(price, 0, kMaxPrice));
}

void IslandManager::Start() {
    _allIslandList.clear();
    _islandIndicesByPlace.clear();
    _indexedIslandCount = 0;
    _outletIslandCount = 0;
    // The old outlet records are not cleared here. The flag makes the next update scan every
    // island and report as dropped the records whose island is no longer listed.
    _outletsNeedFullRebuild = true;
    _randRowArr.clear();
    _randColArr.clear();
    // Only odd rows may hold an exit: 1, 3 and 5 on an island of 7. The road carving moves two
    // cells at a time from just inside the entry, so with an odd entry it lands beside exactly
    // such exits.
    for (int i = 0; i < (IslandRowCount - 1) / 2; ++i) {
        _randRowArr.push_back(2 * i + 1);
    }
    for (int i = 0; i < (IslandColCount - 1) / 2; ++i) {
        _randColArr.push_back(2 * i + 1);
    }

    auto start = std::make_shared<RowColData>(static_cast<int>(IslandRowCount * 0.5f),
                                              static_cast<int>(IslandColCount * 0.5f));
    const int side = runtime().random().Range(0, 4);
    RowColDataRef exit;
    // The home's road is straight, so the exit shares the centre's column for sides 0 and 1 and
    // its row for sides 2 and 3. On a 7 by 7 island the centre is (3, 3), and side 2 gives the
    // exit (3, 0).
    switch (side) {
        case 0:
            exit = std::make_shared<RowColData>(0, start->ColIndex);
            break;
        case 1:
            exit = std::make_shared<RowColData>(IslandRowCount - 1, start->ColIndex);
            break;
        case 2:
            exit = std::make_shared<RowColData>(start->RowIndex, 0);
            break;
        default:
            exit = std::make_shared<RowColData>(start->RowIndex, IslandColCount - 1);
            break;
    }

    // The home has no island it was entered from, which is what ends the walk in
    // GetPathWorldPositionToUserHome. The callback looks the home up by place, so it can build the
    // tower only once MakeIsland has listed the island.
    Island* home =
        MakeIsland(start, {exit}, 0, 0, nullptr, nullptr, [this] { BuildUserHomeTower(); });
    if (home == nullptr) {
        return;
    }
    engine::GameObject* userHome =
        runtime().Instantiate(Prefabs ? Prefabs->UserHome : nullptr, &home->gameObject());
    if (userHome == nullptr) {
        return;
    }
    userHome->transform().SetPosition(home->transform().position() +
                                      glm::vec3(0.0f, kUserHomeLift, 0.0f));
    userHome->transform().localRotation = engine::FromHeading(HomeHeading(side));
    _userHome = userHome;
}

void IslandManager::OnDestroy() {
    CancelInvoke();
}

Island* IslandManager::MakeIsland(RowColDataRef startPos, std::vector<RowColDataRef> endPosList,
                                  int rowIndex, int colIndex, Island* fromIsland,
                                  RowColDataRef fromIslandEndPos,
                                  Island::Handler_OnGenerateSuccess callback) {
    // Checked before anything is instantiated, so a refused call leaves the world as it was. Only
    // a living island blocks the square; one that was destroyed there does not.
    if (GetIslandByRowAndColIndex(rowIndex, colIndex) != nullptr) {
        runtime().log().Error("已经存在小岛:" + std::to_string(rowIndex) + "," +
                              std::to_string(colIndex));
        return nullptr;
    }
    if (!Prefabs) {
        runtime().log().Error("IslandManager: no templates to make islands from; nothing is made");
        return nullptr;
    }
    engine::GameObject* object = runtime().Instantiate(Prefabs->Island);
    Island* island = object != nullptr ? object->GetComponent<Island>() : nullptr;
    if (island == nullptr) {
        if (object != nullptr) {
            runtime().log().Error("The island template has no island.");
            // The object already exists at this point and no list refers to it, so it is destroyed
            // here instead of being left in the scene.
            runtime().Destroy(*object);
        }
        return nullptr;
    }
    // The height guarantee of the stored events 37 to 39.
    island->IsEventStored = [store = StoredEventNum](EventId eventId) {
        // The lambda holds a copy of the function as it was when the island was made; setting
        // StoredEventNum later does not reach this island. Only the presence of a value counts, so
        // a stored 0 is still stored.
        return store && store(eventId).has_value();
    };
    island->Prefabs = Prefabs;
    island->init(std::make_shared<IslandData>(rowIndex, colIndex, IslandRowCount, IslandColCount),
                 std::move(startPos), std::move(endPosList), fromIsland,
                 std::move(fromIslandEndPos), HeightOdds, std::move(callback));
    // The island is placed before the outlets are refreshed, because OpenExitsOf records the world
    // position its exit cells have at that moment.
    island->transform().SetPosition(GetIslandCenterWorldPositionByRowCol(rowIndex, colIndex));
    // The outlet update works from this list, so the island has to be in it first. Listeners of
    // OnIslandMade then find both the island and its outlets in place.
    _allIslandList.emplace_back(island);
    IndexNewIslands();

    UpdateAllIslandOutletDataList();
    OnIslandMade.Invoke(*island);
    island->StartPositionUp(kRiseDelaySeconds);
    return island;
}

IslandOutletDataRef IslandManager::LastOutletFacing(int rowIndex, int colIndex) const {
    IslandOutletDataRef last;
    for (const IslandOutletDataRef& outlet : _allIslandOutletDataList) {
        const RowColData& beyond = *outlet->CanExtendToIslandRowColData;
        if (beyond.RowIndex == rowIndex && beyond.ColIndex == colIndex) {
            last = outlet;
        }
    }
    return last;
}

Island* IslandManager::Explore(int rowIndex, int colIndex) {
    const IslandOutletDataRef outlet = LastOutletFacing(rowIndex, colIndex);
    Island* from = outlet != nullptr ? outlet->OnIsland.get() : nullptr;
    if (from == nullptr) {
        return nullptr;
    }
    const RowColData& here = *from->Data();
    // Outlets face a direct neighbour of their island, one row or one column away, so comparing
    // rows and then columns settles the side. Side 0 is what remains when the new square has the
    // smaller row.
    int side = 0;
    if (rowIndex == here.RowIndex) {
        side = here.ColIndex < colIndex ? 3 : 2;
    } else if (here.RowIndex < rowIndex) {
        side = 1;
    }
    RowColDataRef exit = from->Map().GetEdgeSpaceRowColIndex(side);
    if (exit->RowIndex < 0 || exit->ColIndex < 0) {
        // No road reaches that side (its carving ran into a dead end): the new island's entry
        // faces the outlet's own cell rather than a place off the grid.
        exit = outlet->NodeRowColData;
    }
    // The upper bound of Range is exclusive, so this gives 1 to 3. With fewer than three islands
    // listed, the home included, nothing is drawn.
    const int endPosCount = _allIslandList.size() >= 3 ? runtime().random().Range(1, 4) : 1;

    RowColDataRef entry;
    // The entry mirrors the exit across the shared border: same column or row, opposite edge.
    // Going from (0, 0) to (-1, 0) through the exit (0, 3) is side 0, and with 7 rows the entry
    // becomes (6, 3).
    switch (side) {
        case 0:
            entry = std::make_shared<RowColData>(IslandRowCount - 1, exit->ColIndex);
            break;
        case 1:
            entry = std::make_shared<RowColData>(0, exit->ColIndex);
            break;
        case 2:
            entry = std::make_shared<RowColData>(exit->RowIndex, IslandColCount - 1);
            break;
        default:
            entry = std::make_shared<RowColData>(exit->RowIndex, 0);
            break;
    }
    std::vector<RowColDataRef> exits = MakeIslandEndPosList(endPosCount, rowIndex, colIndex);
    // The exit is handed on as the cell of the older island where the walk home continues once it
    // leaves the new one.
    return MakeIsland(entry, std::move(exits), rowIndex, colIndex, from, exit, nullptr);
}

std::vector<RowColDataRef> IslandManager::MakeIslandEndPosList(int endPosCount, int rowIndex,
                                                               int colIndex) {
    const std::array<Island*, 4> around = GetIslandAroundArr(rowIndex, colIndex);
    std::vector<int> freeSides;
    for (int side = 0; side < 4; ++side) {
        // A side is free when no living island stands beyond it. The island the player comes from
        // occupies its own side, so no exit is put where the entry is.
        if (around[static_cast<std::size_t>(side)] == nullptr) {
            freeSides.push_back(side);
        }
    }
    if (freeSides.empty()) {
        // With all four neighbours standing, the only exit is the centre cell. IslandMap takes a
        // single exit away from the edges as the mark of an enclosed island and builds a hill
        // without roads.
        return {std::make_shared<RowColData>(static_cast<int>(IslandRowCount * 0.5f),
                                             static_cast<int>(IslandColCount * 0.5f))};
    }
    // Asking for more exits than there are free sides gives one exit per free side.
    const int count = std::min(endPosCount, static_cast<int>(freeSides.size()));
    std::vector<RowColDataRef> result;
    for (int i = 0; i < count; ++i) {
        const int index = runtime().random().Range(0, static_cast<int>(freeSides.size()));
        const int side = freeSides[static_cast<std::size_t>(index)];
        // A drawn side leaves the pool, so no two exits share a side and each faces a different
        // square.
        freeSides.erase(freeSides.begin() + index);
        switch (side) {
            case 0:
                result.push_back(std::make_shared<RowColData>(0, getRandomColIndex()));
                break;
            case 1:
                result.push_back(
                    std::make_shared<RowColData>(IslandRowCount - 1, getRandomColIndex()));
                break;
            case 2:
                result.push_back(std::make_shared<RowColData>(getRandomRowIndex(), 0));
                break;
            default:
                result.push_back(
                    std::make_shared<RowColData>(getRandomRowIndex(), IslandColCount - 1));
                break;
        }
    }
    return result;
}

std::uint64_t IslandManager::GridKey(int rowIndex, int colIndex) {
    // The row fills the upper 32 bits and the column the lower 32. Both pass through a 32-bit
    // unsigned type first, otherwise the sign bits of a negative column would overwrite the row:
    // (0, -1) must give 0x00000000FFFFFFFF.
    return (static_cast<std::uint64_t>(static_cast<std::uint32_t>(rowIndex)) << 32) |
           static_cast<std::uint32_t>(colIndex);
}

Island* IslandManager::GetIslandByRowAndColIndex(int rowIndex, int colIndex) const {
    // Index entries are checked against the island itself, so a slot whose island is gone or has
    // no data is passed over even if the index still names it.
    const auto standsThere = [&](const engine::Ref<Island>& ref) -> Island* {
        Island* island = ref.get();
        return island != nullptr && island->Data() != nullptr &&
                       island->Data()->RowIndex == rowIndex && island->Data()->ColIndex == colIndex
                   ? island
                   : nullptr;
    };
    std::size_t scanFrom = 0;
    // If the list is shorter than the indexed count, the positions in the index may lie past its
    // end. The index is then ignored and the whole list is scanned.
    if (_indexedIslandCount <= _allIslandList.size()) {
        const auto found = _islandIndicesByPlace.find(GridKey(rowIndex, colIndex));
        if (found != _islandIndicesByPlace.end()) {
            for (const std::size_t index : found->second) {
                if (Island* island = standsThere(_allIslandList[index])) {
                    return island;
                }
            }
        }
        // The indexed islands come first in the list, so looking there and then at the rest still
        // returns the earliest living match.
        scanFrom = _indexedIslandCount;
    }
    for (std::size_t i = scanFrom; i < _allIslandList.size(); ++i) {
        if (Island* island = standsThere(_allIslandList[i])) {
            return island;
        }
    }
    return nullptr;
}

void IslandManager::IndexNewIslands() {
    if (_indexedIslandCount > _allIslandList.size()) {
        // The list was emptied: index it again from the start.
        _islandIndicesByPlace.clear();
        _indexedIslandCount = 0;
        _outletsNeedFullRebuild = true;
    }
    // The count moves past destroyed islands but stops at the first one without data. Everything
    // before the count has therefore been dealt with, which is what the lookup relies on.
    for (; _indexedIslandCount < _allIslandList.size(); ++_indexedIslandCount) {
        const std::size_t index = _indexedIslandCount;
        Island* island = _allIslandList[index].get();
        if (island == nullptr) {
            continue;  // destroyed already: no lookup finds it
        }
        if (island->Data() == nullptr) {
            break;  // not placed yet: lookups scan it until it is
        }
        const std::uint64_t key = GridKey(island->Data()->RowIndex, island->Data()->ColIndex);
        _islandIndicesByPlace[key].push_back(index);
        // The handler keeps the key and the position by value, so it need not read the island that
        // is going away. The manager is held through a Ref and tested, since it may be destroyed
        // before the island.
        island->OnIslandDestroyed = [owner = engine::Ref<IslandManager>(this), key, index] {
            if (IslandManager* manager = owner.get()) {
                manager->ForgetIsland(key, index);
            }
        };
    }
}

void IslandManager::ForgetIsland(std::uint64_t key, std::size_t listIndex) {
    const auto found = _islandIndicesByPlace.find(key);
    if (found != _islandIndicesByPlace.end()) {
        // Only the index entry goes. The list slot stays, because removing it would shift the
        // later islands and make their stored positions wrong.
        std::erase(found->second, listIndex);
        if (found->second.empty()) {
            _islandIndicesByPlace.erase(found);
        }
    }
    // Its square is empty again, so exits elsewhere may face it now.
    _outletsNeedFullRebuild = true;
}

std::array<Island*, 4> IslandManager::GetIslandAroundArr(int centerRowIndex,
                                                         int centerColIndex) const {
    // The order has to match the side codes, because MakeIslandEndPosList uses the array position
    // as the side.
    return {GetIslandByRowAndColIndex(centerRowIndex - 1, centerColIndex),
            GetIslandByRowAndColIndex(centerRowIndex + 1, centerColIndex),
            GetIslandByRowAndColIndex(centerRowIndex, centerColIndex - 1),
            GetIslandByRowAndColIndex(centerRowIndex, centerColIndex + 1)};
}

glm::vec3 IslandManager::GetIslandCenterWorldPositionByRowCol(int rowIndex, int colIndex) const {
    // Columns grow along +x and rows along -z, one whole island per step. With 7 by 7 cells the
    // island at (1, 2) is centred at (14, 0, -7).
    return {static_cast<float>(colIndex * IslandColCount), 0.0f,
            -static_cast<float>(rowIndex * IslandRowCount)};
}

std::vector<glm::vec3> IslandManager::GetPathWorldPositionToUserHome(const Island& startIsland,
                                                                     int rowIndex,
                                                                     int colIndex) const {
    // The walk is joined from one part per island: first the part on the starting island, then,
    // for each island it was entered from, the part that begins at the exit leading here.
    std::vector<glm::vec3> walk = startIsland.GetPathWorldPositionByRowAndCol(rowIndex, colIndex);
    const Island* current = &startIsland;
    while (current != nullptr) {
        const RowColDataRef& endPos = current->fromIslandEndPos();
        const Island* from = current->fromIsland();
        // The home was made without an island before it, so the chain ends there.
        if (from == nullptr || endPos == nullptr) {
            break;
        }
        const std::vector<glm::vec3> part =
            from->GetPathWorldPositionByRowAndCol(endPos->RowIndex, endPos->ColIndex);
        walk.insert(walk.end(), part.begin(), part.end());
        current = from;
    }
    return walk;
}

int IslandManager::getRandomRowIndex() {
    // Start must have filled the array, which takes at least three rows; an empty one would leave
    // nothing to pick.
    const int index = runtime().random().Range(0, static_cast<int>(_randRowArr.size()));
    return _randRowArr[static_cast<std::size_t>(index)];
}

int IslandManager::getRandomColIndex() {
    const int index = runtime().random().Range(0, static_cast<int>(_randColArr.size()));
    return _randColArr[static_cast<std::size_t>(index)];
}

RowColDataRef IslandManager::UserHomeTowerCell() const {
    const Island* home = GetIslandByRowAndColIndex(0, 0);
    if (home == nullptr || home->EndPosList().empty()) {
        return nullptr;
    }
    const RowColData& exit = *home->EndPosList().front();
    // The first ground cell in the order above, below, left, right wins. With the exit at (0, 3),
    // (-1, 3) is off the island and (1, 3) is road, so the tower goes to (0, 2).
    const int around[4][2] = {{exit.RowIndex - 1, exit.ColIndex},
                              {exit.RowIndex + 1, exit.ColIndex},
                              {exit.RowIndex, exit.ColIndex - 1},
                              {exit.RowIndex, exit.ColIndex + 1}};
    for (const auto& cell : around) {
        const Node* node = home->GetNodeByRowAndCol(cell[0], cell[1]);
        if (node != nullptr && node->data != nullptr && node->data->WalkAble == NodeData::kGround) {
            return std::make_shared<RowColData>(cell[0], cell[1]);
        }
    }
    return nullptr;
}

void IslandManager::BuildUserHomeTower() {
    Island* home = GetIslandByRowAndColIndex(0, 0);
    const RowColDataRef cell = UserHomeTowerCell();
    // Without a home, a free cell or a builder, nothing happens and nothing is reported.
    if (home != nullptr && cell != nullptr && BuildTower) {
        BuildTower(*home, cell->RowIndex, cell->ColIndex, kFirstTowerType);
    }
}

int IslandManager::ExitSide(const RowColData& exit) const {
    // Rows are tested first, so a corner cell counts as facing up or down. A cell on no edge falls
    // through to 3, as the centre exit of an enclosed island does.
    if (exit.RowIndex == 0) {
        return 0;
    }
    if (exit.RowIndex == IslandRowCount - 1) {
        return 1;
    }
    if (exit.ColIndex == 0) {
        return 2;
    }
    return 3;
}

std::vector<IslandManager::OpenExit> IslandManager::OpenExitsOf(Island& island) const {
    // Row and column steps indexed by side code; the order must stay that of ExitSide.
    static constexpr int kStep[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    std::vector<OpenExit> open;
    for (const RowColDataRef& exit : island.EndPosList()) {
        const int side = ExitSide(*exit);
        const int row = island.Data()->RowIndex + kStep[side][0];
        const int col = island.Data()->ColIndex + kStep[side][1];
        if (GetIslandByRowAndColIndex(row, col) == nullptr) {
            open.push_back({exit, row, col,
                            island.GetWorldPositionByRowAndCol(exit->RowIndex, exit->ColIndex)});
        }
    }
    return open;
}

void IslandManager::UpdateAllIslandOutletDataList() {
    // Indexing comes first because it sets the rebuild flag when the list has shrunk, and the
    // choice below depends on that flag.
    IndexNewIslands();
    const bool followsMap = !_outletsNeedFullRebuild && _outletIslandCount <= _allIslandList.size();
    const std::vector<IslandOutletDataRef> dropped =
        followsMap ? AddOutletsOfNewIslands() : RebuildOutletsFromAllIslands();
    // Sent on every update, even when no record was dropped.
    OnOutletsRebuilt.Invoke(dropped);
}

std::vector<IslandOutletDataRef> IslandManager::AddOutletsOfNewIslands() {
    // Since the last rebuild islands have only been added, at the end of the list: an outlet
    // closes when a new island stands in its square, and the new islands' open exits follow the
    // outlets of the older islands, as a scan of every island in list order would give them.
    std::vector<Island*> added;
    for (std::size_t i = _outletIslandCount; i < _allIslandList.size(); ++i) {
        Island* island = _allIslandList[i].get();
        if (island != nullptr && island->Data() != nullptr) {
            added.push_back(island);
        }
    }
    _outletIslandCount = _allIslandList.size();

    std::vector<IslandOutletDataRef> dropped;
    if (!added.empty()) {
        std::vector<IslandOutletDataRef>& outlets = _allIslandOutletDataList;
        const auto closes = [&added](const IslandOutletData& outlet) {
            return std::any_of(added.begin(), added.end(), [&outlet](const Island* island) {
                return SameGridPosition(*island->Data(), *outlet.CanExtendToIslandRowColData);
            });
        };
        // Closes the gaps in place and keeps the order. With outlets A, B, C and B closing, A
        // stays, B moves to dropped, C moves to slot 1 and the list is cut to two.
        std::size_t kept = 0;
        for (std::size_t i = 0; i < outlets.size(); ++i) {
            if (closes(*outlets[i])) {
                dropped.push_back(std::move(outlets[i]));
            } else if (kept != i) {
                outlets[kept++] = std::move(outlets[i]);
            } else {
                ++kept;
            }
        }
        // The slots past this point may hold emptied pointers, so they have to go before anything
        // reads the list again.
        outlets.resize(kept);
    }

    for (Island* island : added) {
        // Only outlets from here on belong to this island, so the pair check below never compares
        // it with another one.
        const std::size_t first = _allIslandOutletDataList.size();
        for (const OpenExit& open : OpenExitsOf(*island)) {
            _allIslandOutletDataList.push_back(std::make_shared<IslandOutletData>(
                open.exit, open.world, island, std::make_shared<RowColData>(open.row, open.col)));
        }
        // Two exits towards one square share one record from the next rebuild on, which only
        // the full scan gives.
        for (std::size_t a = first; a < _allIslandOutletDataList.size(); ++a) {
            for (std::size_t b = a + 1; b < _allIslandOutletDataList.size(); ++b) {
                _outletsNeedFullRebuild |=
                    SameGridPosition(*_allIslandOutletDataList[a]->CanExtendToIslandRowColData,
                                     *_allIslandOutletDataList[b]->CanExtendToIslandRowColData);
            }
        }
    }
    return dropped;
}

std::vector<IslandOutletDataRef> IslandManager::RebuildOutletsFromAllIslands() {
    const std::vector<IslandOutletDataRef> oldList = _allIslandOutletDataList;
    std::vector<IslandOutletDataRef> newList;
    for (const auto& ref : _allIslandList) {
        Island* island = ref.get();
        if (island == nullptr) {
            continue;
        }
        for (const auto& [exit, row, col, exitWorld] : OpenExitsOf(*island)) {
            // A record that already links this island to this square is used again, so whoever
            // holds it keeps the same object. Its exit cell and world position stay as they were
            // first recorded.
            IslandOutletDataRef reused;
            for (const IslandOutletDataRef& old : oldList) {
                if (old->OnIsland.get() == island &&
                    old->CanExtendToIslandRowColData->RowIndex == row &&
                    old->CanExtendToIslandRowColData->ColIndex == col) {
                    reused = old;
                }
            }
            newList.push_back(reused != nullptr ? reused
                                                : std::make_shared<IslandOutletData>(
                                                      exit, exitWorld, island,
                                                      std::make_shared<RowColData>(row, col)));
        }
    }

    std::vector<IslandOutletDataRef> dropped;
    for (const IslandOutletDataRef& old : oldList) {
        // Matched by island and square, not by pointer. The outlets of a destroyed island have no
        // match, since its exits were not scanned, and are reported as dropped.
        const bool kept = std::any_of(newList.begin(), newList.end(), [&](const auto& now) {
            return now->OnIsland == old->OnIsland &&
                   SameGridPosition(*now->CanExtendToIslandRowColData,
                                    *old->CanExtendToIslandRowColData);
        });
        if (!kept) {
            dropped.push_back(old);
        }
    }

    // Updates can follow from here unless two outlets of one island face the same square.
    _outletsNeedFullRebuild = false;
    for (std::size_t a = 0; a < newList.size(); ++a) {
        // Islands were scanned one after another, so the outlets of one island lie side by side
        // and the inner loop can stop at the first that belongs to another.
        for (std::size_t b = a + 1;
             b < newList.size() && newList[b]->OnIsland == newList[a]->OnIsland; ++b) {
            _outletsNeedFullRebuild |= SameGridPosition(*newList[a]->CanExtendToIslandRowColData,
                                                        *newList[b]->CanExtendToIslandRowColData);
        }
    }
    _outletIslandCount = _allIslandList.size();
    _allIslandOutletDataList = std::move(newList);
    return dropped;
}

}  // namespace skerry
