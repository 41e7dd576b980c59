#pragma once

#include <cstddef>
#include <cstdint>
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
    // Coarser stand-ins: each is drawn instead while the object looks smaller than its
    // `belowPixels` rows of the camera's image (its bounding sphere's diameter), the one with
    // the fewest rows among those that apply winning, so detail finer than the picture's grid
    // is not drawn; an empty mesh draws nothing. None: the mesh at every distance.
    struct FarForm {
        MeshRef mesh;
        float belowPixels = 0.0f;
    };
    std::vector<FarForm> farForms;

    // Whether a camera had it in view in the drawn frame before this one (or in this one, once
    // it is drawn): what looks only matter while seen can skip their work otherwise.
    bool SeenLately() const;
    // Said by the device when a camera has it in view in drawn frame `frame`.
    void MarkSeen(std::int64_t frame) { seenInFrame_ = frame; }

private:
    std::int64_t seenInFrame_ = -2;
};

}  // namespace engine
