#include "engine/math/Rotation.h"

#ifndef GLM_ENABLE_EXPERIMENTAL
#define GLM_ENABLE_EXPERIMENTAL
#endif
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/mat3x3.hpp>
#include <glm/trigonometric.hpp>

#include <cmath>
#include <initializer_list>

namespace engine {

namespace {

// Past this |forward.y| the forward axis counts as vertical: heading and roll become one turn.
// It is about 0.08 degrees from straight up or down, well above float noise in a unit quaternion.
constexpr float kVerticalForwardY = 1.0f - 1e-6f;

// Below this sine of the angle between two unit vectors they count as parallel.
constexpr float kParallelSine = 1e-6f;

// Maps an angle from atan2, in [-180, 180] degrees, into (-180, 180].
float WrapAngle(float deg) {
    if (deg <= -180.0f) {
        return deg + 360.0f;
    }
    return deg > 180.0f ? 180.0f : deg;
}

// The rotation with the given unit forward and unit right axes.
glm::quat FromAxes(const glm::vec3& forward, const glm::vec3& right) {
    return glm::quat_cast(glm::mat3(right, glm::cross(forward, right), forward));
}

}  // namespace

glm::quat FromHeading(float headingDeg) {
    return glm::angleAxis(glm::radians(headingDeg), kWorldUp);
}

glm::quat FromEuler(const EulerAngles& e) {
    return glm::angleAxis(glm::radians(e.heading), kWorldUp) *
           glm::angleAxis(glm::radians(e.pitch), kWorldRight) *
           glm::angleAxis(glm::radians(e.roll), kWorldForward);
}

EulerAngles ToEuler(const glm::quat& q) {
    const glm::mat4 m = glm::mat4_cast(glm::normalize(q));
    const float forwardY = m[2][1];
    EulerAngles e;
    if (std::abs(forwardY) >= kVerticalForwardY) {
        // Only yaw * pitch remains; the right axis lies flat and carries the heading.
        e.heading = WrapAngle(glm::degrees(std::atan2(-m[0][2], m[0][0])));
        e.pitch = forwardY < 0 ? 90.0f : -90.0f;
        e.roll = 0;
        return e;
    }
    float yaw = 0;
    float pitch = 0;
    float roll = 0;
    glm::extractEulerAngleYXZ(m, yaw, pitch, roll);
    e.heading = WrapAngle(glm::degrees(yaw));
    e.pitch = glm::degrees(pitch);
    e.roll = WrapAngle(glm::degrees(roll));
    return e;
}

float HeadingOf(const glm::quat& q) {
    return ToEuler(q).heading;
}

float HeadingOfDirection(const glm::vec3& dir) {
    const float flat = dir.x * dir.x + dir.z * dir.z;
    if (flat <= kParallelSine * kParallelSine * glm::dot(dir, dir)) {
        return 0;
    }
    return WrapAngle(glm::degrees(std::atan2(dir.x, dir.z)));
}

glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up) {
    const float length = glm::length(forward);
    if (!(length > 0.0f)) {
        return glm::quat(1, 0, 0, 0);
    }
    const glm::vec3 f = forward / length;
    // glm::quatLookAtLH builds the same axes but stops normalising the right axis once it is
    // shorter than about 0.003, which skews forwards within a few tenths of a degree of up.
    for (const glm::vec3& u : {up, kWorldUp}) {
        const glm::vec3 right = glm::cross(u, f);
        const float rightLength = glm::length(right);
        if (rightLength > kParallelSine * glm::length(u)) {
            return FromAxes(f, right / rightLength);
        }
    }
    return FromAxes(f, kWorldRight);
}

glm::quat Nlerp(const glm::quat& a, const glm::quat& b, float t) {
    const float s = glm::clamp(t, 0.0f, 1.0f);
    const glm::quat to = glm::dot(a, b) < 0 ? -b : b;
    return glm::normalize(glm::lerp(a, to, s));
}

glm::quat WithHeadingOnly(const glm::quat& q) {
    return FromHeading(HeadingOf(q));
}

glm::quat WithoutRoll(const glm::quat& q) {
    EulerAngles e = ToEuler(q);
    e.roll = 0;
    return FromEuler(e);
}

glm::vec3 Forward(const glm::quat& q) {
    return q * kWorldForward;
}

}  // namespace engine
