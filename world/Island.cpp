/*
 * Builds an island's grid of cells from a generated map, gives the cells a collider and, where the
 * match is presented, merges their looks into a few meshes, then lifts the island out of the sea.
 * Cell array, collider parts and ground columns share one row-major index, row times column count
 * plus column, so a cell can be found from any of them. Generation runs in one pass from init. The
 * rise is separate: Start sinks the island, a delayed call wakes it and logic updates move it, and
 * the success handler waits for the end of that rise.
 */
#include "world/Island.h"

#include <algorithm>

#include <limits>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/gfx/MeshBuilder.h"
#include "engine/gfx/MeshRenderer.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "world/CellShape.h"
#include "world/IslandGround.h"

namespace skerry {

// Prefabs and IsEventStored have to be set before this call, since the look and the generation use
// them here. The handler is only stored; LogicUpdate calls it once the island stands.
void Island::init(IslandDataRef islandData, RowColDataRef startPosition,
                  std::vector<RowColDataRef> endPosList, Island* fromIsland,
                  RowColDataRef fromIslandEndPos, const std::vector<float>& heightOdds,
                  Handler_OnGenerateSuccess handler) {
    _map = IslandMap(std::move(islandData), std::move(startPosition), std::move(endPosList));
    _fromIsland = fromIsland;
    _fromIslandEndPos = std::move(fromIslandEndPos);
    _handler_OnGenerateSuccess = std::move(handler);
    _map.Generate(runtime().random(), heightOdds, IsEventStored);
    // The order matters: the arrows find their cells through the counts and nodes made here, and
    // MakeLook reads the headings the arrows have set.
    MakeCells();
    placeRoadArrows();
    MakeCellCollider();
    if (runtime().presenting()) {
        MakeLook();
    }
}

void Island::MakeCells() {
    _rows = _map.RowCount();
    _cols = _map.ColCount();
    // Half the grid's span, which centres the cells on the island's origin. With 5 columns the
    // offset is 2, so columns 0 to 4 stand at x -2 to 2; with 5 rows, row 0 stands at z 2 and row
    // 4 at z -2.
    const glm::vec3 offset(static_cast<float>(_cols - 1) / 2.0f, 0.0f,
                           static_cast<float>(_rows - 1) / 2.0f);
    _cells.assign(static_cast<std::size_t>(_rows * _cols), Node{});
    for (int r = 0; r < _rows; ++r) {
        for (int c = 0; c < _cols; ++c) {
            Node& node = _cells[static_cast<std::size_t>(r * _cols + c)];
            node._island = this;
            node._row = r;
            node._col = c;
            node._local = glm::vec3(static_cast<float>(c) - offset.x, offset.y,
                                    -(static_cast<float>(r) - offset.z));
            node.data = _map.GetCell(r, c);
            // A cell without data keeps its node and position, so the row-major index holds for
            // the cells after it.
            if (node.data == nullptr) {
                continue;
            }
            node.data->OnIsland = this;
            // A block cell shows its boulder and is road to the rules: nothing walks or stands
            // there. A road cell shows its road and arrow.
            if (node.data->WalkAble == NodeData::kBlock) {
                // Once WalkAble is overwritten below, this flag is what tells MakeLook to put a
                // boulder here. The branch is already chosen, so the cell gets no road arrow.
                node._block = true;
                node.data->WalkAble = NodeData::kRoad;
            } else if (node.data->WalkAble == NodeData::kRoad) {
                node._roadArrow = true;
            }
        }
    }
}

void Island::MakeCellCollider() {
    if (_cells.empty()) {
        return;
    }
    engine::GameObject& cells = gameObject().CreateChild("Cells");
    cells.SetTag(kCellsTag);
    auto& collider = cells.AddComponent<engine::BoxCollider>();
    glm::vec3 low(std::numeric_limits<float>::max());
    glm::vec3 high(std::numeric_limits<float>::lowest());
    for (const Node& node : _cells) {
        // The cell's column, from its bottom up to its top face.
        const float depth = node.TopFaceHeight() - kCellBottom;
        // A top face at 0.2 gives a depth of 1.0 and a centre 0.3 below the cell's origin.
        const engine::BoxCollider::Part part{
            node._local + glm::vec3(0.0f, kCellBottom + depth / 2.0f, 0.0f),
            glm::vec3(1.0f, depth, 1.0f)};
        low = glm::min(low, part.center - part.size * 0.5f);
        high = glm::max(high, part.center + part.size * 0.5f);
        // One part is added per node, even one without data, because CellOfPart turns the part's
        // number straight back into a row and column.
        collider.parts.push_back(part);
    }
    collider.center = (low + high) * 0.5f;
    collider.size = high - low;
}

namespace {

// The far forms of one object's mesh, for the same objects merged into one of `mergedRadius`:
// each takes over at the size at which the object would take its own.
std::vector<engine::MeshRenderer::FarForm> ScaledFarForms(
    std::vector<engine::MeshRenderer::FarForm> forms, float ownRadius, float mergedRadius) {
    for (engine::MeshRenderer::FarForm& form : forms) {
        // A merged mesh is bigger on screen than one of its objects at the same distance, so the
        // threshold grows by the ratio of the radii: 40 pixels for a radius of 0.5 becomes 400 for
        // a radius of 5. A zero own radius leaves it unchanged.
        form.belowPixels *= ownRadius > 0.0f ? mergedRadius / ownRadius : 1.0f;
    }
    return forms;
}

float RadiusOf(const engine::Mesh& mesh) {
    return glm::length(mesh.boundsMax - mesh.boundsMin) * 0.5f;
}

// `part` placed at each of `places`, as one mesh; empty when there are no places.
std::shared_ptr<engine::Mesh> MergedAt(const engine::Mesh& part,
                                       const std::vector<glm::mat4>& places) {
    auto merged = std::make_shared<engine::Mesh>();
    for (const glm::mat4& place : places) {
        engine::AppendTransformed(*merged, part, place);
    }
    merged->vertices.shrink_to_fit();
    merged->indices.shrink_to_fit();
    merged->RecalculateBounds();
    merged->releaseAfterUpload = true;  // only drawn
    return merged;
}

void Draw(engine::GameObject& object, std::shared_ptr<const engine::Mesh> mesh,
          engine::MaterialRef material, std::vector<engine::MeshRenderer::FarForm> farForms) {
    object.AddComponent<engine::MeshFilter>().mesh = std::move(mesh);
    auto& drawn = object.AddComponent<engine::MeshRenderer>();
    drawn.material = std::move(material);
    drawn.farForms = std::move(farForms);
}

}  // namespace

void Island::MakeLook() {
    // Without usable looks the island is only undrawn: its cells and collider are already made.
    const CellLooks* looks = Prefabs ? &Prefabs->Cells : nullptr;
    if (looks == nullptr || looks->columns.empty() || !looks->lit) {
        runtime().log().Error("Island on \"" + gameObject().name() +
                              "\": no cell looks; its cells are not drawn");
        return;
    }
    // The columns as one mesh, and seen from afar as one plain solid.
    std::vector<IslandGround::Column> columns;
    std::vector<glm::mat4> boulders;
    std::vector<glm::mat4> roads;
    std::vector<glm::mat4> arrows;
    for (const Node& node : _cells) {
        IslandGround::Column& column = columns.emplace_back();
        const int height = node.data != nullptr ? node.data->Height : 0;
        // Heights 1 to 3 pick their own column shape; any other height falls back to shape 0.
        const std::size_t shape = height >= 1 && height <= 3 ? static_cast<std::size_t>(height) : 0;
        const float top = node.TopFaceHeight();
        column.centre = node._local + glm::vec3(0.0f, (kCellBottom + top) / 2.0f, 0.0f);
        // A missing mesh stays null and Merge passes over that cell, but the column is still added
        // to keep the grid index.
        column.mesh = shape < looks->columns.size() ? looks->columns[shape] : nullptr;
        column.plain = shape < looks->plainColumns.size() ? looks->plainColumns[shape] : nullptr;
        if (node._block) {
            boulders.push_back(glm::translate(
                glm::mat4(1.0f), node._local + glm::vec3(0.0f, top + kBlockHeight / 2.0f, 0.0f)));
        }
        if (node._roadArrow) {
            if (looks->roadTop && !looks->roadTop->vertices.empty()) {
                column.roadColour = looks->roadTop->vertices.front().color;
            }
            // The small lifts keep the surfaces from coinciding: the road is placed at 0.21 and
            // the arrow at 0.26, both measured from kCellTop and not from `top`.
            roads.push_back(glm::translate(glm::mat4(1.0f),
                                           node._local + glm::vec3(0.0f, kCellTop + 0.01f, 0.0f)));
            // The turn applies before the shift, so the arrow rotates about its own origin and not
            // the island's.
            arrows.push_back(glm::translate(glm::mat4(1.0f),
                                            node._local + glm::vec3(0.0f, kCellTop + 0.06f, 0.0f)) *
                             glm::mat4_cast(engine::FromHeading(node._roadArrowHeading)));
        }
    }
    auto ground = std::make_shared<engine::Mesh>(IslandGround::Merge(columns, _rows, _cols));
    ground->releaseAfterUpload = true;  // only drawn
    // This radius also scales the far forms of the roads and arrows below, so they switch on the
    // same scale as the ground.
    const float islandRadius = RadiusOf(*ground);
    std::vector<engine::MeshRenderer::FarForm> groundFar;
    if (!looks->plainColumns.empty() && looks->plainColumns.front()) {
        auto far = std::make_shared<engine::Mesh>(IslandGround::Far(columns, _rows, _cols));
        const float columnRadius = RadiusOf(*looks->columns.front());
        if (columnRadius > 0.0f && !far->indices.empty()) {  // else it would vanish far away
            far->releaseAfterUpload = true;
            groundFar =
                ScaledFarForms({{far, looks->columnFarBelowPixels}}, columnRadius, islandRadius);
        }
    }
    Draw(gameObject().CreateChild("Ground"), ground, looks->lit, std::move(groundFar));
    if (!boulders.empty() && looks->boulder) {
        Draw(gameObject().CreateChild("Blocks"), MergedAt(*looks->boulder, boulders), looks->lit,
             {});
    }
    // As a far form, an empty mesh makes roads and arrows disappear at small sizes; the ground's
    // far form carries the road colour by itself.
    const auto nothing = std::make_shared<const engine::Mesh>();
    if (!roads.empty() && looks->road) {
        std::vector<engine::MeshRenderer::FarForm> far{{nothing, looks->roadGoneBelowPixels}};
        if (looks->roadTop) {
            far.push_back({MergedAt(*looks->roadTop, roads), looks->columnFarBelowPixels});
        }
        Draw(gameObject().CreateChild("Roads"), MergedAt(*looks->road, roads), looks->lit,
             ScaledFarForms(std::move(far), RadiusOf(*looks->road), islandRadius));
    }
    if (!arrows.empty() && looks->arrow && looks->unlit) {
        std::vector<engine::MeshRenderer::FarForm> far{{nothing, looks->arrowGoneBelowPixels}};
        if (looks->arrowTop) {
            far.push_back({MergedAt(*looks->arrowTop, arrows), looks->arrowFarBelowPixels});
        }
        Draw(gameObject().CreateChild("Arrows"), MergedAt(*looks->arrow, arrows), looks->unlit,
             ScaledFarForms(std::move(far), RadiusOf(*looks->arrow), islandRadius));
    }
}

// Counts are cleared along with the cells, because the lookup checks its bounds against the counts
// alone.
void Island::Place(IslandDataRef islandData) {
    _map = IslandMap(std::move(islandData));
    _cells.clear();
    _rows = 0;
    _cols = 0;
}

void Island::placeRoadArrows() {
    for (const IslandMap::RoadArrow& arrow : _map.RoadArrows()) {
        if (Node* node = GetNodeByRowAndCol(arrow.RowIndex, arrow.ColIndex)) {
            node->SetRoadArrowAngle(arrow.Heading);
        }
    }
}

// The pointer leads into the cell array, so it must not be kept across a later init or Place.
Node* Island::GetNodeByRowAndCol(int rowIndex, int colIndex) const {
    if (rowIndex < 0 || colIndex < 0 || rowIndex >= _rows || colIndex >= _cols) {
        return nullptr;
    }
    return const_cast<Node*>(&_cells[static_cast<std::size_t>(rowIndex * _cols + colIndex)]);
}

// With 5 columns, part 7 is row 1, column 2. The column check prevents a division by zero, and a
// part past the end fails the row check in the lookup.
Node* Island::CellOfPart(int part) const {
    return part >= 0 && _cols > 0 ? GetNodeByRowAndCol(part / _cols, part % _cols) : nullptr;
}

// A missing cell gives the world origin, which a caller can't tell from a real position.
glm::vec3 Island::GetWorldPositionByRowAndCol(int rowIndex, int colIndex) const {
    const Node* node = GetNodeByRowAndCol(rowIndex, colIndex);
    return node != nullptr ? node->Position() : glm::vec3(0.0f);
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

// Wherever the transform is now becomes the standing place, so the island must be positioned
// before Start runs.
void Island::Start() {
    _positionUp = transform().position();
    _positionDown = _positionUp - glm::vec3(0.0f, kSinkDepth, 0.0f);
    MoveTo(_positionDown);
    _positionUpTime = 0.0f;
    // Nothing to do frame by frame until the rise begins: an island that stands costs no frame.
    if (!_canPositionUp) {
        // If the delay ran out before Start, the rise is already due, and sleeping here would
        // stall it.
        Sleep();
    }
}

void Island::StartPositionUpAfter() {
    _canPositionUp = true;
    Wake();
}

void Island::MoveTo(const glm::vec3& position) {
    transform().SetPosition(position);
    for (const Node& node : _cells) {
        node.SeatTower();
    }
}

void Island::LogicUpdate() {
    if (!_canPositionUp) {
        return;
    }
    // Twice a logic frame's length every logic frame: the rise takes half a second of game
    // time whatever the screen draws.
    if (_positionUpTime < 1.0f) {
        _positionUpTime += runtime().time().deltaTime() * 2.0f;
        // The last step can overshoot, say from 0.98 to 1.02, and the clamp stops the island at
        // its standing place.
        const float t = std::clamp(_positionUpTime, 0.0f, 1.0f);
        MoveTo(_positionDown + (_positionUp - _positionDown) * t);
        // The handler waits for the next logic update, so IsRising stays true for one update after
        // the top is reached.
        return;
    }
    _canPositionUp = false;
    Sleep();
    if (_handler_OnGenerateSuccess) {
        // Moving the handler out first means it runs once, and it may set a new one without
        // destroying the function being run.
        Handler_OnGenerateSuccess handler = std::move(_handler_OnGenerateSuccess);
        _handler_OnGenerateSuccess = nullptr;
        handler();
    }
}

void Island::OnDestroy() {
    if (OnIslandDestroyed) {
        // Taken out before the call, as with the success handler, so the callback can't be told
        // twice.
        const std::function<void()> told = std::move(OnIslandDestroyed);
        OnIslandDestroyed = nullptr;
        told();
    }
}

}  // namespace skerry
