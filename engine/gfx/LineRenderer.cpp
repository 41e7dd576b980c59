/*
 * Stores a polyline and turns it into ribbon vertices that face a camera. BuildRibbon takes the
 * points to world space, closes the line where needed, gives each point a width and colour by its
 * share of the length and passes them to the free function of the same name. Index checks guard
 * the points: a bad write logs an error, a bad read gives the origin.
 */
#include "engine/gfx/LineRenderer.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/gfx/Ribbon.h"

namespace engine {

void LineRenderer::SetPositionCount(int count) {
    // A negative count empties the line, as 0 does; without the test the cast would turn it into a
    // huge size.
    points.resize(count > 0 ? static_cast<std::size_t>(count) : 0, glm::vec3(0.0f));
}

void LineRenderer::SetPosition(int index, const glm::vec3& position) {
    if (index < 0 || index >= positionCount()) {
        runtime().log().Error("LineRenderer.SetPosition on \"" + gameObject().name() +
                              "\": index " + std::to_string(index) + " outside " +
                              std::to_string(positionCount()) + " points");
        return;
    }
    points[static_cast<std::size_t>(index)] = position;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        return glm::vec3(0.0f);
    }
    return points[static_cast<std::size_t>(index)];
}

std::vector<glm::vec3> LineRenderer::GetWorldPositions() const {
    if (useWorldSpace) {
        return points;
    }
    const glm::mat4 toWorld = transform().localToWorldMatrix();
    std::vector<glm::vec3> world;
    world.reserve(points.size());
    for (const glm::vec3& local : points) {
        world.push_back(glm::vec3(toWorld * glm::vec4(local, 1.0f)));
    }
    return world;
}

std::vector<Vertex> LineRenderer::BuildRibbon(const glm::vec3& cameraPosition) const {
    std::vector<glm::vec3> world = GetWorldPositions();
    // A line drawn back to its start, by `loop` or by its own last point, closes smoothly.
    const bool closed = world.size() >= 3 && (loop || world.front() == world.back());
    // Repeating the first point makes the closing side count towards the length: a looped unit
    // square gets 5 points with shares 0, 0.25, 0.5, 0.75 and 1.
    if (closed && world.front() != world.back()) {
        world.push_back(world.front());
    }
    // Width and colour follow the share of the length travelled; by point count when the line
    // has no length.
    std::vector<float> along(world.size(), 0.0f);
    for (std::size_t i = 1; i < world.size(); ++i) {
        along[i] = along[i - 1] + glm::distance(world[i - 1], world[i]);
    }
    const float total = along.empty() ? 0.0f : along.back();
    std::vector<RibbonPoint> ribbon;
    ribbon.reserve(world.size());
    for (std::size_t i = 0; i < world.size(); ++i) {
        // The max keeps a single point from dividing by zero; its share is 0.
        const float share =
            total > 0.0f ? along[i] / total
                         : static_cast<float>(i) /
                               static_cast<float>(std::max<std::size_t>(world.size() - 1, 1));
        ribbon.push_back(RibbonPoint{world[i], glm::mix(startWidth, endWidth, share),
                                     glm::mix(startColor, endColor, share)});
    }
    // The qualifier is needed because the member function hides the free one.
    return engine::BuildRibbon(ribbon, cameraPosition, closed);
}

}  // namespace engine
