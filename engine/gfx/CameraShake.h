#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class Runtime;

// Shakes the camera of its object: an offset along the camera's own right and up axes, added
// after whatever placed the camera this frame (the CameraBrain calls back once it has written
// its pose) and taken away again exactly once the shakes are over. Runs on unscaled time, so a
// shake plays out while the game is paused; its wobble draws only from the cosmetic random
// source.
class CameraShake : public Component {
public:
    // Starts a shake of `amplitude` world units that fades out over `duration` seconds,
    // wobbling about `frequency` times a second. Overlapping shakes add up, never beyond the
    // largest of them. Returns an id for IsShaking and Stop.
    int Shake(float amplitude, float duration, float frequency);
    bool IsShaking() const { return !shakes_.empty(); }
    bool IsShaking(int id) const;
    void Stop(int id);
    void StopAll();
    // The offset given to the camera this frame.
    const glm::vec3& offset() const { return offset_; }

    // The shake on the main camera of `runtime`, added to it when it has none: the enabled
    // game camera driven by a CameraBrain, else the enabled game camera drawn first. nullptr
    // when there is no camera.
    static CameraShake* OnMainCamera(Runtime& runtime);

    // Called by a CameraBrain right after it wrote the camera's pose.
    void OnPoseWritten();

protected:
    void LateUpdate() override;
    void OnDisable() override;

private:
    struct Wobble {
        int id;
        float amplitude;
        float duration;
        float frequency;
        float elapsed = 0.0f;
        glm::vec4 phases{0.0f};
    };

    glm::vec3 ComputeOffset() const;
    // Puts the camera at its own place plus the offset. With `placedAnew` someone else has just
    // set the camera's place; otherwise it is taken as unchanged when it still holds what this
    // shake last wrote.
    void ApplyOffset(bool placedAnew);

    std::vector<Wobble> shakes_;
    int nextId_ = 1;
    glm::vec3 offset_{0.0f};
    glm::vec3 base_{0.0f};     // the camera's local position without the shake
    glm::vec3 written_{0.0f};  // the local position this shake last wrote
    bool applied_ = false;
};

}  // namespace engine
