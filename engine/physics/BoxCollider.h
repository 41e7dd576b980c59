#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/gfx/Camera.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

// A box for scene queries, in the object's local space: it turns with the object and is scaled by
// its lossy scale.
class BoxCollider : public Component {
public:
    using ListedAs = BoxCollider;

    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};

    // Optionally, the collider is these boxes instead (in the same local space): a grid of
    // cells is one collider. A hit says which in RaycastHit::part; center and size then bound
    // them all, and a ray that misses the bound misses them. Equally near parts: the first.
    struct Part {
        glm::vec3 center{0.0f};
        glm::vec3 size{1.0f};
    };
    std::vector<Part> parts;

    // The ray against this box alone, for hits within maxDistance of the origin (infinity: no
    // limit); `ray.direction` must be of unit length. A ray that starts inside the box hits the
    // face it leaves through, with that face's outward normal. A box with a zero scale is never
    // hit.
    bool Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const;

    // Creation order, so equally near hits come out the same way every run.
    std::uint64_t creationOrder() const { return creationOrder_; }

private:
    std::uint64_t creationOrder_ = NextCreationOrder();

    static std::uint64_t NextCreationOrder();
};

}  // namespace engine
