/*
 * Tells whether the topmost hit at a point is a graphic whose object name lacks the given prefix.
 * Without a current event system the answer is false.
 */
#include "engine/widgets/PointerOverUi.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/widgets/EventSystem.h"

namespace engine {

bool PointerOverUi(EventSystem& eventSystem, const glm::vec2& screenPoint,
                   std::string_view filterPrefix) {
    const std::vector<UiHit> hits = eventSystem.RaycastAll(screenPoint);
    if (hits.empty() || hits.front().module != UiHit::Module::Graphic) {
        return false;
    }
    // Only the topmost name is tested, so a graphic with the prefix also masks others beneath it.
    return !std::string_view(hits.front().gameObject->name()).starts_with(filterPrefix);
}

bool PointerOverUi(Runtime& runtime, const glm::vec2& screenPoint, std::string_view filterPrefix) {
    EventSystem* eventSystem = EventSystem::current(runtime);
    return eventSystem != nullptr && PointerOverUi(*eventSystem, screenPoint, filterPrefix);
}

}  // namespace engine
