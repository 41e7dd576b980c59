#pragma once

#include <cstdint>
#include <limits>
#include <vector>

#include "engine/gfx/Camera.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class Runtime;

// Scene queries against the active, enabled colliders of every scene a runtime has loaded.
// Lengths are in world units; pass kUnlimited for a ray without end. A collider is tested when
// the bit of its object's layer is set in layerMask. Equally near hits come in the colliders'
// creation order.
class Physics {
public:
    static constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
    static constexpr float kUnlimited = std::numeric_limits<float>::infinity();

    // The nearest hit within maxDistance. On a miss `hit` is reset and the answer is false.
    static bool Raycast(Runtime& runtime, const Ray& ray, float maxDistance, RaycastHit& hit,
                        std::uint32_t layerMask = kAllLayers);
    // Every hit within maxDistance, nearest first; one per collider.
    static std::vector<RaycastHit> RaycastAll(Runtime& runtime, const Ray& ray,
                                              float maxDistance = kUnlimited,
                                              std::uint32_t layerMask = kAllLayers);
};

}  // namespace engine
