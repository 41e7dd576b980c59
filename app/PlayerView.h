#pragma once

#include <optional>
#include <string>

#include <glm/glm.hpp>

#include "app/GameSession.h"

namespace engine {
class Button;
class Component;
}  // namespace engine

namespace skerry {

class GameManager;
class HandCardBase;
class Hud;
class InputManager;
class Node;

// Where a player finds things on the window of a running game, in window pixels: what the tests
// that play the game through its window tap, on the desktop and in the browser.

// The running match's HUD and input manager, or none.
Hud* HudOf(engine::Runtime& runtime);
InputManager* InputOf(engine::Runtime& runtime);
// The widget of the hand's card at `index` (0: the newest), or none.
HandCardBase* HandCardWidget(engine::Runtime& runtime, std::size_t index);

// The first interactable button of that name in the active scene, shown or not.
engine::Button* FindInteractableButton(engine::Runtime& runtime, const std::string& name);
// The centre of a widget's rectangle; (-1, -1) for a component with none.
glm::vec2 CentreOf(const engine::Component& widget);
// Where a world point shows on the window through the game's main camera (which may render a
// smaller image than the window).
glm::vec2 WindowPointOf(GameSession& session, const glm::vec3& world);
// The free ground cell of the home island nearest to the road's end at its exit; none when the
// match has no home or no free ground.
Node* FreeGroundNearTheExit(GameManager& hub);
// The middle of the band of the window the HUD leaves to the map (between the top row and the
// hand), where the camera puts what it frames; the window's middle before the match runs.
glm::vec2 MapBandMiddle(GameSession& session);
// A spot of open sea: the water under it (no cell, no island) and no widget over it.
std::optional<glm::vec2> OpenSea(GameSession& session);

}  // namespace skerry
