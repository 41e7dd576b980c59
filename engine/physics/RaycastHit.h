#pragma once

#include <glm/glm.hpp>

#include "engine/core/Ref.h"

namespace engine {

class BoxCollider;
class GameObject;

// Where a ray met a collider.
struct RaycastHit {
    glm::vec3 point{0.0f};
    glm::vec3 normal{0.0f};  // unit length, facing out of the collider
    float distance = 0.0f;   // from the ray's origin, in world units
    Ref<BoxCollider> collider;
    int part = -1;  // which of the collider's parts, if it has parts
    Ref<GameObject> gameObject;
};

}  // namespace engine
