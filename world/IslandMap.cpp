/*
 * Lays out the cells of one island: which are road, block or ground, how high each stands, and the
 * route from each exit to the entry. Generate runs the steps in a fixed order: makeMap marks and
 * carves roads, makeAllPath searches them, keepOnlyPathRoads clears what no route uses, and the
 * height guarantee comes last. An enclosed island gets a hill and no roads, and the home a
 * straight road with blocks around it. The carving and the search share the trail and the checked
 * list, so each has to start with both freshly set.
 */
#include "world/IslandMap.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace skerry {

namespace {

// The letters must not be empty. The upper bound of Range is exclusive, so the result is a valid
// position.
int DrawLetter(engine::Random& random, const std::string& letters) {
    return letters[static_cast<std::size_t>(random.Range(0, static_cast<int>(letters.size())))];
}

// U and D lower and raise the row, L lowers the column, and anything else counts as R.
void StepByLetter(char letter, int distance, int& r, int& c) {
    switch (letter) {
        case 'U':
            r -= distance;
            break;
        case 'D':
            r += distance;
            break;
        case 'L':
            c -= distance;
            break;
        default:
            c += distance;
            break;
    }
}

}  // namespace

IslandMap::IslandMap(IslandDataRef data, RowColDataRef startPos,
                     std::vector<RowColDataRef> endPosList)
    : _data(std::move(data)), _startPos(std::move(startPos)), _endPosList(std::move(endPosList)) {
    // This has to come before the checks below, which read the island's size from the data.
    if (_data == nullptr) {
        throw std::invalid_argument("IslandMap: no island data given");
    }
    if (_endPosList.size() == 1) {
        const RowColData& only = *_endPosList.front();
        // A single exit away from all four edges means the island leads nowhere, as when
        // MakeIslandEndPosList finds no free side and returns the centre. Any exit on an edge, or
        // more than one exit, makes an ordinary island.
        _beEnclosure = only.RowIndex != 0 && only.RowIndex != _data->RowCount - 1 &&
                       only.ColIndex != 0 && only.ColIndex != _data->ColCount - 1;
    }
    resetCells();
}

void IslandMap::Generate(engine::Random& random, const std::vector<float>& heightOdds,
                         const EventStored& isEventStored) {
    makeMap(random, heightOdds);
    if (!_beEnclosure) {
        makeAllPath(random);
        // The home skips this step, because it would turn the blocks around the home into ground.
        if (!IsHome()) {
            keepOnlyPathRoads();
        }
    }
    // This runs after the roads are final, since it counts and raises ground cells only.
    if (!IsHome()) {
        applyHeightGuarantee(random, isEventStored);
    }
}

void IslandMap::resetCells() {
    const int rows = RowCount();
    const int cols = ColCount();
    _mapArr.assign(rows, {});
    for (int r = 0; r < rows; ++r) {
        _mapArr[r].reserve(cols);
        for (int c = 0; c < cols; ++c) {
            // Each reset makes new cell objects. Lists that still hold old cells would no longer
            // match the map, so makeMap empties the trail and the checked list right after it.
            _mapArr[r].push_back(std::make_shared<NodeData>(r, c, NodeData::kGround, nullptr));
        }
    }
}

