#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct Vertex {
    glm::vec3 position{0.0f};
    glm::vec3 normal{0.0f, 1.0f, 0.0f};
    glm::vec4 color{1.0f};
};

// A triangle mesh in local space. Low-poly and flat shaded: every face (a triangle, or a flat
// quad's two) has its own vertices, so their normal is the face normal; colours live in the
// vertices.
class Mesh {
public:
    std::string name;
    std::vector<Vertex> vertices;
    std::vector<std::uint32_t> indices;  // three per triangle

    glm::vec3 boundsMin{0.0f};
    glm::vec3 boundsMax{0.0f};
    // The owner's word that, once the GPU holds the mesh, nothing reads its vertices or indices
    // here again (a mesh made once and only drawn): the device then frees them, so the mesh is
    // not kept twice. Its name and bounds stay.
    bool releaseAfterUpload = false;

    void RecalculateBounds();
    std::size_t triangleCount() const { return indices.size() / 3; }
    // A fresh number each time the mesh data is replaced, so the GPU copy can follow it.
    std::uint64_t version() const { return version_; }
    void MarkChanged();
    // Frees the vertex and index data, keeping the version: the GPU copy stays current.
    void ReleaseData();

private:
    std::uint64_t version_ = NextVersion();
    static std::uint64_t NextVersion();
};

using MeshRef = std::shared_ptr<const Mesh>;

}  // namespace engine
