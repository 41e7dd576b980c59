#include "world/Island.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/gfx/MeshRenderer.h"
#include "world/IslandGround.h"

namespace skerry {

void Island::init(IslandDataRef islandData, RowColDataRef startPosition,
                  std::vector<RowColDataRef> endPosList, Island* fromIsland,
                  RowColDataRef fromIslandEndPos, const std::vector<float>& heightOdds,
                  Handler_OnGenerateSuccess handler) {
    _map = IslandMap(std::move(islandData), std::move(startPosition), std::move(endPosList));
    _fromIsland = fromIsland;
    _fromIslandEndPos = std::move(fromIslandEndPos);
    _handler_OnGenerateSuccess = std::move(handler);
    _map.Generate(runtime().random(), heightOdds, IsEventStored);
    if (!Prefabs) {
        runtime().log().Error("Island on \"" + gameObject().name() +
                              "\": no cell templates; its cells are not built");
        return;
    }

    const int rows = _map.RowCount();
    const int cols = _map.ColCount();
    const glm::vec3 offset(static_cast<float>(cols - 1) / 2.0f, 0.0f,
                           static_cast<float>(rows - 1) / 2.0f);
    _nodeArr.assign(rows, std::vector<engine::Ref<Node>>(cols));
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            NodeDataRef cell = _map.GetCell(r, c);
            cell->OnIsland = this;
            if (engine::GameObject* object = makeNode(r, c, offset, std::move(cell))) {
                _nodeArr[r][c] = object->GetComponent<Node>();
            }
        }
    }

    placeRoadArrows();
    mergeGround();
}

void Island::mergeGround() {
    // The cells' columns become one mesh of the island; each cell keeps its own, undrawn.
    const engine::MeshRenderer* look = nullptr;
    for (const auto& row : _nodeArr) {
        for (const engine::Ref<Node>& node : row) {
            if (node && node->Ground && look == nullptr) {
                look = node->Ground->GetComponent<engine::MeshRenderer>();
            }
        }
    }
    if (look == nullptr || !look->material) {
        return;
    }
    engine::GameObject& ground = gameObject().CreateChild("Ground");
    auto merged = std::make_shared<engine::Mesh>(IslandGround::Merge(gameObject(), _nodeArr));
    const glm::vec3 extent = merged->boundsMax - merged->boundsMin;
    merged->releaseAfterUpload = true;  // only drawn; the cells keep what it was made of
    ground.AddComponent<engine::MeshFilter>().mesh = merged;
    auto& drawn = ground.AddComponent<engine::MeshRenderer>();
    drawn.material = look->material;
    // Seen from afar, the island takes its columns' far forms together, at the size at which
    // each column would take its own: the thresholds scale with the bounding spheres.
    if (!look->farForms.empty() && look->farForms.front().mesh) {
        const engine::Mesh& column = *look->gameObject().GetComponent<engine::MeshFilter>()->mesh;
        const float columnRadius = glm::length(column.boundsMax - column.boundsMin) * 0.5f;
        const float islandRadius = glm::length(extent) * 0.5f;
        auto far = std::make_shared<engine::Mesh>(IslandGround::Far(gameObject(), _nodeArr));
        if (columnRadius > 0.0f && !far->indices.empty()) {  // else it would vanish far away
            far->releaseAfterUpload = true;
            drawn.farForms = {
                {far, look->farForms.front().belowPixels * islandRadius / columnRadius}};
        }
    }
    for (const auto& row : _nodeArr) {
        for (const engine::Ref<Node>& node : row) {
            if (node && node->Ground) {
                if (auto* own = node->Ground->GetComponent<engine::MeshRenderer>()) {
                    own->SetEnabled(false);
                }
            }
        }
    }
}

void Island::Place(IslandDataRef islandData) {
    _map = IslandMap(std::move(islandData));
    _nodeArr.clear();
}

