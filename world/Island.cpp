#include "world/Island.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/GameManager.h"

namespace skerry {

namespace {

constexpr int kEventHeight1 = 37;
constexpr int kEventHeight2 = 38;
constexpr int kEventHeight3 = 39;

int DrawLetter(engine::Runtime& runtime, const std::string& letters) {
    return letters[static_cast<std::size_t>(
        runtime.random().Range(0, static_cast<int>(letters.size())))];
}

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

void Island::init(IslandDataRef islandData, RowColDataRef startPosition,
                  std::vector<RowColDataRef> endPosList, Island* fromIsland,
                  RowColDataRef fromIslandEndPos, const std::vector<float>& heightOdds,
                  Handler_OnGenerateSuccess handler) {
    data = std::move(islandData);
    startPos = std::move(startPosition);
    _endPosList = std::move(endPosList);
    _fromIsland = fromIsland;
    _fromIslandEndPos = std::move(fromIslandEndPos);
    _handler_OnGenerateSuccess = std::move(handler);
    _beEnclosure = false;

    // A single exit inside the grid marks an island that has no free side.
    if (_endPosList.size() == 1) {
        const RowColData& only = *_endPosList.front();
        _beEnclosure = only.RowIndex != 0 && only.RowIndex != data->RowCount - 1 &&
                       only.ColIndex != 0 && only.ColIndex != data->ColCount - 1;
    }

    makeMap(heightOdds);

    if (!_beEnclosure) {
        makeAllPath();
        if (!isHomeIsland()) {
            // Only the kept paths stay road: unused corridors and blocks turn into ground.
            for (auto& row : _mapArr) {
                for (auto& cell : row) {
                    cell->WalkAble = NodeData::kGround;
                }
            }
            for (const Path& path : _allPathList) {
                for (const RowColDataRef& pos : path) {
                    _mapArr[pos->RowIndex][pos->ColIndex]->WalkAble = NodeData::kRoad;
                }
            }
        }
    }

    if (!isHomeIsland()) {
        applyHeightGuarantee();
    }

    const glm::vec3 offset(static_cast<float>(data->ColCount - 1) / 2.0f, 0.0f,
                           static_cast<float>(data->RowCount - 1) / 2.0f);
    _nodeArr.assign(data->RowCount, std::vector<engine::Ref<Node>>(data->ColCount));
    for (int r = 0; r < data->RowCount; ++r) {
        for (int c = 0; c < data->ColCount; ++c) {
            if (engine::GameObject* cell = makeNode(r, c, offset, _mapArr[r][c])) {
                _nodeArr[r][c] = cell->GetComponent<Node>();
            }
        }
    }

    placeRoadArrows();
}

void Island::placeRoadArrows() {
    for (const Path& path : _allPathList) {
        if (path.size() < 2) {
            continue;
        }
        for (std::size_t i = 0; i + 1 < path.size(); ++i) {
            const RowColData& a = *path[i];
            const RowColData& b = *path[i + 1];
            float heading = 0.0f;
            if (a.RowIndex == b.RowIndex) {
                heading = a.ColIndex < b.ColIndex ? 90.0f : -90.0f;
            } else if (a.RowIndex < b.RowIndex) {
                heading = 180.0f;
            }
            if (Node* node = GetNodeByRowAndCol(a.RowIndex, a.ColIndex)) {
                node->SetRoadArrowAngle(heading);
            }
            if (i + 2 == path.size()) {
                if (Node* node = GetNodeByRowAndCol(b.RowIndex, b.ColIndex)) {
                    node->SetRoadArrowAngle(heading);
                }
            }
        }
    }
}

void Island::makeMap(const std::vector<float>& heightOdds) {
    const int rows = data->RowCount;
    const int cols = data->ColCount;
    _mapArr.assign(rows, {});
    for (int r = 0; r < rows; ++r) {
        _mapArr[r].reserve(cols);
        for (int c = 0; c < cols; ++c) {
            _mapArr[r].push_back(std::make_shared<NodeData>(r, c, NodeData::kGround, this));
        }
    }

    if (_beEnclosure) {
        // A hill in the middle: 3 at the centre, one lower per ring.
        const int cr = static_cast<int>(static_cast<float>(rows) * 0.5f);
        const int cc = static_cast<int>(static_cast<float>(cols) * 0.5f);
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < cols; ++c) {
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

    auto mark = [&](int r, int c, int walkAble) {
        if (inGrid(r, c)) {
            _mapArr[r][c]->WalkAble = walkAble;
        }
    };
    mark(startPos->RowIndex, startPos->ColIndex, NodeData::kRoad);
    for (const RowColDataRef& end : _endPosList) {
        mark(end->RowIndex, end->ColIndex, NodeData::kRoad);
    }

    if (isHomeIsland()) {
        // A straight road out of the home, and blocks closing the home in on the other sides.
        const int sr = startPos->RowIndex;
        const int sc = startPos->ColIndex;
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
                for (int r = above ? er : sr; r <= (above ? sr - 1 : er - 1); ++r) {
                    mark(r, sc, NodeData::kRoad);
                }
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
        return;
    }

    const int sr = startPos->RowIndex;
    const int sc = startPos->ColIndex;
    if (sr == 0) {
        nearStartPos = std::make_shared<RowColData>(1, sc);
    } else if (sr == rows - 1) {
        nearStartPos = std::make_shared<RowColData>(sr - 1, sc);
    } else if (sc == 0) {
        nearStartPos = std::make_shared<RowColData>(sr, 1);
    } else if (sc == cols - 1) {
        nearStartPos = std::make_shared<RowColData>(sr, sc - 1);
    }

    if (nearStartPos != nullptr) {
        for (const RowColDataRef& end : _endPosList) {
            _needConnectEndPosList.push_back(end);
        }
        const NodeDataRef& first = _mapArr[nearStartPos->RowIndex][nearStartPos->ColIndex];
        _tmpMoveList.push_back(first);
        _checkedList.push_back(first);
        generateRoad(nearStartPos);
    }

    // A missing odd never raises a cell.
    const auto odd = [&heightOdds](std::size_t i) {
        return i < heightOdds.size() ? heightOdds[i] : 0.0f;
    };
    engine::Random& random = runtime().random();
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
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

bool Island::eventStored(int eventId) const {
    if (IsEventStored) {
        return IsEventStored(eventId);
    }
    // The event store keeps no events yet, so none counts as stored.
    return false;
}

void Island::applyHeightGuarantee() {
    const bool has1 = eventStored(kEventHeight1);
    const bool has2 = eventStored(kEventHeight2);
    const bool has3 = eventStored(kEventHeight3);
    if (!has1 && !has2 && !has3) {
        return;
    }
    int counts[4] = {0, 0, 0, 0};
    std::vector<NodeDataRef> candidates;
    for (const auto& row : _mapArr) {
        for (const NodeDataRef& cell : row) {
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
    const bool stored[4] = {false, has1, has2, has3};
    for (int height = 1; height <= 3; ++height) {
        if (stored[height] && counts[height] == 0 && !candidates.empty()) {
            const int index = runtime().random().Range(0, static_cast<int>(candidates.size()));
            candidates[static_cast<std::size_t>(index)]->Height = height;
            candidates.erase(candidates.begin() + index);
        }
    }
}

engine::GameObject* Island::makeNode(int rowIndex, int colIndex, glm::vec3 offset,
                                     NodeDataRef nodeData) {
    const GameManager* hub = GameManager::instance(runtime());
    if (hub == nullptr) {
        return nullptr;
    }
    const int height = nodeData->Height;
    const std::size_t index = height >= 1 && height <= 3 ? static_cast<std::size_t>(height) : 0;
    const auto& templates = hub->PrefabDatabase.Node_1_List;
    if (index >= templates.size()) {
        return nullptr;
    }
    engine::GameObject* cell = runtime().Instantiate(templates[index], &gameObject());
    if (cell == nullptr) {
        return nullptr;
    }
    if (Node* node = cell->GetComponent<Node>()) {
        node->init(std::move(nodeData));
    }
    cell->transform().localPosition = glm::vec3(static_cast<float>(colIndex) - offset.x, offset.y,
                                                -(static_cast<float>(rowIndex) - offset.z));
    return cell;
}

Node* Island::GetNodeByRowAndCol(int rowIndex, int colIndex) const {
    if (!inGrid(rowIndex, colIndex) || _nodeArr.empty()) {
        return nullptr;
    }
    return _nodeArr[rowIndex][colIndex].get();
}

glm::vec3 Island::GetWorldPositionByRowAndCol(int rowIndex, int colIndex) const {
    Node* node = GetNodeByRowAndCol(rowIndex, colIndex);
    return node != nullptr ? node->transform().position() : glm::vec3(0.0f);
}

RowColDataRef Island::GetEdgeSpaceRowColIndex(int direction) const {
    auto found = std::make_shared<RowColData>(-1, -1);
    const int rows = data->RowCount;
    const int cols = data->ColCount;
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

RowColDataRef Island::getSomeListPosWithAround(int r, int c, const RowColDataRef& rowColData) {
    if (rowColData == nullptr) {
        return nullptr;
    }
    const int pr = rowColData->RowIndex;
    const int pc = rowColData->ColIndex;
    if ((r == pr && std::abs(c - pc) <= 1) || (c == pc && std::abs(r - pr) == 1)) {
        return rowColData;
    }
    return nullptr;
}

// A walk two cells at a time over the lattice of nearStartPos; the trail becomes road at every
// exit it comes beside, and the walk then starts over from nearStartPos.
void Island::generateRoad(RowColDataRef rowColrData) {
    RowColDataRef cur = std::move(rowColrData);
    engine::Runtime& rt = runtime();
    while (true) {
        if (_needConnectEndPosList.empty()) {
            _tmpMoveList.clear();
            _checkedList.clear();
            return;
        }
        int r = cur->RowIndex;
        int c = cur->ColIndex;
        if (RowColDataRef end = getSomeListPosWithAround(r, c, _needConnectEndPosList)) {
            _needConnectEndPosList.erase(
                std::find(_needConnectEndPosList.begin(), _needConnectEndPosList.end(), end));
            for (const NodeDataRef& cell : _tmpMoveList) {
                cell->WalkAble = NodeData::kRoad;
            }
            _checkedList.clear();
            cur = nearStartPos;
            continue;
        }
        std::string letters;
        if (r - 2 >= 0 && !isChecked(_mapArr[r - 2][c])) {
            letters += 'U';
        }
        if (r + 2 < data->RowCount && !isChecked(_mapArr[r + 2][c])) {
            letters += 'D';
        }
        if (c - 2 >= 0 && !isChecked(_mapArr[r][c - 2])) {
            letters += 'L';
        }
        if (c + 2 < data->ColCount && !isChecked(_mapArr[r][c + 2])) {
            letters += 'R';
        }
        if (letters.empty()) {
            if (!_tmpMoveList.empty()) {
                _tmpMoveList.pop_back();
            }
            if (_tmpMoveList.size() >= 2) {
                _tmpMoveList.pop_back();
            }
            if (_tmpMoveList.empty()) {
                return;
            }
            cur = _tmpMoveList.back();
            continue;
        }
        const char letter = static_cast<char>(DrawLetter(rt, letters));
        int br = r;
        int bc = c;
        StepByLetter(letter, 1, br, bc);
        _tmpMoveList.push_back(_mapArr[br][bc]);
        StepByLetter(letter, 2, r, c);
        _tmpMoveList.push_back(_mapArr[r][c]);
        _checkedList.push_back(_mapArr[r][c]);
        cur = std::make_shared<RowColData>(r, c);
    }
}

void Island::makeAllPath() {
    for (const RowColDataRef& end : _endPosList) {
        _tmpMoveList.clear();
        _checkedList.clear();
        const NodeDataRef& cell = _mapArr[end->RowIndex][end->ColIndex];
        _tmpMoveList.push_back(cell);
        _checkedList.push_back(cell);
        findPath(cell);
    }
    _allTmpPathList.clear();
    _tmpMoveList.clear();
    _checkedList.clear();
}

// A random depth-first search over the road cells that records every route it happens to find
// to the entry and keeps the shortest (the first of equally short ones).
void Island::findPath(NodeDataRef currPos) {
    NodeDataRef cur = std::move(currPos);
    engine::Runtime& rt = runtime();
    auto finish = [&] {
        const Path* best = nullptr;
        for (const Path& route : _allTmpPathList) {
            if (best == nullptr || route.size() < best->size()) {
                best = &route;
            }
        }
        _allPathList.push_back(best != nullptr ? *best : Path{});
        _allTmpPathList.clear();
    };
    while (true) {
        const int r = cur->RowIndex;
        const int c = cur->ColIndex;
        if (getSomeListPosWithAround(r, c, startPos) != nullptr) {
            Path route(_tmpMoveList.begin(), _tmpMoveList.end());
            route.push_back(startPos);
            _allTmpPathList.push_back(std::move(route));
            if (_tmpMoveList.size() >= 3) {
                _checkedList.pop_back();
                _tmpMoveList.pop_back();
            }
            _tmpMoveList.pop_back();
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
        StepByLetter(static_cast<char>(DrawLetter(rt, letters)), 1, nr, nc);
        cur = _mapArr[nr][nc];
        _tmpMoveList.push_back(cur);
        _checkedList.push_back(cur);
    }
}

Island::Path Island::GetPathByRowAndCol(int rowIndex, int colIndex) const {
    Path rest;
    for (const Path& path : _allPathList) {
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

std::vector<glm::vec3> Island::GetPathWorldPositionByRowAndCol(int rowIndex, int colIndex) const {
    std::vector<glm::vec3> positions;
    for (const RowColDataRef& pos : GetPathByRowAndCol(rowIndex, colIndex)) {
        positions.push_back(GetWorldPositionByRowAndCol(pos->RowIndex, pos->ColIndex));
    }
    return positions;
}

void Island::StartPositionUp(float delaySec) {
    Invoke(kStartPositionUpCall, delaySec, [this] { __StartPositionUpAfter__(); });
}

void Island::Start() {
    _positionUp = transform().position();
    _positionDown = _positionUp - glm::vec3(0.0f, kSinkDepth, 0.0f);
    transform().SetPosition(_positionDown);
    _positionUpTime = 0.0f;
}

void Island::Update() {
    if (!_canPositionUp) {
        return;
    }
    if (_positionUpTime < 1.0f) {
        _positionUpTime += runtime().time().deltaTime() * 2.0f;
        const float t = std::clamp(_positionUpTime, 0.0f, 1.0f);
        transform().SetPosition(_positionDown + (_positionUp - _positionDown) * t);
        return;
    }
    _canPositionUp = false;
    if (_handler_OnGenerateSuccess) {
        Handler_OnGenerateSuccess handler = std::move(_handler_OnGenerateSuccess);
        _handler_OnGenerateSuccess = nullptr;
        handler();
    }
}

bool Island::isHomeIsland() const {
    return data->RowIndex == 0 && data->ColIndex == 0;
}

bool Island::inGrid(int r, int c) const {
    return r >= 0 && c >= 0 && r < data->RowCount && c < data->ColCount;
}

bool Island::isChecked(const NodeDataRef& cell) const {
    return std::find(_checkedList.begin(), _checkedList.end(), cell) != _checkedList.end();
}

}  // namespace skerry
