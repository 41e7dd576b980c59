/*
 * Advances the heading by the unscaled frame time; fmod keeps it within one turn, so 359.5 plus 1
 * becomes 0.5.
 */
#include "ui/MenuTurntable.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"

namespace skerry {

void MenuTurntable::Update() {
    heading = std::fmod(heading + degreesPerSecond * runtime().time().unscaledDeltaTime(), 360.0f);
    transform().localRotation = engine::FromHeading(heading);
}

}  // namespace skerry
