#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"

namespace engine {

// The mesh slot of a scene object: its mesh can be replaced at any time.
class MeshFilter : public Component {
public:
    MeshRef mesh;
};

// Draws the object's MeshFilter mesh with a material, in the object's layer. Objects that share a
// mesh and a material are drawn together in one instanced draw; `tint` multiplies the colour of
// this one object only.
class MeshRenderer : public Component {
public:
    using ListedAs = MeshRenderer;

    MaterialRef material;
    glm::vec4 tint{1.0f};
};

}  // namespace engine
