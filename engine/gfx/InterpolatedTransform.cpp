#include "engine/gfx/InterpolatedTransform.h"

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/EnabledList.h"
#include "engine/core/GameObject.h"
#include "engine/math/Rotation.h"

namespace engine {

namespace {

EnabledList<InterpolatedTransform>& Registry() {
    static EnabledList<InterpolatedTransform> items;
    return items;
}

}  // namespace

const std::vector<InterpolatedTransform*>& InterpolatedTransform::All() {
    return Registry().items();
}

void InterpolatedTransform::OnEnable() {
    Registry().Add(*this, registrySlot_);
    BeginFixedStep();  // nothing to blend from yet
}

void InterpolatedTransform::OnDisable() {
    Registry().Remove(registrySlot_);
}

void InterpolatedTransform::BeginFixedStep() {
    previousPosition_ = transform().position();
    previousRotation_ = transform().rotation();
}

glm::mat4 InterpolatedTransform::DrawMatrix(float alpha) const {
    const Transform& t = transform();
    const glm::vec3 position = glm::mix(previousPosition_, t.position(), alpha);
    const glm::quat rotation = Nlerp(previousRotation_, t.rotation(), alpha);
    return glm::scale(glm::translate(glm::mat4(1.0f), position) * glm::mat4_cast(rotation),
                      t.lossyScale());
}

}  // namespace engine
