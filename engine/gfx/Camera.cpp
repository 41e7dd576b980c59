/*
 * Converts between world space, camera space and screen pixels for a perspective camera. The
 * projection is bent to fit the framed area, and both directions of conversion use that same
 * projection, so picking rays agree with what is projected. Pose comes from the object's
 * transform, while the pixel size supplies the aspect and the pixel scale.
 */
#include "engine/gfx/Camera.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"

namespace engine {

void Camera::SetPixelSize(int width, int height) {
    // A size of at least 1 keeps the aspect and the pixel conversions from dividing by 0.
    pixelWidth_ = width > 0 ? width : 1;
    pixelHeight_ = height > 0 ? height : 1;
}

float Camera::aspect() const {
    return static_cast<float>(pixelWidth_) / static_cast<float>(pixelHeight_);
}

glm::mat4 Camera::cameraToWorldMatrix() const {
    const Transform& t = transform();
    // Leaves out the object's scale, so depths in camera space stay in world units.
    return glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
}

glm::mat4 Camera::worldToCameraMatrix() const {
    return glm::inverse(cameraToWorldMatrix());
}

glm::mat4 Camera::projectionMatrix() const {
    return ProjectionFor(fieldOfView);
}

glm::mat4 Camera::ProjectionFor(float verticalFieldOfView) const {
    // Left-handed with depth from -1 to 1 after the divide, matching the +z view axis.
    glm::mat4 projection = glm::perspectiveLH_NO(glm::radians(verticalFieldOfView), aspect(),
                                                 nearClipPlane, farClipPlane);
    // Scale the view into the framed area and move its centre there (w is the depth).
    const float left = framedArea.x;
    const float top = framedArea.y;
    const float right = framedArea.z;
    const float bottom = framedArea.w;
    const float height = bottom > top ? bottom - top : 1.0f;
    // Both axes shrink by the area's height, which keeps the picture's proportions. The area's
    // width affects only the shift below.
    projection[0][0] *= height;
    projection[1][1] *= height;
    // This column is multiplied by view z, which is also the clip w, so after the divide it is a
    // constant shift at every depth. For an area from top 0 to bottom 0.8 the vertical shift is
    // 0.2, which puts the view centre at 0.4 of the image height, the middle of the area. An empty
    // or reversed extent gives no shift.
    projection[2][0] += right > left ? left + right - 1.0f : 0.0f;
    projection[2][1] += bottom > top ? 1.0f - (top + bottom) : 0.0f;
    return projection;
}

glm::vec3 Camera::ViewPoint(const glm::vec2& screen, float depth,
                            const glm::mat4& projection) const {
    // Pixels become -1 to 1 with y flipped, since screen y grows downwards. On a 1920 pixel wide
    // image, x 1440 gives 0.5.
    const float ndcX = 2.0f * screen.x / static_cast<float>(pixelWidth_) - 1.0f;
    const float ndcY = 1.0f - 2.0f * screen.y / static_cast<float>(pixelHeight_);
    // Undoes the projection by hand: take off the framing shift, divide by the axis scale, then
    // multiply by the depth to reverse the perspective divide.
    return glm::vec3(((ndcX - projection[2][0]) / projection[0][0]) * depth,
                     ((ndcY - projection[2][1]) / projection[1][1]) * depth, depth);
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec2& screen, float depth) const {
    return glm::vec3(cameraToWorldMatrix() *
                     glm::vec4(ViewPoint(screen, depth, projectionMatrix()), 1.0f));
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    const glm::vec3 origin = transform().position();
    // Any positive depth would give the same direction; 1 is enough because the result is
    // normalized.
    return Ray{origin, glm::normalize(ScreenToWorldPoint(screen, 1.0f) - origin)};
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen, const glm::vec3& position,
                             const glm::quat& rotation, float fieldOfView) const {
    const glm::vec3 view = ViewPoint(screen, 1.0f, ProjectionFor(fieldOfView));
    return Ray{position, glm::normalize(rotation * view)};
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec4 view = worldToCameraMatrix() * glm::vec4(world, 1.0f);
    const glm::vec4 clip = projectionMatrix() * view;
    // A point in the camera's own plane has no screen position, so x and y are returned as 0 and
    // the divide is skipped.
    if (clip.w == 0.0f) {
        return glm::vec3(0.0f, 0.0f, view.z);
    }
    const glm::vec2 ndc = glm::vec2(clip) / clip.w;
    // For a point behind the camera z is negative and x and y come out mirrored, so callers need
    // to check z before using them.
    return glm::vec3((ndc.x + 1.0f) * 0.5f * static_cast<float>(pixelWidth_),
                     (1.0f - ndc.y) * 0.5f * static_cast<float>(pixelHeight_), view.z);
}

}  // namespace engine
