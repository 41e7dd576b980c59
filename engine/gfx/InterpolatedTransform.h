#pragma once

#include <cstddef>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"

namespace engine {

// Marks an object that moves in fixed steps (50 a second) so the renderer draws it, and its
// children, between its poses of the last two steps: smooth on a screen that runs at 60 or more
// frames a second, while the rules only ever see the fixed-step pose.
class InterpolatedTransform : public Component {
public:
    using ListedAs = InterpolatedTransform;

    // Remembers the current world pose as the pose of the step before; called by the renderer at
    // the start of every fixed step.
    void BeginFixedStep();
    // The pose to draw, `alpha` of the way from the previous step's pose to the current one.
    glm::mat4 DrawMatrix(float alpha) const;

protected:
    void OnEnable() override;

private:
    glm::vec3 previousPosition_{0.0f};
    glm::quat previousRotation_{1.0f, 0.0f, 0.0f, 0.0f};
};

}  // namespace engine
