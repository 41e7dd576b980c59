#include "engine/physics/BoxCollider.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

// Below this the object's matrix is taken as flattened to nothing and cannot be inverted.
constexpr float kMinDeterminant = 1e-12f;

}  // namespace

std::uint64_t BoxCollider::NextCreationOrder() {
    static std::uint64_t counter = 0;
    return ++counter;
}

bool BoxCollider::Raycast(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    if (!(std::abs(glm::determinant(glm::mat3(toWorld))) > kMinDeterminant)) {
        return false;
    }
    // In local space the ray keeps its parameter: o' + t d' is the world point o + t d, so t
    // stays the world distance along a unit direction.
    const glm::mat4 toLocal = glm::inverse(toWorld);
    const glm::vec3 origin = glm::vec3(toLocal * glm::vec4(ray.origin, 1.0f));
    const glm::vec3 direction = glm::mat3(toLocal) * ray.direction;
    const glm::vec3 half = glm::abs(size) * 0.5f;
    const glm::vec3 low = center - half;
    const glm::vec3 high = center + half;

    constexpr float kInfinity = std::numeric_limits<float>::infinity();
    float enter = -kInfinity;
    float leave = kInfinity;
    int enterAxis = 0;
    int leaveAxis = 0;
    for (int axis = 0; axis < 3; ++axis) {
        if (direction[axis] == 0.0f) {
            if (origin[axis] < low[axis] || origin[axis] > high[axis]) {
                return false;
            }
            continue;
        }
        float near = (low[axis] - origin[axis]) / direction[axis];
        float far = (high[axis] - origin[axis]) / direction[axis];
        if (near > far) {
            std::swap(near, far);
        }
        if (near > enter) {
            enter = near;
            enterAxis = axis;
        }
        if (far < leave) {
            leave = far;
            leaveAxis = axis;
        }
    }
    if (enter > leave || leave < 0.0f) {
        return false;
    }

    glm::vec3 localNormal(0.0f);
    float distance = 0.0f;
    if (enter >= 0.0f) {
        distance = enter;
        localNormal[enterAxis] = direction[enterAxis] > 0.0f ? -1.0f : 1.0f;
    } else {
        distance = leave;
        localNormal[leaveAxis] = direction[leaveAxis] > 0.0f ? 1.0f : -1.0f;
    }
    if (!(distance <= maxDistance)) {
        return false;
    }
    hit.distance = distance;
    hit.point = ray.GetPoint(distance);
    // Normals go through the inverse transpose so they stay square to faces of scaled boxes.
    hit.normal = glm::normalize(glm::transpose(glm::mat3(toLocal)) * localNormal);
    hit.collider = Ref<BoxCollider>(const_cast<BoxCollider*>(this));
    hit.gameObject = Ref<GameObject>(gameObject());
    return true;
}

}  // namespace engine