void Island::placeRoadArrows() {
    for (const IslandMap::RoadArrow& arrow : _map.RoadArrows()) {
        if (Node* node = GetNodeByRowAndCol(arrow.RowIndex, arrow.ColIndex)) {
            node->SetRoadArrowAngle(arrow.Heading);
        }
    }
}

engine::GameObject* Island::makeNode(int rowIndex, int colIndex, glm::vec3 offset,
                                     NodeDataRef nodeData) {
    const int height = nodeData->Height;
    const std::size_t index = height >= 1 && height <= 3 ? static_cast<std::size_t>(height) : 0;
    const auto& templates = Prefabs->Node_1_List;
    if (index >= templates.size()) {
        return nullptr;
    }
    engine::GameObject* cell = runtime().Instantiate(templates[index], &gameObject());
    if (cell == nullptr) {
        return nullptr;
    }
    if (Node* node = cell->GetComponent<Node>()) {
        node->RoadArrow = Prefabs->RoadArrow;
        node->init(std::move(nodeData));
    }
    cell->transform().localPosition = glm::vec3(static_cast<float>(colIndex) - offset.x, offset.y,
                                                -(static_cast<float>(rowIndex) - offset.z));
    return cell;
}

Node* Island::GetNodeByRowAndCol(int rowIndex, int colIndex) const {
    if (rowIndex < 0 || colIndex < 0 || rowIndex >= static_cast<int>(_nodeArr.size()) ||
        colIndex >= static_cast<int>(_nodeArr[rowIndex].size())) {
        return nullptr;
    }
    return _nodeArr[rowIndex][colIndex].get();
}

glm::vec3 Island::GetWorldPositionByRowAndCol(int rowIndex, int colIndex) const {
    Node* node = GetNodeByRowAndCol(rowIndex, colIndex);
    return node != nullptr ? node->transform().position() : glm::vec3(0.0f);
}

std::vector<glm::vec3> Island::GetPathWorldPositionByRowAndCol(int rowIndex, int colIndex) const {
    std::vector<glm::vec3> positions;
    for (const RowColDataRef& pos : _map.GetPathByRowAndCol(rowIndex, colIndex)) {
        positions.push_back(GetWorldPositionByRowAndCol(pos->RowIndex, pos->ColIndex));
    }
    return positions;
}

void Island::StartPositionUp(float delaySec) {
    Invoke(kStartPositionUpCall, delaySec, [this] { StartPositionUpAfter(); });
}

void Island::Start() {
    _positionUp = transform().position();
    _positionDown = _positionUp - glm::vec3(0.0f, kSinkDepth, 0.0f);
    transform().SetPosition(_positionDown);
    _positionUpTime = 0.0f;
    // Nothing to do frame by frame until the rise begins: an island that stands costs no frame.
    if (!_canPositionUp) {
        Sleep();
    }
}

void Island::StartPositionUpAfter() {
    _canPositionUp = true;
    Wake();
}

void Island::LogicUpdate() {
    if (!_canPositionUp) {
        return;
    }
    // Twice a logic frame's length every logic frame: the rise takes half a second of game
    // time whatever the screen draws.
    if (_positionUpTime < 1.0f) {
        _positionUpTime += runtime().time().deltaTime() * 2.0f;
        const float t = std::clamp(_positionUpTime, 0.0f, 1.0f);
        transform().SetPosition(_positionDown + (_positionUp - _positionDown) * t);
        return;
    }
    _canPositionUp = false;
    Sleep();
    if (_handler_OnGenerateSuccess) {
        Handler_OnGenerateSuccess handler = std::move(_handler_OnGenerateSuccess);
        _handler_OnGenerateSuccess = nullptr;
        handler();
    }
}

void Island::OnDestroy() {
    if (OnIslandDestroyed) {
        const std::function<void()> told = std::move(OnIslandDestroyed);
        OnIslandDestroyed = nullptr;
        told();
    }
}

}  // namespace skerry
