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
    // A coarser stand-in drawn instead while the object looks smaller than `farBelowPixels`
    // rows of the camera's image (its bounding sphere's diameter): detail finer than the
    // picture's grid is not drawn. None: the mesh at every distance.
    MeshRef farMesh;
    float farBelowPixels = 0.0f;
};

}  // namespace engine