void IslandMap::makeMap(engine::Random& random, const std::vector<float>& heightOdds) {
    if (_data == nullptr) {
        throw std::logic_error("IslandMap::makeMap: the map has no island");
    }
    // Only an enclosed island can do without an entry, as its branch below returns before the
    // entry is read.
    if (_startPos == nullptr && !_beEnclosure) {
        throw std::logic_error("IslandMap::makeMap: the island at " + _data->ToString() +
                               " has no entry");
    }
    const int rows = RowCount();
    const int cols = ColCount();
    resetCells();
    _nearStartPos = nullptr;
    _needConnectEndPosList.clear();
    _tmpMoveList.clear();
    _checkedList.clear();

    if (_beEnclosure) {
        // A hill in the middle: 3 at the centre, one lower per ring.
        const int cr = static_cast<int>(static_cast<float>(rows) * 0.5f);
        const int cc = static_cast<int>(static_cast<float>(cols) * 0.5f);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
                // The larger of the two distances gives square rings. On a 7 by 7 island the
                // centre (3, 3) gets 3, the ring around it 2, the next ring 1, and the outer ring
                // is left as it was created.
                const int d = std::max(std::abs(r - cr), std::abs(c - cc));
                if (d == 0) {
                    _mapArr[r][c]->Height = 3;
                } else if (d == 1) {
                    _mapArr[r][c]->Height = 2;
                } else if (d == 2) {
                    _mapArr[r][c]->Height = 1;
                }
            }
        }
        return;
    }

    // Marks that fall outside the island are ignored, so the block rectangles may reach past the
    // edge of a small one.
    auto mark = [&](int r, int c, int walkAble) { SetWalkAble(r, c, walkAble); };
    mark(_startPos->RowIndex, _startPos->ColIndex, NodeData::kRoad);
    for (const RowColDataRef& end : _endPosList) {
        mark(end->RowIndex, end->ColIndex, NodeData::kRoad);
    }

    if (IsHome()) {
        // A straight road out of the home, and blocks closing the home in on the other sides.
        const int sr = _startPos->RowIndex;
        const int sc = _startPos->ColIndex;
        auto blockRect = [&](int r0, int r1, int c0, int c1) {
            for (int r = r0; r <= r1; ++r) {
                for (int c = c0; c <= c1; ++c) {
                    mark(r, c, NodeData::kBlock);
                }
            }
        };
        for (const RowColDataRef& end : _endPosList) {
            const int er = end->RowIndex;
            const int ec = end->ColIndex;
            if (ec == sc) {
                const bool above = er < sr;
                // The two ends are marked as road already, so the loop covers one of them and the
                // cells between. From (3, 3) to an exit at (0, 3) it marks rows 0 to 2 of column
                // 3.
                for (int r = above ? er : sr; r <= (above ? sr - 1 : er - 1); ++r) {
                    mark(r, sc, NodeData::kRoad);
                }
                // For that same exit the blocks are (3, 2) and (3, 4) beside the home, and rows 4
                // and 5 from column 1 to 5 behind it.
                mark(sr, sc - 1, NodeData::kBlock);
                mark(sr, sc + 1, NodeData::kBlock);
                if (above) {
                    blockRect(sr + 1, sr + 2, sc - 2, sc + 2);
                } else {
                    blockRect(sr - 2, sr - 1, sc - 2, sc + 2);
                }
            } else {
                const bool left = ec < sc;
                for (int c = left ? ec : sc; c <= (left ? sc - 1 : ec - 1); ++c) {
                    mark(sr, c, NodeData::kRoad);
                }
                mark(sr - 1, sc, NodeData::kBlock);
                mark(sr + 1, sc, NodeData::kBlock);
                if (left) {
                    blockRect(sr - 2, sr + 2, sc + 1, sc + 2);
                } else {
                    blockRect(sr - 2, sr + 2, sc - 2, sc - 1);
                }
            }
        }
        // The home returns before any height is drawn, so its cells keep the height they were
        // created with.
        return;
    }

    const int sr = _startPos->RowIndex;
    const int sc = _startPos->ColIndex;
    // Finds the cell one step inside the entry, where carving starts; an entry at (6, 3) on 7 rows
    // gives (5, 3). An entry on no edge leaves this null, and then no road is carved.
    if (sr == 0) {
        _nearStartPos = std::make_shared<RowColData>(1, sc);
    } else if (sr == rows - 1) {
        _nearStartPos = std::make_shared<RowColData>(sr - 1, sc);
    } else if (sc == 0) {
        _nearStartPos = std::make_shared<RowColData>(sr, 1);
    } else if (sc == cols - 1) {
        _nearStartPos = std::make_shared<RowColData>(sr, sc - 1);
    }

    if (_nearStartPos != nullptr) {
        for (const RowColDataRef& end : _endPosList) {
            _needConnectEndPosList.push_back(end);
        }
        const NodeDataRef& first = _mapArr[_nearStartPos->RowIndex][_nearStartPos->ColIndex];
        // The starting cell is on the trail, so it becomes road with the first exit reached, and
        // it is checked, so the walk does not step back onto it.
        _tmpMoveList.push_back(first);
        _checkedList.push_back(first);
        generateRoad(random, _nearStartPos);
    }

    // A missing odd never raises a cell.
    const auto odd = [&heightOdds](std::size_t i) {
        return i < heightOdds.size() ? heightOdds[i] : 0.0f;
    };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            // The odds are limits tested in order, so they should rise. With 0.1, 0.3 and 0.6 a
            // draw of 0.25 misses the first, is below the second and gives height 2; a draw of 0.6
            // or more stays flat. Road cells draw a value as well.
            const float v = random.Value();
            int height = 0;
            if (v < odd(0)) {
                height = 3;
            } else if (v < odd(1)) {
                height = 2;
            } else if (v < odd(2)) {
                height = 1;
            }
            _mapArr[r][c]->Height = height;
        }
    }
}

