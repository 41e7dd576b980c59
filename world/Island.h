#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "config/EventId.h"
#include "config/PrefabDatabase.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "world/IslandData.h"
#include "world/IslandMap.h"
#include "world/Node.h"
#include "world/NodeData.h"
#include "world/RowColData.h"

namespace skerry {

// One square piece of the world map in the scene: it generates its map, keeps its cells (with
// road arrows along the paths) and the box a tap's ray meets each of them by, draws them all
// as a few meshes where something draws the match, and rises out of the sea.
class Island : public engine::Component {
public:
    using Handler_OnGenerateSuccess = std::function<void()>;
    using Path = IslandMap::Path;

    // The scheduler key of the rise's start.
    static constexpr const char* kStartPositionUpCall = "__StartPositionUpAfter__";
    static constexpr float kSinkDepth = 4.0f;

    // Which of the events 37 to 39 are stored. Unset, none counts as stored: the event store
    // keeps no events yet.
    std::function<bool(EventId)> IsEventStored;
    // The tag of the object whose collider's parts are the cells, in row-major order.
    static constexpr const char* kCellsTag = "Node";

    // The cells' looks; set by the island manager.
    std::shared_ptr<const PrefabDatabase> Prefabs;
    // Called when the island is destroyed. Unset, nobody is told.
    std::function<void()> OnIslandDestroyed;

    // Generates the map from the game's random source and makes the cells.
    void init(IslandDataRef islandData, RowColDataRef startPos,
              std::vector<RowColDataRef> endPosList, Island* fromIsland,
              RowColDataRef fromIslandEndPos, const std::vector<float>& heightOdds,
              Handler_OnGenerateSuccess handler);
    // Puts an island that is not generated at a place of the world grid: a map of ground cells
    // and no cells. init replaces it.
    void Place(IslandDataRef islandData);

    const IslandMap& Map() const { return _map; }
    // The island's place on the world grid and its cell counts; none before init or Place.
    const IslandDataRef& Data() const { return _map.Data(); }
    const std::vector<RowColDataRef>& EndPosList() const { return _map.EndPosList(); }
    Island* fromIsland() const { return _fromIsland.get(); }
    const RowColDataRef& fromIslandEndPos() const { return _fromIslandEndPos; }

    Node* GetNodeByRowAndCol(int rowIndex, int colIndex) const;
    // The cell of part `part` of the cells' collider (row-major), or none.
    Node* CellOfPart(int part) const;
    glm::vec3 GetWorldPositionByRowAndCol(int rowIndex, int colIndex) const;
    std::vector<glm::vec3> GetPathWorldPositionByRowAndCol(int rowIndex, int colIndex) const;

    // The island waits below the sea, asleep, until the rise begins `delaySec` later; it is
    // awake while it rises and asleep again once it stands.
    void StartPositionUp(float delaySec);
    // From the end of the rise's delay until the island stands at its place.
    bool IsRising() const { return _canPositionUp; }

protected:
    void Start() override;
    void LogicUpdate() override;
    void OnDestroy() override;

private:
    void MakeCells();
    void placeRoadArrows();
    // The box of each cell, for a tap's ray.
    void MakeCellCollider();
    // The cells drawn as the island's ground, boulders, roads and arrows.
    void MakeLook();
    void StartPositionUpAfter();
    // Moves the island and the towers on its cells along with it.
    void MoveTo(const glm::vec3& position);

    IslandMap _map;
    std::vector<Node> _cells;  // row-major
    int _rows = 0;
    int _cols = 0;
    engine::Ref<Island> _fromIsland;
    RowColDataRef _fromIslandEndPos;
    glm::vec3 _positionDown{0.0f};
    glm::vec3 _positionUp{0.0f};
    float _positionUpTime = 0.0f;
    bool _canPositionUp = false;
    Handler_OnGenerateSuccess _handler_OnGenerateSuccess;
};

}  // namespace skerry
