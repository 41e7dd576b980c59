#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "config/EventId.h"
#include "engine/core/Random.h"
#include "world/IslandData.h"
#include "world/NodeData.h"
#include "world/RowColData.h"

namespace skerry {

namespace testing {
struct IslandMapScratch;
}

// The map of one island, without any scene: a grid of cell records with their kind and height,
// roads carved from the entry to every exit, and one path per exit back to the entry. Every
// random draw comes from the source the caller passes in.
class IslandMap {
public:
    using Path = std::vector<RowColDataRef>;
    using EventStored = std::function<bool(EventId)>;

    // The way the road runs on from a cell of a path, in degrees (0 towards row 0, 90 towards
    // the higher columns).
    struct RoadArrow {
        int RowIndex;
        int ColIndex;
        float Heading;
    };

    // No island: no cells, no entry, no exits.
    IslandMap() = default;
    // A grid of ground cells of the island's size, not yet laid out (std::invalid_argument
    // without the island). A single exit inside the grid marks an island with no free side (an
    // enclosure).
    explicit IslandMap(IslandDataRef data, RowColDataRef startPos = nullptr,
                       std::vector<RowColDataRef> endPosList = {});

    // The whole map in the order of its draws: makeMap and makeAllPath; on an ordinary island
    // only the cells of the paths then stay road, and the stored events guarantee heights.
    // Unset, isEventStored counts no event as stored.
    void Generate(engine::Random& random, const std::vector<float>& heightOdds,
                  const EventStored& isEventStored);

    // Lays the cells out afresh: an enclosure is a hill; the home gets a straight road to its
    // exit and blocks around it; an ordinary island gets corridors carved from beside its entry
    // to every exit and a height per cell drawn against the odds (height 3, 2, 1). Any but an
    // enclosure needs an entry (std::logic_error).
    void makeMap(engine::Random& random, const std::vector<float>& heightOdds);
    // Searches the road cells for one path per exit, from the exit to the entry, replacing the
    // paths found before.
    void makeAllPath(engine::Random& random);
    // Sets the kind of a cell (NodeData::kRoad, kGround, kBlock); outside the grid it does
    // nothing.
    void SetWalkAble(int rowIndex, int colIndex, int walkAble);

    const IslandDataRef& Data() const { return _data; }
    int RowCount() const { return _data != nullptr ? _data->RowCount : 0; }
    int ColCount() const { return _data != nullptr ? _data->ColCount : 0; }
    bool IsHome() const;
    bool IsEnclosure() const { return _beEnclosure; }
    const RowColDataRef& StartPos() const { return _startPos; }
    const std::vector<RowColDataRef>& EndPosList() const { return _endPosList; }
    // The cell inside the entry where the carving starts; none before makeMap, on the home and
    // on an enclosure.
    const RowColDataRef& NearStartPos() const { return _nearStartPos; }

    // The record of a cell, shared with the cell object built from it; none outside the grid.
    NodeDataRef GetCell(int rowIndex, int colIndex) const;
    // One path per exit, in the order of the exits; empty where the exit was never joined.
    const std::vector<Path>& Paths() const { return _allPathList; }
    // The rest of the first path that holds the cell, from the cell to the entry; empty if
    // none does.
    Path GetPathByRowAndCol(int rowIndex, int colIndex) const;
    static Path RestOfFirstPath(const std::vector<Path>& paths, int rowIndex, int colIndex);
    // The first road cell on a side (0 top, 1 bottom, 2 left, 3 right); -1 where none is found.
    RowColDataRef GetEdgeSpaceRowColIndex(int direction) const;
    // One arrow for every cell of every path but its last, which takes the heading of the step
    // before it; a cell on several paths is listed once per path.
    std::vector<RoadArrow> RoadArrows() const;

    // (r, c) is the record's position or one of its four neighbours.
    static RowColDataRef getSomeListPosWithAround(int r, int c, const RowColDataRef& rowColData);
    template <class Record>
    static std::shared_ptr<Record> getSomeListPosWithAround(
        int r, int c, const std::vector<std::shared_ptr<Record>>& posList) {
        for (const auto& pos : posList) {
            if (getSomeListPosWithAround(r, c, pos) != nullptr) {
                return pos;
            }
        }
        return nullptr;
    }

private:
    friend struct testing::IslandMapScratch;

    bool inGrid(int r, int c) const;
    bool isChecked(const NodeDataRef& cell) const;
    void resetCells();
    void generateRoad(engine::Random& random, RowColDataRef rowColrData);
    void findPath(engine::Random& random, NodeDataRef currPos);
    void keepOnlyPathRoads();
    void applyHeightGuarantee(engine::Random& random, const EventStored& isEventStored);

    IslandDataRef _data;
    RowColDataRef _startPos;
    std::vector<RowColDataRef> _endPosList;
    bool _beEnclosure = false;
    std::vector<std::vector<NodeDataRef>> _mapArr;
    RowColDataRef _nearStartPos;
    std::vector<Path> _allPathList;

    // Scratch of the carving and the path search. The carving leaves the exits it could not
    // join in _needConnectEndPosList; the rest is empty after each.
    std::vector<Path> _allTmpPathList;
    std::vector<NodeDataRef> _tmpMoveList;
    std::vector<NodeDataRef> _checkedList;
    std::vector<RowColDataRef> _needConnectEndPosList;
};

}  // namespace skerry