void IslandMap::SetWalkAble(int rowIndex, int colIndex, int walkAble) {
    // Cells off the island are skipped without an error, which makeMap relies on.
    if (inGrid(rowIndex, colIndex)) {
        _mapArr[rowIndex][colIndex]->WalkAble = walkAble;
    }
}

// Only the kept paths stay road: unused corridors and blocks turn into ground.
void IslandMap::keepOnlyPathRoads() {
    for (auto& row : _mapArr) {
        for (auto& cell : row) {
            cell->WalkAble = NodeData::kGround;
        }
    }
    for (const Path& path : _allPathList) {
        // The routes run from an exit to the entry, both included, so those ends stay road. An
        // exit that no route leaves has an empty path and turns into ground, and its edge may then
        // show no road at all.
        for (const RowColDataRef& pos : path) {
            _mapArr[pos->RowIndex][pos->ColIndex]->WalkAble = NodeData::kRoad;
        }
    }
}

void IslandMap::applyHeightGuarantee(engine::Random& random, const EventStored& isEventStored) {
    // Stored, these events each guarantee an ordinary island one ground cell of height 1, 2, 3.
    const auto stored = [&isEventStored](EventId eventId) {
        return isEventStored ? isEventStored(eventId) : false;
    };
    const bool has1 = stored(EventId::GentleHills);
    const bool has2 = stored(EventId::Highlands);
    const bool has3 = stored(EventId::Peaks);
    if (!has1 && !has2 && !has3) {
        return;
    }
    int counts[4] = {0, 0, 0, 0};
    std::vector<NodeDataRef> candidates;
    for (const auto& row : _mapArr) {
        for (const NodeDataRef& cell : row) {
            // Only ground cells count. A road cell that happens to have the wanted height does not
            // satisfy the guarantee.
            if (cell->WalkAble != NodeData::kGround) {
                continue;
            }
            if (cell->Height == 0) {
                candidates.push_back(cell);
            } else if (cell->Height >= 1 && cell->Height <= 3) {
                ++counts[cell->Height];
            }
        }
    }
    const bool wanted[4] = {false, has1, has2, has3};
    for (int height = 1; height <= 3; ++height) {
        // If heights 1 and 3 are wanted and two ground cells already have height 1, only one flat
        // cell is raised, to 3. When no flat ground is left, the height stays missing.
        if (wanted[height] && counts[height] == 0 && !candidates.empty()) {
            const int index = random.Range(0, static_cast<int>(candidates.size()));
            candidates[static_cast<std::size_t>(index)]->Height = height;
            // The raised cell leaves the pool so that the next height cannot overwrite it.
            candidates.erase(candidates.begin() + index);
        }
    }
}

NodeDataRef IslandMap::GetCell(int rowIndex, int colIndex) const {
    return inGrid(rowIndex, colIndex) ? _mapArr[rowIndex][colIndex] : nullptr;
}

RowColDataRef IslandMap::GetEdgeSpaceRowColIndex(int direction) const {
    // The coordinate that is not found stays -1: with 7 rows and no road in the last one,
    // direction 1 gives (6, -1). Explore tests for this and falls back to the outlet's own cell.
    // If several road cells lie on the edge, the first by column or row is returned.
    auto found = std::make_shared<RowColData>(-1, -1);
    const int rows = RowCount();
    const int cols = ColCount();
    auto isRoad = [&](int r, int c) { return _mapArr[r][c]->WalkAble == NodeData::kRoad; };
    if (direction == 0 || direction == 1) {
        found->RowIndex = direction == 0 ? 0 : rows - 1;
        for (int c = 0; c < cols; ++c) {
            if (isRoad(found->RowIndex, c)) {
                found->ColIndex = c;
                break;
            }
        }
    } else if (direction == 2 || direction == 3) {
        found->ColIndex = direction == 2 ? 0 : cols - 1;
        for (int r = 0; r < rows; ++r) {
            if (isRoad(r, found->ColIndex)) {
                found->RowIndex = r;
                break;
            }
        }
    }
    return found;
}

RowColDataRef IslandMap::getSomeListPosWithAround(int r, int c, const RowColDataRef& rowColData) {
    if (rowColData == nullptr) {
        return nullptr;
    }
    const int pr = rowColData->RowIndex;
    const int pc = rowColData->ColIndex;
    // Matches the cell itself and its four direct neighbours; diagonal ones do not count.
    if ((r == pr && std::abs(c - pc) <= 1) || (c == pc && std::abs(r - pr) == 1)) {
        return rowColData;
    }
    return nullptr;
}

