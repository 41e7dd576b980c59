#pragma once

#include <memory>

#include "engine/core/Ref.h"
#include "world/RowColData.h"

namespace skerry {

class Island;

// One cell of an island. WalkAble: 1 ground, 0 road (or a former block), 3 block while the
// island is being generated.
class NodeData : public RowColData {
public:
    static constexpr int kRoad = 0;
    static constexpr int kGround = 1;
    static constexpr int kBlock = 3;

    NodeData(int rowIndex, int colIndex, int walkAble, engine::Ref<Island> onIsland)
        : RowColData(rowIndex, colIndex), WalkAble(walkAble), OnIsland(onIsland) {}

    int WalkAble;
    engine::Ref<Island> OnIsland;
    int Height = 0;
};

using NodeDataRef = std::shared_ptr<NodeData>;

}  // namespace skerry
