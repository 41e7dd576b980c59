#include "engine/physics/BoxCollider.h"

#include <cmath>
#include <limits>
#include <utility>

#include "engine/core/GameObject.h"

namespace engine {

namespace {

// Below this the object's matrix is taken as flattened to nothing and cannot be inverted.
constexpr float kMinDeterminant = 1e-12f;

// The local ray against a local box: the distance along it and the local normal of the face it
// meets (or leaves through, when it starts inside).
bool RayMeetsBox(const glm::vec3& origin, const glm::vec3& direction, const glm::vec3& center,
                 const glm::vec3& size, float& distance, glm::vec3& localNormal) {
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
    localNormal = glm::vec3(0.0f);
    if (enter >= 0.0f) {
        distance = enter;
        localNormal[enterAxis] = direction[enterAxis] > 0.0f ? -1.0f : 1.0f;
    } else {
        distance = leave;
        localNormal[leaveAxis] = direction[leaveAxis] > 0.0f ? 1.0f : -1.0f;
    }
    return true;
}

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

    glm::vec3 localNormal(0.0f);
    float distance = 0.0f;
    if (!RayMeetsBox(origin, direction, center, size, distance, localNormal)) {
        return false;
    }
    int part = -1;
    if (!parts.empty()) {
        bool any = false;
        for (std::size_t i = 0; i < parts.size(); ++i) {
            float at = 0.0f;
            glm::vec3 normal(0.0f);
            if (RayMeetsBox(origin, direction, parts[i].center, parts[i].size, at, normal) &&
                (!any || at < distance)) {
                any = true;
                distance = at;
                localNormal = normal;
                part = static_cast<int>(i);
            }
        }
        if (!any) {
            return false;
        }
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
    hit.part = part;
    return true;
}

}  // namespace engine
