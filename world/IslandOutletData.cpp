/*
 * Places the door point of an exit one unit from its cell, on the side where the neighbouring
 * world square lies.
 */
#include "world/IslandOutletData.h"

#include "world/Island.h"

namespace skerry {

IslandOutletData::IslandOutletData(RowColDataRef nodeRowColData, glm::vec3 nodeWorldPosition,
                                   engine::Ref<Island> onIsland,
                                   RowColDataRef canExtendToIslandRowColData)
    : OnIsland(onIsland),
      CanExtendToIslandRowColData(std::move(canExtendToIslandRowColData)),
      NodeRowColData(std::move(nodeRowColData)),
      NodeWorldPosition(nodeWorldPosition),
      NodeDoorWorldPosition(nodeWorldPosition) {
    // Both the island and the square must be given, as they are read here. From island (2, 1),
    // square (2, 0) moves the door by -1 in x, and square (1, 1) by +1 in z.
    const RowColData& here = *OnIsland->Data();
    const RowColData& beyond = *CanExtendToIslandRowColData;
    if (beyond.RowIndex == here.RowIndex) {
        NodeDoorWorldPosition.x += beyond.ColIndex < here.ColIndex ? -1.0f : 1.0f;
    } else {
        // Rows run along -z: the previous row lies towards +z.
        NodeDoorWorldPosition.z += beyond.RowIndex < here.RowIndex ? 1.0f : -1.0f;
    }
}

}  // namespace skerry
