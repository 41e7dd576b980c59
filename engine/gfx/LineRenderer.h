#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/gfx/Material.h"
#include "engine/gfx/Mesh.h"

namespace engine {

// A polyline drawn as a camera-facing ribbon. The points are world positions, or with
// useWorldSpace off positions in the object's local space that move with it. Width and colour
// run from the start values at the first point to the end values at the last, by the share of
// the line's length; with `loop` the last point joins back to the first. A line whose last point
// is its first is drawn closed as well.
class LineRenderer : public Component {
public:
    using ListedAs = LineRenderer;

    std::vector<glm::vec3> points;
    bool useWorldSpace = true;
    float startWidth = 0.1f;
    float endWidth = 0.1f;
    glm::vec4 startColor{1.0f};
    glm::vec4 endColor{1.0f};
    bool loop = false;
    MaterialRef material;

    int positionCount() const { return static_cast<int>(points.size()); }
    // Growing the line adds points at the origin.
    void SetPositionCount(int count);
    void SetPositions(std::vector<glm::vec3> positions) { points = std::move(positions); }
    // An index outside the line is an error line and changes nothing.
    void SetPosition(int index, const glm::vec3& position);
    glm::vec3 GetPosition(int index) const;

    std::vector<glm::vec3> GetWorldPositions() const;
    // The ribbon as a triangle strip of world-space vertices (see BuildRibbon in Ribbon.h).
    std::vector<Vertex> BuildRibbon(const glm::vec3& cameraPosition) const;
};

}  // namespace engine
