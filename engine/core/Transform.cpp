/*
 * Derives world position, rotation, scale and matrices from local values by recursing up the
 * parent chain. Nothing is cached, so a change to an ancestor shows in the next read, and each
 * read costs a walk to the root. The world setters convert back into the parent's space and store
 * only local values.
 */
#include "engine/core/Transform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/math/Rotation.h"

namespace engine {

const Transform* Transform::parentTransform() const {
    const GameObject* parent = owner_.parent();
    return parent != nullptr ? &parent->transform() : nullptr;
}

glm::vec3 Transform::position() const {
    const Transform* parent = parentTransform();
    // The parent's whole matrix applies, scale included: under an unrotated parent at the origin
    // with scale 2, local x 3 gives world x 6.
    return parent != nullptr ? parent->TransformPoint(localPosition) : localPosition;
}

void Transform::SetPosition(const glm::vec3& worldPosition) {
    const Transform* parent = parentTransform();
    localPosition =
        parent != nullptr ? parent->InverseTransformPoint(worldPosition) : worldPosition;
}

glm::quat Transform::rotation() const {
    const Transform* parent = parentTransform();
    return parent != nullptr ? parent->rotation() * localRotation : localRotation;
}

void Transform::SetRotation(const glm::quat& worldRotation) {
    const Transform* parent = parentTransform();
    // World rotation is parent times local, so the parent's inverse goes on the left. Normalizing
    // keeps rounding error from building up over repeated sets.
    localRotation = parent != nullptr
                        ? glm::normalize(glm::inverse(parent->rotation()) * worldRotation)
                        : glm::normalize(worldRotation);
}

glm::vec3 Transform::lossyScale() const {
    const Transform* parent = parentTransform();
    // Multiplies the scales axis by axis and ignores rotations between the levels, so it is only
    // approximate when a rotated child sits under an unevenly scaled parent.
    return parent != nullptr ? parent->lossyScale() * localScale : localScale;
}

glm::mat4 Transform::localMatrix() const {
    // Built as translation times rotation times scale, so a point is scaled first, then rotated,
    // then moved.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition);
    m *= glm::mat4_cast(localRotation);
    return glm::scale(m, localScale);
}

glm::mat4 Transform::localToWorldMatrix() const {
    const Transform* parent = parentTransform();
    return parent != nullptr ? parent->localToWorldMatrix() * localMatrix() : localMatrix();
}

glm::mat4 Transform::worldToLocalMatrix() const {
    // The inverse exists only while no scale along the chain is 0.
    return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::TransformPoint(const glm::vec3& localPoint) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(localPoint, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& worldPoint) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(worldPoint, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& localDirection) const {
    // Only rotation applies, so the direction keeps its length whatever the scale.
    return rotation() * localDirection;
}

glm::vec3 Transform::forward() const {
    return rotation() * kWorldForward;
}
glm::vec3 Transform::right() const {
    return rotation() * kWorldRight;
}
glm::vec3 Transform::up() const {
    return rotation() * kWorldUp;
}

void Transform::LookAt(const glm::vec3& worldPoint) {
    const glm::vec3 direction = worldPoint - position();
    // Compares the squared length, so a point within about 1e-6 units gives no usable direction
    // and the rotation stays as it is.
    if (glm::dot(direction, direction) > 1e-12f) {
        SetRotation(LookRotation(direction));
    }
}

}  // namespace engine
