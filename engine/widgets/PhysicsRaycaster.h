#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/physics/Physics.h"
#include "engine/widgets/UiHit.h"

namespace engine {

class Runtime;

// Lets the event system's hit test see colliders through the camera on the same object. Its
// hits come after every canvas hit (the interface is drawn over the scene), nearest first.
class PhysicsRaycaster : public Component {
public:
    using ListedAs = PhysicsRaycaster;

    std::uint32_t eventMask = Physics::kAllLayers;  // further limited by the camera's mask
    float maxDistance = Physics::kUnlimited;

    // Nothing without an enabled camera on the object.
    std::vector<UiHit> Raycast(const glm::vec2& screenPoint) const;

    // The enabled raycasters of a runtime, the highest camera depth first.
    static std::vector<PhysicsRaycaster*> Of(Runtime& runtime);
};

}  // namespace engine
