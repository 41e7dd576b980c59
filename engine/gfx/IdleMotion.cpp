/*
 * Works out a drawing offset from the time alone: a sine lift and a turn about y at half its
 * speed, shifted by a phase drawn on waking.
 */
#include "engine/gfx/IdleMotion.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Runtime.h"

namespace engine {

glm::mat4 IdleMotion::LocalOffset(float seconds) const {
    if (!(period > 0.0f)) {
        return glm::mat4(1.0f);
    }
    constexpr float kTwoPi = 6.28318530718f;
    const float t = (seconds + phaseSeconds) / period;
    const float bob = bobHeight * std::sin(kTwoPi * t);
    const float sway = glm::radians(swayDegrees) * std::sin(kTwoPi * t * 0.5f);
    return glm::rotate(glm::translate(glm::mat4(1.0f), glm::vec3(0.0f, bob, 0.0f)), sway,
                       glm::vec3(0.0f, 1.0f, 0.0f));
}

void IdleMotion::Awake() {
    // Covers two periods because the sway repeats only after two bobs: a period of 1.2 draws from
    // 0 to 2.4 seconds.
    phaseSeconds = runtime().cosmeticRandom().Range(0.0f, period > 0.0f ? period * 2.0f : 0.0f);
}

}  // namespace engine
