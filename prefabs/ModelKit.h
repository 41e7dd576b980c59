#pragma once

#include <glm/glm.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshBuilder.h"

// Small pieces for building low-poly models in code: unit shapes scaled, turned and placed.
namespace skerry::kit {

inline glm::vec4 Rgb(float r, float g, float b) {
    return {r, g, b, 1.0f};
}

// Adds `piece` to `model` scaled, turned (degrees: heading about y, then pitch about x, then
// roll about z) and moved to `at`.
inline void Put(engine::Mesh& model, const engine::Mesh& piece, glm::vec3 at,
                glm::vec3 scale = glm::vec3(1.0f), glm::vec3 degrees = glm::vec3(0.0f)) {
    glm::mat4 m = glm::translate(glm::mat4(1.0f), at);
    m = glm::rotate(m, glm::radians(degrees.y), {0.0f, 1.0f, 0.0f});
    m = glm::rotate(m, glm::radians(degrees.x), {1.0f, 0.0f, 0.0f});
    m = glm::rotate(m, glm::radians(degrees.z), {0.0f, 0.0f, 1.0f});
    m = glm::scale(m, scale);
    engine::AppendTransformed(model, piece, m);
}

inline engine::Mesh Ball(glm::vec4 color) {
    return engine::MakeSphere(0.5f, 5, 8, color);
}

inline engine::Mesh Block(glm::vec4 color) {
    return engine::MakeBox(glm::vec3(1.0f), color);
}

inline engine::Mesh Spike(glm::vec4 color) {
    return engine::MakeCone(0.5f, 1.0f, 6, color);
}

inline engine::Mesh Rod(glm::vec4 color) {
    return engine::MakeCylinder(0.5f, 1.0f, 6, color);
}

}  // namespace skerry::kit
