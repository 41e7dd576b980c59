/*
 * Moves a camera's own transform at most once per frame to follow and look at its targets, then
 * stores the result in state_. The position is settled first, because the rotation is aimed from
 * it. The local position written last is remembered, so a later difference shows that other code
 * moved the camera and the offset must be taken again.
 */
#include "engine/gfx/VirtualCamera.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/gfx/CameraBrain.h"
#include "engine/math/Rotation.h"

namespace engine {

namespace {

// exp(-ln 100) leaves 1% of the gap after `damping` seconds.
constexpr float kDampingRate = 4.60517019f;
// A forward this close to level does not count as looking down at the target.
constexpr float kMinDescent = 1e-4f;

std::uint64_t NextActivationOrder() {
    static std::uint64_t counter = 0;
    return ++counter;
}

}  // namespace

bool VirtualCamera::IsLive() const {
    const CameraBrain* brain = brain_.get();
    return brain != nullptr && brain->isActiveAndEnabled() && brain->ActiveVirtualCamera() == this;
}

void VirtualCamera::Awake() {
    state_ = CameraState{transform().position(), transform().rotation(), fieldOfView};
}

void VirtualCamera::OnEnable() {
    activationOrder_ = NextActivationOrder();
    lastPriority_ = Priority;
}

void VirtualCamera::LateUpdate() {
    UpdateState();
}

void VirtualCamera::UpdateState() {
    Runtime& rt = runtime();
    const std::int64_t frame = rt.time().frameCount();
    if (frame == updatedFrame_) {
        return;
    }
    updatedFrame_ = frame;
    // Only a rise renews the order; a lowered priority keeps the old one.
    if (Priority > lastPriority_) {
        activationOrder_ = NextActivationOrder();
    }
    lastPriority_ = Priority;

    Transform& own = transform();
    if (const GameObject* follow = Follow.get()) {
        const glm::vec3 target = follow->transform().position();
        const bool movedByOthers =
            wroteFollowPosition_ && own.localPosition != writtenLocalPosition_;
        if (!fixedFollowOffset && (!(offsetTarget_ == Follow) || movedByOthers)) {
            CaptureFollowOffset(target);
        }
        const glm::vec3 desired = target + followOffset;
        glm::vec3 position = desired;
        if (damping > 0.0f) {
            // With damping 1 and a frame of 0.5 seconds, keep is 0.1, and two such frames leave 1%
            // of the gap, so the pace does not depend on the frame rate.
            const float keep = std::exp(-kDampingRate * rt.time().unscaledDeltaTime() / damping);
            position = desired + (own.position() - desired) * keep;
        }
        own.SetPosition(position);
        writtenLocalPosition_ = own.localPosition;
        wroteFollowPosition_ = true;
    } else {
        offsetTarget_.reset();
        wroteFollowPosition_ = false;
    }

    if (const GameObject* look = LookAt.get()) {
        const glm::vec3 direction = look->transform().position() - own.position();
        // A target at the camera's own position gives no direction, so the rotation stays as it
        // was.
        if (glm::dot(direction, direction) > 1e-12f) {
            own.SetRotation(LookRotation(direction));
        }
    }
    state_ = CameraState{own.position(), own.rotation(), fieldOfView};
}

void VirtualCamera::CaptureFollowOffset(const glm::vec3& target) {
    const glm::vec3 position = transform().position();
    const glm::vec3 forward = transform().forward();
    followOffset = position - target;
    if (forward.y < -kMinDescent) {
        // With the camera at height 10, the target at 0 and forward.y at -0.5, along is 20 and the
        // offset, -20 * forward, again has height 10.
        const float along = (target.y - position.y) / forward.y;
        if (along > 0.0f) {
            followOffset = -along * forward;
        }
    }
    offsetTarget_ = Follow;
}

}  // namespace engine
