#pragma once

// Rotations of the world, in degrees.
//
// The world is left-handed: +x right, +y up, +z forward. A heading is a turn about +y, 0 facing
// +z and 90 facing +x. A positive pitch tilts the forward axis down (a turn about +x), and roll
// is a turn about +z. A rotation decomposes as yaw * pitch * roll, so roll is applied first.

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

namespace engine {

inline constexpr glm::vec3 kWorldUp{0, 1, 0};
inline constexpr glm::vec3 kWorldForward{0, 0, 1};
inline constexpr glm::vec3 kWorldRight{1, 0, 0};

// Heading, pitch and roll in degrees.
struct EulerAngles {
    float heading = 0;
    float pitch = 0;
    float roll = 0;
};

// A turn of headingDeg about world up.
glm::quat FromHeading(float headingDeg);

// angleAxis(heading, up) * angleAxis(pitch, right) * angleAxis(roll, forward).
glm::quat FromEuler(const EulerAngles& e);

// Heading in (-180, 180], pitch in [-90, 90], roll in (-180, 180]. Facing straight up or down,
// heading and roll turn about the same axis: roll is then 0 and the whole turn is the heading.
EulerAngles ToEuler(const glm::quat& q);

// ToEuler(q).heading.
float HeadingOf(const glm::quat& q);

// The heading a direction faces, in (-180, 180]; 0 for a vertical or zero vector.
float HeadingOfDirection(const glm::vec3& dir);

// The rotation whose forward axis is `forward` and whose up axis is as close to `up` as possible.
// A zero forward gives the identity. Facing straight up or down along `up`, the right axis is
// world right, so the heading is 0 (pitch -90 facing up, +90 facing down). A zero `up`, or an `up`
// parallel to a non-vertical forward, is replaced by world up.
glm::quat LookRotation(const glm::vec3& forward, const glm::vec3& up = kWorldUp);

// Normalised linear blend from a (t = 0) to b (t = 1) along the short way; t is clamped to [0, 1].
glm::quat Nlerp(const glm::quat& a, const glm::quat& b, float t);

// The heading of q alone, without its pitch and roll.
glm::quat WithHeadingOnly(const glm::quat& q);

// WithHeadingOnly(Nlerp(headingOnly, LookRotation(direction), t)) for a rotation that is a
// heading only, worked out with half-angle identities instead of trigonometry: the turn of a
// walker that never pitches, cheap enough for thousands a step. A direction straight up or
// down (or of no length) leaves the rotation as it is.
glm::quat TurnHeadingToward(const glm::quat& headingOnly, const glm::vec3& direction, float t);

// The heading and pitch of q, without its roll.
glm::quat WithoutRoll(const glm::quat& q);

// Where q turns world forward.
glm::vec3 Forward(const glm::quat& q);

}  // namespace engine
