#pragma once

#include <optional>
#include <vector>

#include <glm/glm.hpp>

#include "engine/gfx/Mesh.h"

namespace skerry {

// The ground of a standing island as one mesh: every cell's column in the island's space, less
// what no view from above can show (the faces turned downwards, under the sea). The sides stay:
// the narrow gaps between the cells show them. The island draws it in one go; nothing on a cell
// changes its column, so it is made once.
class IslandGround {
public:
    // One cell's column: where its centre stands in the island's space, its mesh and the mesh
    // it takes from afar (either may be missing), and on a road cell the road's colour.
    struct Column {
        glm::vec3 centre{0.0f};
        engine::MeshRef mesh;
        engine::MeshRef plain;
        std::optional<glm::vec4> roadColour;
    };

    // `columns` row by row, `rows` × `cols` of them.
    static engine::Mesh Merge(const std::vector<Column>& columns, int rows, int cols);

    // The island seen from afar, where a cell is a few blocks of the picture and the gaps
    // between cells are narrower than one: the columns' plain far forms (their heights and
    // colours) as one gapless solid. Neighbouring tops of one height and colour make one
    // rectangle, and a side is only where the ground beside it is lower, or at the island's
    // edge; a run of such sides of one height and colour is one. A road cell's top has the
    // road's colour (the road's own far form draws nothing once it is this small). Empty when
    // no column has a far form.
    static engine::Mesh Far(const std::vector<Column>& columns, int rows, int cols);
};

}  // namespace skerry