// A walk two cells at a time over the lattice of the cell inside the entry; the trail becomes
// road at every exit it comes beside, and the walk then starts over from that cell.
void IslandMap::generateRoad(engine::Random& random, RowColDataRef rowColrData) {
    RowColDataRef cur = std::move(rowColrData);
    while (true) {
        if (_needConnectEndPosList.empty()) {
            _tmpMoveList.clear();
            _checkedList.clear();
            return;
        }
        int r = cur->RowIndex;
        int c = cur->ColIndex;
        if (RowColDataRef end = getSomeListPosWithAround(r, c, _needConnectEndPosList)) {
            // A connected exit leaves the list, so the walk ends once every exit has been reached.
            _needConnectEndPosList.erase(
                std::find(_needConnectEndPosList.begin(), _needConnectEndPosList.end(), end));
            // The trail holds the cells stepped over as well as those landed on, so the road has
            // no gaps.
            for (const NodeDataRef& cell : _tmpMoveList) {
                cell->WalkAble = NodeData::kRoad;
            }
            // Forgetting the checked cells lets the next exit be reached over cells already
            // walked. The trail itself is kept, and marking its cells as road a second time
            // changes nothing.
            _checkedList.clear();
            cur = _nearStartPos;
            continue;
        }
        std::string letters;
        // Only the landing cell two steps away is tested; the cell between can be crossed whatever
        // it is.
        if (r - 2 >= 0 && !isChecked(_mapArr[r - 2][c])) {
            letters += 'U';
        }
        if (r + 2 < RowCount() && !isChecked(_mapArr[r + 2][c])) {
            letters += 'D';
        }
        if (c - 2 >= 0 && !isChecked(_mapArr[r][c - 2])) {
            letters += 'L';
        }
        if (c + 2 < ColCount() && !isChecked(_mapArr[r][c + 2])) {
            letters += 'R';
        }
        if (letters.empty()) {
            // Goes back one move, which put two cells on the trail: the landing cell and the one
            // between. A trail of 5 cells becomes 3, and the walk goes on from the last of them.
            if (!_tmpMoveList.empty()) {
                _tmpMoveList.pop_back();
            }
            if (_tmpMoveList.size() >= 2) {
                _tmpMoveList.pop_back();
            }
            // The walk is used up. Exits still waiting get no carved road, and the search then
            // records an empty path for any it cannot link to the entry.
            if (_tmpMoveList.empty()) {
                return;
            }
            cur = _tmpMoveList.back();
            continue;
        }
        const char letter = static_cast<char>(DrawLetter(random, letters));
        int br = r;
        int bc = c;
        StepByLetter(letter, 1, br, bc);
        _tmpMoveList.push_back(_mapArr[br][bc]);
        StepByLetter(letter, 2, r, c);
        _tmpMoveList.push_back(_mapArr[r][c]);
        // The cell between is left out because only landing cells are ever looked up in this list.
        _checkedList.push_back(_mapArr[r][c]);
        cur = std::make_shared<RowColData>(r, c);
    }
}

void IslandMap::makeAllPath(engine::Random& random) {
    _allPathList.clear();
    // The search runs from the exit to the entry, so each path reads in the direction of the walk
    // home. Every exit adds one path, even an empty one, which keeps the paths in the order of the
    // exits.
    for (const RowColDataRef& end : _endPosList) {
        _tmpMoveList.clear();
        _checkedList.clear();
        const NodeDataRef& cell = _mapArr[end->RowIndex][end->ColIndex];
        _tmpMoveList.push_back(cell);
        _checkedList.push_back(cell);
        findPath(random, cell);
    }
    _allTmpPathList.clear();
    _tmpMoveList.clear();
    _checkedList.clear();
}

