#pragma once

#include "engine/core/GameObject.h"

namespace skerry {

class Panel_Settings;

// The settings panel of the match's HUD, hidden, under `canvas`: a dialog over a dimmed screen
// with the volumes and the mute, the language, the interface's size, back to the game and the
// main menu, and the question asked before leaving the match.
Panel_Settings& BuildSettingsPanel(engine::GameObject& canvas);

}  // namespace skerry
