#include "world/IslandGround.h"

#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Transform.h"
#include "engine/gfx/MeshRenderer.h"

namespace skerry {

engine::Mesh IslandGround::Merge(const engine::GameObject& island,
                                 const std::vector<std::vector<engine::Ref<Node>>>& cells,
                                 bool farForm) {
    engine::Mesh merged;
    merged.name = "IslandGround";
    const glm::mat4 fromWorld = glm::inverse(island.transform().localToWorldMatrix());
    const auto at = [&cells](int r, int c) -> const Node* {
        if (r < 0 || c < 0 || r >= static_cast<int>(cells.size()) ||
            c >= static_cast<int>(cells[static_cast<std::size_t>(r)].size())) {
            return nullptr;
        }
        return cells[static_cast<std::size_t>(r)][static_cast<std::size_t>(c)].get();
    };
    for (int r = 0; r < static_cast<int>(cells.size()); ++r) {
        for (int c = 0; c < static_cast<int>(cells[static_cast<std::size_t>(r)].size()); ++c) {
            const Node* node = at(r, c);
            if (node == nullptr || !node->Ground) {
                continue;
            }
            const engine::MeshFilter* filter = node->Ground->GetComponent<engine::MeshFilter>();
            if (filter == nullptr || !filter->mesh) {
                continue;
            }
            const glm::mat4 toIsland = fromWorld * node->Ground->transform().localToWorldMatrix();
            const glm::mat3 turn = glm::mat3(toIsland);
            const glm::vec3 centre = glm::vec3(toIsland * glm::vec4(0.0f, 0.0f, 0.0f, 1.0f));
            const engine::Mesh* chosen = filter->mesh.get();
            if (farForm) {
                const auto* own = node->Ground->GetComponent<engine::MeshRenderer>();
                if (own != nullptr && !own->farForms.empty() && own->farForms.front().mesh) {
                    chosen = own->farForms.front().mesh.get();
                }
            }
            const engine::Mesh& mesh = *chosen;
            // Where each of the column's vertices went, so its faces share them as before.
            constexpr std::uint32_t kNone = 0xFFFFFFFFu;
            std::vector<std::uint32_t> copied(mesh.vertices.size(), kNone);
            for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
                const std::array<const engine::Vertex*, 3> corner{
                    &mesh.vertices[mesh.indices[i]], &mesh.vertices[mesh.indices[i + 1]],
                    &mesh.vertices[mesh.indices[i + 2]]};
                const glm::vec3 a = glm::vec3(toIsland * glm::vec4(corner[0]->position, 1.0f));
                const glm::vec3 b = glm::vec3(toIsland * glm::vec4(corner[1]->position, 1.0f));
                const glm::vec3 d = glm::vec3(toIsland * glm::vec4(corner[2]->position, 1.0f));
                glm::vec3 facing = glm::cross(b - a, d - a);
                const float area = glm::length(facing);
                if (area <= 0.0f) {
                    continue;
                }
                facing /= area;
                // The column is convex about its centre: its faces look away from it.
                if (glm::dot(facing, (a + b + d) / 3.0f - centre) < 0.0f) {
                    facing = -facing;
                }
                if (facing.y < -0.5f) {
                    continue;
                }
                for (std::size_t k = 0; k < 3; ++k) {
                    const std::uint32_t source = mesh.indices[i + k];
                    std::uint32_t& copy = copied[source];
                    if (copy == kNone) {
                        engine::Vertex moved = *corner[k];
                        moved.position = glm::vec3(toIsland * glm::vec4(moved.position, 1.0f));
                        moved.normal = glm::normalize(turn * moved.normal);
                        copy = static_cast<std::uint32_t>(merged.vertices.size());
                        merged.vertices.push_back(moved);
                    }
                    merged.indices.push_back(copy);
                }
            }
        }
    }
    // Kept for the island's life: no room beyond what it holds.
    merged.vertices.shrink_to_fit();
    merged.indices.shrink_to_fit();
    merged.RecalculateBounds();
    return merged;
}

}  // namespace skerry