// A random depth-first search over the road cells that records every route it happens to find
// to the entry and keeps the shortest (the first of equally short ones).
void IslandMap::findPath(engine::Random& random, NodeDataRef currPos) {
    NodeDataRef cur = std::move(currPos);
    auto finish = [&] {
        const Path* best = nullptr;
        for (const Path& route : _allTmpPathList) {
            // The strict comparison keeps the first of equally short routes.
            if (best == nullptr || route.size() < best->size()) {
                best = &route;
            }
        }
        _allPathList.push_back(best != nullptr ? *best : Path{});
        // Cleared so that the routes of this exit are not compared with those of the next.
        _allTmpPathList.clear();
    };
    while (true) {
        const int r = cur->RowIndex;
        const int c = cur->ColIndex;
        if (getSomeListPosWithAround(r, c, _startPos) != nullptr) {
            Path route(_tmpMoveList.begin(), _tmpMoveList.end());
            // The search stops beside the entry, so the entry itself is added here as the last
            // cell.
            route.push_back(_startPos);
            _allTmpPathList.push_back(std::move(route));
            // Goes back two cells and frees the one just reached, so that another route may pass
            // through it. With the trail exit, a, b, c and c beside the entry, c becomes
            // unchecked, b leaves the trail but stays checked, and the search continues from a.
            if (_tmpMoveList.size() >= 3) {
                _checkedList.pop_back();
                _tmpMoveList.pop_back();
            }
            _tmpMoveList.pop_back();
            // An exit right beside the entry ends here at once, with a route of two cells.
            if (_tmpMoveList.empty()) {
                finish();
                return;
            }
            cur = _tmpMoveList.back();
            continue;
        }
        auto open = [&](int nr, int nc) {
            return inGrid(nr, nc) && _mapArr[nr][nc]->WalkAble == NodeData::kRoad &&
                   !isChecked(_mapArr[nr][nc]);
        };
        std::string letters;
        if (open(r - 1, c)) {
            letters += 'U';
        }
        if (open(r + 1, c)) {
            letters += 'D';
        }
        if (open(r, c - 1)) {
            letters += 'L';
        }
        if (open(r, c + 1)) {
            letters += 'R';
        }
        // A dead end stays checked when it leaves the trail, so it is not tried again and the
        // search comes to an end.
        if (letters.empty()) {
            _tmpMoveList.pop_back();
            if (_tmpMoveList.empty()) {
                finish();
                return;
            }
            cur = _tmpMoveList.back();
            continue;
        }
        int nr = r;
        int nc = c;
        StepByLetter(static_cast<char>(DrawLetter(random, letters)), 1, nr, nc);
        cur = _mapArr[nr][nc];
        _tmpMoveList.push_back(cur);
        _checkedList.push_back(cur);
    }
}

IslandMap::Path IslandMap::GetPathByRowAndCol(int rowIndex, int colIndex) const {
    return RestOfFirstPath(_allPathList, rowIndex, colIndex);
}

// Returns the part from the given cell to the entry. Where several paths share the cell, the one
// of the earliest exit is used; a cell on no path gives an empty result.
IslandMap::Path IslandMap::RestOfFirstPath(const std::vector<Path>& paths, int rowIndex,
                                           int colIndex) {
    Path rest;
    for (const Path& path : paths) {
        const auto at = std::find_if(path.begin(), path.end(), [&](const RowColDataRef& pos) {
            return pos->RowIndex == rowIndex && pos->ColIndex == colIndex;
        });
        if (at != path.end()) {
            rest.assign(at, path.end());
            break;
        }
    }
    return rest;
}

std::vector<IslandMap::RoadArrow> IslandMap::RoadArrows() const {
    std::vector<RoadArrow> arrows;
    for (const Path& path : _allPathList) {
        if (path.size() < 2) {
            continue;
        }
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            const RowColData& a = *path[i];
            const RowColData& b = *path[i + 1];
            // The heading points to the next cell of the path: 0 for a smaller row, 180 for a
            // larger one, 90 and -90 for a larger or smaller column.
            float heading = 0.0f;
            if (a.RowIndex == b.RowIndex) {
                heading = a.ColIndex < b.ColIndex ? 90.0f : -90.0f;
            } else if (a.RowIndex < b.RowIndex) {
                heading = 180.0f;
            }
            arrows.push_back({a.RowIndex, a.ColIndex, heading});
            // The last cell has no next one and repeats the heading before it. The path (0, 3),
            // (1, 3), (1, 4) gives 180, 90 and 90. Cells shared by several paths get one arrow for
            // each.
            if (i + 2 == path.size()) {
                arrows.push_back({b.RowIndex, b.ColIndex, heading});
            }
        }
    }
    return arrows;
}

bool IslandMap::IsHome() const {
    // These are the island's coordinates on the world grid, not those of a cell.
    return _data != nullptr && _data->RowIndex == 0 && _data->ColIndex == 0;
}

bool IslandMap::inGrid(int r, int c) const {
    return r >= 0 && c >= 0 && r < RowCount() && c < ColCount();
}

bool IslandMap::isChecked(const NodeDataRef& cell) const {
    // Compares pointers, which works because each cell is one shared object for as long as the map
    // is not reset.
    return std::find(_checkedList.begin(), _checkedList.end(), cell) != _checkedList.end();
}

}  // namespace skerry
