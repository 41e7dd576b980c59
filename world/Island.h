#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "world/IslandData.h"
#include "world/Node.h"
#include "world/NodeData.h"
#include "world/RowColData.h"

namespace skerry {

// One square piece of the world map: its cells with ground, road and block, heights, roads
// carved from the entry to every exit, one path per exit, and its rise out of the sea.
class Island : public engine::Component {
public:
    using Handler_OnGenerateSuccess = std::function<void()>;
    using Path = std::vector<RowColDataRef>;

    static constexpr const char* kStartPositionUpCall = "__StartPositionUpAfter__";
    static constexpr float kSinkDepth = 4.0f;

    IslandDataRef data;
    std::vector<std::vector<NodeDataRef>> _mapArr;
    std::vector<std::vector<engine::Ref<Node>>> _nodeArr;
    engine::Ref<Island> _fromIsland;
    RowColDataRef _fromIslandEndPos;
    RowColDataRef startPos;
    std::vector<RowColDataRef> _endPosList;
    RowColDataRef nearStartPos;
    std::vector<Path> _allTmpPathList;
    std::vector<NodeDataRef> _tmpMoveList;
    std::vector<NodeDataRef> _checkedList;
    std::vector<RowColDataRef> _needConnectEndPosList;
    std::vector<Path> _allPathList;
    glm::vec3 _positionDown{0.0f};
    glm::vec3 _positionUp{0.0f};
    float _positionUpTime = 0.0f;
    bool _canPositionUp = false;
    bool _beEnclosure = false;
    Handler_OnGenerateSuccess _handler_OnGenerateSuccess;

    // Which of the events 37 to 39 are stored. Unset, the island asks the hub's event manager.
    std::function<bool(int eventId)> IsEventStored;

    Island* fromIsland() const { return _fromIsland.get(); }
    const RowColDataRef& fromIslandEndPos() const { return _fromIslandEndPos; }
    const std::vector<RowColDataRef>& EndPosList() const { return _endPosList; }

    void init(IslandDataRef islandData, RowColDataRef startPos,
              std::vector<RowColDataRef> endPosList, Island* fromIsland,
              RowColDataRef fromIslandEndPos, const std::vector<float>& heightOdds,
              Handler_OnGenerateSuccess handler);
    void makeMap(const std::vector<float>& heightOdds);
    engine::GameObject* makeNode(int rowIndex, int colIndex, glm::vec3 offset,
                                 NodeDataRef nodeData);

    Node* GetNodeByRowAndCol(int rowIndex, int colIndex) const;
    glm::vec3 GetWorldPositionByRowAndCol(int rowIndex, int colIndex) const;
    // The first road cell on a side (0 top, 1 bottom, 2 left, 3 right); -1 where none is found.
    RowColDataRef GetEdgeSpaceRowColIndex(int direction) const;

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

    void generateRoad(RowColDataRef rowColrData);
    void makeAllPath();
    void findPath(NodeDataRef currPos);
    Path GetPathByRowAndCol(int rowIndex, int colIndex) const;
    std::vector<glm::vec3> GetPathWorldPositionByRowAndCol(int rowIndex, int colIndex) const;

    void StartPositionUp(float delaySec);
    void __StartPositionUpAfter__() { _canPositionUp = true; }

protected:
    void Start() override;
    void Update() override;

private:
    bool isHomeIsland() const;
    bool inGrid(int r, int c) const;
    bool isChecked(const NodeDataRef& cell) const;
    void applyHeightGuarantee();
    bool eventStored(int eventId) const;
    void placeRoadArrows();
};

}  // namespace skerry
