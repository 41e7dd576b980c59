/*
 * Casts a ray from the object's camera through a screen point and turns the colliders it meets
 * into hits without a graphic. A separate lookup gathers the enabled raycasters and orders them by
 * camera depth.
 */
#include "engine/widgets/PhysicsRaycaster.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/gfx/Camera.h"

namespace engine {

std::vector<UiHit> PhysicsRaycaster::Raycast(const glm::vec2& screenPoint) const {
    std::vector<UiHit> hits;
    const Camera* camera = GetComponent<Camera>();
    if (camera == nullptr || !camera->isActiveAndEnabled()) {
        return hits;
    }
    // A collider must pass both masks, so the raycaster cannot hit layers its camera does not
    // draw.
    for (const RaycastHit& hit :
         Physics::RaycastAll(runtime(), camera->ScreenPointToRay(screenPoint), maxDistance,
                             eventMask & camera->cullingMask)) {
        if (GameObject* object = hit.gameObject.get()) {
            hits.push_back(UiHit{object, nullptr, UiHit::Module::Physics, hit.distance});
        }
    }
    return hits;
}

std::vector<PhysicsRaycaster*> PhysicsRaycaster::Of(Runtime& runtime) {
    std::vector<PhysicsRaycaster*> found;
    for (PhysicsRaycaster* raycaster : runtime.All<PhysicsRaycaster>()) {
        if (raycaster->isActiveAndEnabled()) {
            found.push_back(raycaster);
        }
    }
    auto depthOf = [](const PhysicsRaycaster* raycaster) {
        const Camera* camera = raycaster->GetComponent<Camera>();
        return camera != nullptr ? camera->depth : 0;
    };
    // The stable sort keeps raycasters of equal depth in the order the runtime lists them; one
    // without a camera counts as depth 0.
    std::stable_sort(found.begin(), found.end(),
                     [&](const auto* a, const auto* b) { return depthOf(a) > depthOf(b); });
    return found;
}

}  // namespace engine
