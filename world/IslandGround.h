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
    // is in.
    static engine::Mesh Merge(const engine::GameObject& island,
                              const std::vector<std::vector<engine::Ref<Node>>>& cells);

    // The island seen from afar, where a cell is a few blocks of the picture and the gaps
    // between cells are narrower than one: the columns' plain far forms (their heights and
    // colours) as one gapless solid. Neighbouring tops of one height and colour make one
    // rectangle, and a side is only where the ground beside it is lower, or at the island's
    // edge; a run of such sides of one height and colour is one. A road cell's top has the
    // road's colour (the slab's own far form draws nothing once it is this small). Empty when
    // no column has a far form.
    static engine::Mesh Far(const engine::GameObject& island,
                            const std::vector<std::vector<engine::Ref<Node>>>& cells);
};

}  // namespace skerry
