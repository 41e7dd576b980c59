#pragma once

#include <string_view>

#include <glm/glm.hpp>

namespace engine {

class EventSystem;
class Runtime;

// Whether a screen point is over the interface, for input that must not reach the scene when
// it is: false with no hit, false when the topmost hit is not a graphic, and otherwise true
// exactly when the topmost object's name does not start with `filterPrefix` (so an empty
// prefix always gives false).
bool PointerOverUi(EventSystem& eventSystem, const glm::vec2& screenPoint,
                   std::string_view filterPrefix);
// The same through the runtime's current event system; false without one.
bool PointerOverUi(Runtime& runtime, const glm::vec2& screenPoint, std::string_view filterPrefix);

}  // namespace engine
