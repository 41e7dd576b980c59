#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/gfx/Mesh.h"

namespace engine {

// One point of a ribbon along a line, in world space.
struct RibbonPoint {
    glm::vec3 position{0.0f};
    float width = 0.0f;
    glm::vec4 color{1.0f};
};

// A flat band along the points, turned to face the camera: two vertices per point, `width` apart,
// on either side of the line and square to both the line and the view. The result is a triangle
// strip (draw it without back-face culling; either side may face the camera). Vertex normals
// point toward the camera. With `closed` the last point must equal the first, and the ends are
// joined smoothly. Fewer than two points give no vertices.
std::vector<Vertex> BuildRibbon(const std::vector<RibbonPoint>& points,
                                const glm::vec3& cameraPosition, bool closed = false);

// Three indices per triangle for a strip of `vertexCount` vertices, keeping the strip's facing, for
// renderers that draw triangle lists.
std::vector<std::uint32_t> StripTriangleIndices(std::size_t vertexCount);

}  // namespace engine
