#include "engine/math/Rotation.h"

#ifndef GLM_ENABLE_EXPERIMENTAL
#define GLM_ENABLE_EXPERIMENTAL
#endif
#include <glm/common.hpp>
#include <glm/geometric.hpp>
#include <glm/gtx/euler_angles.hpp>
#include <glm/mat3x3.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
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

glm::quat TurnHeadingToward(const glm::quat& headingOnly, const glm::vec3& direction, float t) {
    const glm::vec3& d = direction;
    const float lengthSquared = glm::dot(d, d);
    const float flatSquared = d.x * d.x + d.z * d.z;
    if (!(flatSquared > kParallelSine * kParallelSine * lengthSquared) || !(lengthSquared > 0.0f)) {
        return headingOnly;
    }
    // cos and sin of half an angle from its cos and sin.
    auto half = [](float cosine, float sine) {
        const float c = std::sqrt(std::max(0.0f, (1.0f + cosine) * 0.5f));
        const float s = std::sqrt(std::max(0.0f, (1.0f - cosine) * 0.5f));
        return glm::vec2(c, sine < 0.0f ? -s : s);
    };
    const float flat = std::sqrt(flatSquared);
    const float length = std::sqrt(lengthSquared);
    const glm::vec2 yaw = half(d.z / flat, d.x / flat);
    // A positive pitch tilts the forward axis down.
    const glm::vec2 pitch = half(flat / length, -d.y / length);
    // The rotation facing along d, heading then pitch, as (w, x, y, z).
    glm::vec4 to(yaw.x * pitch.x, yaw.x * pitch.y, yaw.y * pitch.x, -yaw.y * pitch.y);
    const glm::vec4 from(headingOnly.w, headingOnly.x, headingOnly.y, headingOnly.z);
    if (glm::dot(from, to) < 0.0f) {
        to = -to;
    }
    // The blend, left unnormalised: the heading of its forward axis does not depend on scale.
    const glm::vec4 q = from + (to - from) * glm::clamp(t, 0.0f, 1.0f);
    const float w = q[0];
    const float x = q[1];
    const float y = q[2];
    const float z = q[3];
    const float forwardX = 2.0f * (x * z + w * y);
    const float forwardZ = w * w - x * x - y * y + z * z;
    const float forwardLength = std::sqrt(forwardX * forwardX + forwardZ * forwardZ);
    if (!(forwardLength > 0.0f)) {
        return headingOnly;
    }
    const glm::vec2 heading = half(forwardZ / forwardLength, forwardX / forwardLength);
    return glm::quat(heading.x, 0.0f, heading.y, 0.0f);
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
