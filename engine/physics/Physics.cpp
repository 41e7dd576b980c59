/*
 * Casts a ray by testing each collider of the runtime in turn. Both queries share one loop, which
 * normalises the direction, skips disabled colliders and those on masked-out layers, and passes
 * each hit to a callback. One query keeps just the nearest candidate, the other gathers and sorts
 * them all. Both rank with the same comparison, so they agree on which hit comes first.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider.h"

namespace engine {

namespace {

struct OrderedHit {
    RaycastHit hit;
    std::uint64_t order = 0;
};

// Distance first, then creation order: two boxes both hit at 5 come out oldest first, whatever
// order the runtime lists them in.
bool Nearer(const OrderedHit& a, const OrderedHit& b) {
    return a.hit.distance != b.hit.distance ? a.hit.distance < b.hit.distance : a.order < b.order;
}

// Calls `found` for every collider the ray meets.
template <class Found>
void CastAgainstAll(Runtime& runtime, const Ray& ray, float maxDistance, std::uint32_t layerMask,
                    Found found) {
    const float length = glm::length(ray.direction);
    // Written as a negation so that a NaN length is refused too; such a ray hits nothing.
    if (!(length > 0.0f) || !std::isfinite(length)) {
        return;
    }
    // BoxCollider::Raycast needs a unit direction for its distances to be world units: with (0, 0,
    // 2), a face 6 units ahead would be reported at 3.
    const Ray unit{ray.origin, ray.direction / length};
    for (const BoxCollider* collider : runtime.All<BoxCollider>()) {
        if (!collider->isActiveAndEnabled() ||
            (layerMask & (1u << collider->gameObject().layer())) == 0) {
            continue;
        }
        OrderedHit candidate;
        candidate.order = collider->creationOrder();
        if (collider->Raycast(unit, maxDistance, candidate.hit)) {
            found(std::move(candidate));
        }
    }
}

}  // namespace

bool Physics::Raycast(Runtime& runtime, const Ray& ray, float maxDistance, RaycastHit& hit,
                      std::uint32_t layerMask) {
    OrderedHit nearest;
    bool any = false;
    CastAgainstAll(runtime, ray, maxDistance, layerMask, [&](OrderedHit&& candidate) {
        if (!any || Nearer(candidate, nearest)) {
            nearest = std::move(candidate);
            any = true;
        }
    });
    hit = any ? std::move(nearest.hit) : RaycastHit{};
    return any;
}

std::vector<RaycastHit> Physics::RaycastAll(Runtime& runtime, const Ray& ray, float maxDistance,
                                            std::uint32_t layerMask) {
    std::vector<OrderedHit> hits;
    CastAgainstAll(runtime, ray, maxDistance, layerMask,
                   [&](OrderedHit&& candidate) { hits.push_back(std::move(candidate)); });
    std::sort(hits.begin(), hits.end(), Nearer);
    std::vector<RaycastHit> sorted;
    sorted.reserve(hits.size());
    for (OrderedHit& entry : hits) {
        sorted.push_back(std::move(entry.hit));
    }
    return sorted;
}

}  // namespace engine
