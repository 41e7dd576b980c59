/*
 * Stores the world pose at the start of a fixed step and blends it with the transform's present
 * pose into a matrix for drawing.
 */
#include "engine/gfx/InterpolatedTransform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/math/Rotation.h"

namespace engine {

void InterpolatedTransform::OnEnable() {
    BeginFixedStep();  // nothing to blend from yet
}

void InterpolatedTransform::BeginFixedStep() {
    previousPosition_ = transform().position();
    previousRotation_ = transform().rotation();
}

glm::mat4 InterpolatedTransform::DrawMatrix(float alpha) const {
    const Transform& t = transform();
    const glm::vec3 position = glm::mix(previousPosition_, t.position(), alpha);
    const glm::quat rotation = Nlerp(previousRotation_, t.rotation(), alpha);
    // Scale is not blended: the present one applies, before rotation and translation.
    return glm::scale(glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation),
                      t.lossyScale());
}

}  // namespace engine
