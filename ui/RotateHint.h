#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Canvas.h"

namespace skerry {

// The game is laid out for landscape screens: on a portrait screen a full-screen panel over
// everything asks the player to turn the device, and goes when the screen is wide again.
class RotateHint : public engine::Component {
public:
    engine::Ref<engine::Canvas> Screen;     // the canvas whose screen size is watched
    engine::Ref<engine::GameObject> Panel;  // shown while the screen is taller than wide

protected:
    void Update() override;
};

}  // namespace skerry
