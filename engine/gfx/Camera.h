#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

enum class CameraType { Game, SceneView, Preview, Reflection };

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
    glm::vec3 GetPoint(float distance) const { return origin + direction * distance; }
};

// A perspective camera looking along its object's +z axis (left-handed: +x right, +y up).
// Screen positions are in pixels with the origin at the top-left corner, y growing downwards.
class Camera : public Component {
public:
    using ListedAs = Camera;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000.0f;
    glm::vec4 clearColor{0.1f, 0.2f, 0.3f, 1.0f};
    std::uint32_t cullingMask = 0xFFFFFFFFu;  // layers drawn
    int depth = 0;                            // cameras draw in ascending depth
    CameraType cameraType = CameraType::Game;
    // Where on the image the field of view is framed, as fractions of its width and height from
    // the top-left corner (left, top, right, bottom): a HUD along one edge keeps what the camera
    // frames out from under it, the view simply going on behind the HUD. The vertical extent of
    // the area spans fieldOfView, and the horizontal scale follows it. The whole image by default.
    glm::vec4 framedArea{0.0f, 0.0f, 1.0f, 1.0f};

    // The size of the image the camera renders to; the renderer sets it every frame.
    int pixelWidth() const { return pixelWidth_; }
    int pixelHeight() const { return pixelHeight_; }
    void SetPixelSize(int width, int height);
    float aspect() const;
    // The size of the image the view is drawn into, which the renderer may make smaller than
    // the screen and scale up (the screen's size unless set; 0, 0 resets it). Screen positions
    // and the aspect stay those of pixelWidth and pixelHeight.
    int renderWidth() const { return renderWidth_ > 0 ? renderWidth_ : pixelWidth_; }
    int renderHeight() const { return renderHeight_ > 0 ? renderHeight_ : pixelHeight_; }
    void SetRenderSize(int width, int height) {
        renderWidth_ = width;
        renderHeight_ = height;
    }

    glm::mat4 worldToCameraMatrix() const;  // the view matrix
    glm::mat4 cameraToWorldMatrix() const;  // camera space (+z forward) to world
    glm::mat4 projectionMatrix() const;

    // The world point at `depth` units in front of the camera under a screen position.
    glm::vec3 ScreenToWorldPoint(const glm::vec2& screen, float depth) const;
    // The ray from the camera through a screen position.
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    // The same ray as this camera's screen and framing would give from another pose and field
    // of view (vertical, degrees): where a view the camera is blending towards will look.
    Ray ScreenPointToRay(const glm::vec2& screen, const glm::vec3& position,
                         const glm::quat& rotation, float fieldOfView) const;
    // x, y in screen pixels; z the depth in front of the camera.
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;

private:
    glm::mat4 ProjectionFor(float verticalFieldOfView) const;
    glm::vec3 ViewPoint(const glm::vec2& screen, float depth, const glm::mat4& projection) const;

    int pixelWidth_ = 1920;
    int pixelHeight_ = 1080;
    int renderWidth_ = 0;
    int renderHeight_ = 0;
};

}  // namespace engine
