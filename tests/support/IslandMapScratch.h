#pragma once

#include <vector>

#include "world/IslandMap.h"

namespace skerry::testing {

// Read-only view of a map's carving and search scratch, for tests that check none is left behind.
struct IslandMapScratch {
    static const std::vector<IslandMap::Path>& Routes(const IslandMap& map) {
        return map._allTmpPathList;
    }
    static const std::vector<NodeDataRef>& Trail(const IslandMap& map) { return map._tmpMoveList; }
    static const std::vector<NodeDataRef>& Checked(const IslandMap& map) {
        return map._checkedList;
    }
    static const std::vector<RowColDataRef>& ExitsToJoin(const IslandMap& map) {
        return map._needConnectEndPosList;
    }
};

}  // namespace skerry::testing
