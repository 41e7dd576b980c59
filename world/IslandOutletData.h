#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "world/RowColData.h"

namespace skerry {

class EnemyBase;
class Island;

// An exit cell of an island that faces an empty square of the world grid. The next wave waits
// beyond it and a new island can be explored there.
class IslandOutletData {
public:
    IslandOutletData(RowColDataRef nodeRowColData, glm::vec3 nodeWorldPosition,
                     engine::Ref<Island> onIsland, RowColDataRef canExtendToIslandRowColData);

    engine::Ref<Island> OnIsland;
    RowColDataRef CanExtendToIslandRowColData;
    RowColDataRef NodeRowColData;
    glm::vec3 NodeWorldPosition;
    // One unit beyond the exit cell, towards the empty square.
    glm::vec3 NodeDoorWorldPosition;
    std::vector<engine::Ref<EnemyBase>> AllWaitStartEnemy;
};

using IslandOutletDataRef = std::shared_ptr<IslandOutletData>;

}  // namespace skerry
