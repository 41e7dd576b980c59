#pragma once

#include "engine/core/Component.h"

namespace skerry {

// Turns its object slowly about the vertical, in real time, so the title art keeps moving
// whatever the game's time scale.
class MenuTurntable : public engine::Component {
public:
    float degreesPerSecond = 6.0f;
    float heading = 0.0f;  // degrees, where it has turned to

protected:
    void Update() override;
};

}  // namespace skerry
