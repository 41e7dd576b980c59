#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// Cosmetic motion that the renderer adds when it draws the object and its children: a bob up
// and down and a sway of the heading, on real time. Nothing moves in the scene (the transform
// stays where the rules put it), and a run without a renderer pays nothing for it: the kind has
// no per-frame hook.
class IdleMotion : public Component {
public:
    using ListedAs = IdleMotion;

    float bobHeight = 0.05f;    // world units above and below the rest pose
    float period = 1.2f;        // seconds of one bob
    float swayDegrees = 5.0f;   // heading swing to either side, over two bobs
    float phaseSeconds = 0.0f;  // so that neighbours do not move in step

    // The offset at `seconds` of real time, in the object's own frame.
    glm::mat4 LocalOffset(float seconds) const;

protected:
    // Picks a phase from the cosmetic random source.
    void Awake() override;
};

}  // namespace engine
