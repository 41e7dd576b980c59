#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"

namespace engine {

// One recorded place of a trail.
struct TrailPoint {
    glm::vec3 position{0.0f};
    float age = 0.0f;  // game seconds since it was recorded
};

// A ribbon left behind a moving object. Every late update the points age by the frame's game
// time (so a trail holds still while the game is paused), those `time` seconds old are dropped,
// and while `emitting` the object's world position is recorded when it is more than
// minVertexDistance from the newest point (or there is none). Width and colour run from the start
// values at a new point to the end values at a point about to go.
class TrailRenderer : public Component {
public:
    using ListedAs = TrailRenderer;

    float time = 5.0f;  // seconds a point lives
    float startWidth = 1.0f;
    float endWidth = 0.0f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
    float minVertexDistance = 0.1f;
    bool emitting = true;
    MaterialRef material;

    // Oldest first.
    const std::deque<TrailPoint>& points() const { return points_; }
    void Clear() { points_.clear(); }

    // The ribbon from the newest point to the oldest as a triangle strip of world-space vertices
    // (see BuildRibbon in Ribbon.h).
    std::vector<Vertex> BuildRibbon(const glm::vec3& cameraPosition) const;

protected:
    void LateUpdate() override;

private:
    std::deque<TrailPoint> points_;
};

}  // namespace engine
