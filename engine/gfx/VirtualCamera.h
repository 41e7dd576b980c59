#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class CameraBrain;
class GameObject;

// Where a camera is, where it looks and how wide it sees.
struct CameraState {
    glm::vec3 position{0.0f};
    glm::quat rotation{1.0f, 0.0f, 0.0f, 0.0f};
    float fieldOfView = 60.0f;  // vertical, degrees
};

// A camera pose the CameraBrain can render through: of all active virtual cameras the one with
// the highest Priority is shown, and the view blends when that changes.
//
// Every late update the camera works out its state and writes it into its own transform, so its
// position reads the same as the view it gives:
// - position: with a Follow target, the target's position plus followOffset, approached with
//   `damping`; without one, the transform's own position;
// - rotation: looking at the LookAt target when there is one, else the transform's own rotation;
// - field of view: fieldOfView.
//
// Follow offset. With fixedFollowOffset the offset is followOffset as given. Otherwise it is taken
// whenever the camera first sees a Follow target (one newly set, another object, or the camera
// was moved by code since its last update): the camera keeps its height above the target and its
// viewing direction, and slides along so its forward ray meets the target. So a camera placed
// where the top view is and told to follow and look at a cell frames that cell from above, at the
// top view's angle. A camera that does not look down toward the target keeps its place instead
// (offset = position - target).
class VirtualCamera : public Component {
public:
    using ListedAs = VirtualCamera;

    int Priority = 10;
    Ref<GameObject> Follow;
    Ref<GameObject> LookAt;
    float fieldOfView = 60.0f;  // vertical, degrees
    glm::vec3 followOffset{0.0f};
    bool fixedFollowOffset = false;
    // About the seconds the position takes to catch up with a moving target (1% of the gap is
    // left after that long); 0 follows at once. Unscaled time: the view settles while paused.
    float damping = 0.0f;

    // The state of the last late update.
    const CameraState& State() const { return state_; }
    // True while a camera brain renders through this camera.
    bool IsLive() const;

protected:
    void Awake() override;
    void OnEnable() override;
    void LateUpdate() override;

private:
    friend class CameraBrain;

    // Works out the state once a frame; later calls in the same frame change nothing.
    void UpdateState();
    void CaptureFollowOffset(const glm::vec3& target);

    CameraState state_;
    // Raised whenever the camera becomes active or its priority rises: ties of priority go to
    // the camera with the latest one.
    std::uint64_t activationOrder_ = 0;
    int lastPriority_ = 0;
    std::int64_t updatedFrame_ = -1;
    Ref<GameObject> offsetTarget_;  // the Follow target the offset was taken for
    bool wroteFollowPosition_ = false;
    glm::vec3 writtenLocalPosition_{0.0f};
    Ref<CameraBrain> brain_;  // the brain that last made this camera its active one
};

}  // namespace engine
