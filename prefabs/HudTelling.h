#pragma once

#include "engine/core/GameObject.h"

namespace skerry {

class Hud;
class InputManager;
class Panel_TowerInfo;

// What the HUD tells the player beyond the match's figures: the raised tower card's details,
// the events in effect, the dimmed prices and the first match's guidance. Built on the HUD's
// canvas after the rest of it.
void BuildHudTelling(engine::GameObject& canvas, Hud& hud, InputManager& input);

// The tower panel's lines on what the tower does and is good at.
void AddTowerInfoTexts(engine::GameObject& panel, Panel_TowerInfo& info);

}  // namespace skerry
