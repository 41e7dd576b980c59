#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Mesh.h"
#include "world/Node.h"

namespace skerry {

// The ground of a standing island as one mesh: every cell's column in the island's space, less
// what no view from above can show (the faces turned downwards, under the sea). The sides stay:
// the narrow gaps between the cells show them. The island draws it in one go and its cells' own
// columns are drawn no more; nothing on a cell changes its column, so it is made once.
class IslandGround {
public:
    // `cells` row by row (a missing one is skipped); `island` is the object whose space the mesh
    // is in. `farForm`: each column's first far form instead of its mesh (a column without one
    // gives its mesh).
    static engine::Mesh Merge(const engine::GameObject& island,
                              const std::vector<std::vector<engine::Ref<Node>>>& cells,
                              bool farForm = false);
};

}  // namespace skerry
