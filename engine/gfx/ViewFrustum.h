#pragma once

#include <array>

#include <glm/glm.hpp>

namespace engine {

// The six planes of a view, taken from its view-projection matrix (GL clip space), each facing
// inwards: a sphere wholly behind any one of them is out of view.
class ViewFrustum {
public:
    explicit ViewFrustum(const glm::mat4& m) {
        const glm::vec4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
        const glm::vec4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
        const glm::vec4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
        const glm::vec4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
        planes_ = {row3 + row0, row3 - row0, row3 + row1, row3 - row1, row3 + row2, row3 - row2};
        for (glm::vec4& plane : planes_) {
            const float length = glm::length(glm::vec3(plane));
            plane = length > 0.0f ? plane / length : glm::vec4(0.0f, 0.0f, 0.0f, 1.0f);
        }
    }
    bool Touches(const glm::vec3& centre, float radius) const {
        for (const glm::vec4& plane : planes_) {
            if (glm::dot(glm::vec3(plane), centre) + plane.w < -radius) {
                return false;
            }
        }
        return true;
    }

private:
    std::array<glm::vec4, 6> planes_{};
};

}  // namespace engine
