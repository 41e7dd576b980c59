#pragma once

#include "engine/core/GameObject.h"

namespace skerry {

// The HUD's pace controls on the HUD canvas: the pause and speed buttons beside the settings
// button, the paused banner and its shade.
void BuildPaceControls(engine::GameObject& canvas);

}  // namespace skerry
