#pragma once

#include "engine/core/GameObject.h"
#include "engine/widgets/Button.h"

namespace skerry {

// The HUD's pace controls on the HUD canvas: the pause and speed buttons beside the settings
// button, the paused banner and its shade.
void BuildPaceControls(engine::GameObject& canvas);

// The home button, leftmost of the top-right row: brings the view back over the home island.
engine::Button& BuildHomeButton(engine::GameObject& canvas);

// The wave to come: the labels at the outlets (from a template of their own) and the total on
// a badge at the corner of the start-wave button.
void BuildWaveForecast(engine::GameObject& canvas, engine::GameObject& startWave);

}  // namespace skerry
