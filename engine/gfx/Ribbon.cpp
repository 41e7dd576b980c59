#include "engine/gfx/Ribbon.h"

#include "engine/math/Rotation.h"

namespace engine {

namespace {

constexpr float kTinyLengthSquared = 1e-12f;

bool Usable(const glm::vec3& v) {
    return glm::dot(v, v) > kTinyLengthSquared;
}

// The line's direction at point i: across its neighbours, or along the one segment there is.
glm::vec3 Tangent(const std::vector<RibbonPoint>& points, std::size_t i, bool closed,
                  const glm::vec3& previous) {
    const std::size_t last = points.size() - 1;
    std::size_t before = i == 0 ? 0 : i - 1;
    std::size_t after = i == last ? last : i + 1;
    if (closed && (i == 0 || i == last)) {
        before = last - 1;  // the ends are the same point
        after = 1;
    }
    const glm::vec3& here = points[i].position;
    for (const glm::vec3& candidate :
         {points[after].position - points[before].position, points[after].position - here,
          here - points[before].position}) {
        if (Usable(candidate)) {
            return glm::normalize(candidate);
        }
    }
    return previous;
}

}  // namespace

std::vector<Vertex> BuildRibbon(const std::vector<RibbonPoint>& points,
                                const glm::vec3& cameraPosition, bool closed) {
    std::vector<Vertex> strip;
    if (points.size() < 2) {
        return strip;
    }
    strip.reserve(points.size() * 2);
    glm::vec3 tangent = kWorldForward;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const RibbonPoint& point = points[i];
        tangent = Tangent(points, i, closed, tangent);
        glm::vec3 toCamera = cameraPosition - point.position;
        toCamera = Usable(toCamera) ? glm::normalize(toCamera) : kWorldUp;
        glm::vec3 side = glm::cross(tangent, toCamera);
        // Looking straight along the line: any side square to it will do.
        for (const glm::vec3& axis : {kWorldUp, kWorldRight}) {
            if (Usable(side)) {
                break;
            }
            side = glm::cross(tangent, axis);
        }
        side = glm::normalize(side) * (point.width * 0.5f);
        strip.push_back(Vertex{point.position - side, toCamera, point.color});
        strip.push_back(Vertex{point.position + side, toCamera, point.color});
    }
    return strip;
}

std::vector<std::uint32_t> StripTriangleIndices(std::size_t vertexCount) {
    std::vector<std::uint32_t> indices;
    for (std::uint32_t k = 0; k + 2 < vertexCount; ++k) {
        // Odd triangles of a strip swap their first two vertices to keep the same facing.
        if (k % 2 == 0) {
            indices.insert(indices.end(), {k, k + 1, k + 2});
        } else {
            indices.insert(indices.end(), {k + 1, k, k + 2});
        }
    }
    return indices;
}

}  // namespace engine
