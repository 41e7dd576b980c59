#pragma once

#include <utility>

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
// mesh and a material are drawn together in one instanced draw.
class MeshRenderer : public Component {
public:
    MaterialRef material;
};

}  // namespace engine
