/*
 * Keeps a mesh's bounds, version and memory in order; code that edits the public vertices has to
 * call RecalculateBounds and MarkChanged itself.
 */
#include "engine/gfx/Mesh.h"

#include <atomic>
#include <limits>

namespace engine {

std::uint64_t Mesh::NextVersion() {
    // One counter serves all meshes, and being atomic it gives distinct numbers across threads.
    static std::atomic<std::uint64_t> counter{1};
    return counter++;
}

void Mesh::MarkChanged() {
    version_ = NextVersion();
}

void Mesh::RecalculateBounds() {
    if (vertices.empty()) {
        boundsMin = boundsMax = glm::vec3(0.0f);
        return;
    }
    boundsMin = glm::vec3(std::numeric_limits<float>::max());
    boundsMax = glm::vec3(std::numeric_limits<float>::lowest());
    for (const Vertex& v : vertices) {
        boundsMin = glm::min(boundsMin, v.position);
        boundsMax = glm::max(boundsMax, v.position);
    }
}

void Mesh::ReleaseData() {
    // Swapping with an empty vector frees the memory, which clear() would keep.
    std::vector<Vertex>().swap(vertices);
    std::vector<std::uint32_t>().swap(indices);
}

}  // namespace engine
