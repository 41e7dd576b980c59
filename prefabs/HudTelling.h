#pragma once

#include "engine/core/GameObject.h"

namespace skerry {

class Hud;
class InputManager;

// What the HUD tells the player beyond the match's figures: the details of the raised tower card
// or the selected tower,
// the events in effect, the dimmed prices and the first match's guidance. Built on the HUD's
// canvas after the rest of it.
void BuildHudTelling(engine::GameObject& canvas, Hud& hud, InputManager& input);

}  // namespace skerry
