/*
 * Ages the trail's points each late update and turns them into a camera-facing strip on request.
 * Ageing and dropping come before recording, so a new point starts at age zero.
 */
#include "engine/gfx/TrailRenderer.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/gfx/Ribbon.h"

namespace engine {

void TrailRenderer::LateUpdate() {
    const float dt = runtime().time().deltaTime();
    for (TrailPoint& point : points_) {
        point.age += dt;
    }
    // New points join at the back, so the front is the oldest and the loop can stop at the first
    // survivor.
    while (!points_.empty() && points_.front().age >= time) {
        points_.pop_front();
    }
    if (!emitting || !(time > 0.0f)) {
        return;
    }
    const glm::vec3 here = transform().position();
    if (points_.empty() || glm::distance(points_.back().position, here) > minVertexDistance) {
        points_.push_back(TrailPoint{here, 0.0f});
    }
}

std::vector<Vertex> TrailRenderer::BuildRibbon(const glm::vec3& cameraPosition) const {
    std::vector<RibbonPoint> ribbon;
    ribbon.reserve(points_.size());
    for (auto point = points_.rbegin(); point != points_.rend(); ++point) {
        // Age 1.25 of 5 seconds gives 0.25, so widths 1 and 0 mix to 0.75.
        const float share = time > 0.0f ? std::clamp(point->age / time, 0.0f, 1.0f) : 1.0f;
        ribbon.push_back(RibbonPoint{point->position, glm::mix(startWidth, endWidth, share),
                                     glm::mix(startColor, endColor, share)});
    }
    return engine::BuildRibbon(ribbon, cameraPosition);
}

}  // namespace engine
