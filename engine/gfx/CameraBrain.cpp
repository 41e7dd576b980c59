/*
 * Drives the camera object from the virtual cameras in the scene. Each late update refreshes the
 * enabled ones, picks one, and either takes its state at once or eases towards it from the pose
 * held when the pick changed. The result goes to this object's transform and to its Camera's field
 * of view.
 */
#include "engine/gfx/CameraBrain.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/CameraShake.h"
#include "engine/math/Rotation.h"

namespace engine {

// Smoothstep, slow at both ends: a quarter of the way through, the weight is 0.0625 × 2.5 = 0.156.
// The division is sound because a blend only starts with a blendTime above 0.
float CameraBrain::blendWeight() const {
    if (!blending_) {
        return 1.0f;
    }
    const float t = std::clamp(blendElapsed_ / blendDuration_, 0.0f, 1.0f);
    return t * t * (3.0f - 2.0f * t);
}

// The highest priority wins, and among equals the highest activation order. Null when no virtual
// camera is active and enabled.
VirtualCamera* CameraBrain::PickCamera() const {
    VirtualCamera* best = nullptr;
    for (VirtualCamera* candidate : runtime().All<VirtualCamera>()) {
        if (!candidate->isActiveAndEnabled()) {
            continue;
        }
        if (best == nullptr || candidate->Priority > best->Priority ||
            (candidate->Priority == best->Priority &&
             candidate->activationOrder_ > best->activationOrder_)) {
            best = candidate;
        }
    }
    return best;
}

void CameraBrain::LateUpdate() {
    // The cameras' own late updates may come after this one; bring every state up to date first
    // so that priorities raised this frame count now.
    for (VirtualCamera* candidate : runtime().All<VirtualCamera>()) {
        if (candidate->isActiveAndEnabled()) {
            candidate->UpdateState();
        }
    }
    VirtualCamera* picked = PickCamera();
    const bool cutThisChange = cutNextChange_;
    // Cleared before the early return, so a requested cut lasts for this update only, whether or
    // not the pick changes.
    cutNextChange_ = false;
    if (picked == nullptr) {
        // The pose stays where it was; hasPicked_ is kept, so the next camera can blend from
        // there.
        active_.reset();
        blending_ = false;
        return;
    }
    picked->brain_ = Ref<CameraBrain>(this);

    if (!active_.Is(picked)) {
        // The very first pick cuts, as there is no earlier view to blend from.
        const bool cut = !hasPicked_ || blendTime <= 0.0f || cutThisChange;
        active_ = Ref<VirtualCamera>(picked);
        hasPicked_ = true;
        blending_ = !cut;
        if (blending_) {
            const Camera* camera = GetComponent<Camera>();
            // Starting from the present transform lets a change in the middle of a blend carry on
            // from there without a jump.
            blendFrom_ = CameraState{transform().position(), transform().rotation(),
                                     camera != nullptr ? camera->fieldOfView : output_.fieldOfView};
            blendElapsed_ = 0.0f;
            blendDuration_ = blendTime;
        }
    } else if (blending_) {
        // Unscaled time keeps the blend moving while the time scale is 0.
        blendElapsed_ += runtime().time().unscaledDeltaTime();
        blending_ = blendElapsed_ < blendDuration_;
    }

    // The target is read anew each update, so a blend follows a virtual camera that is itself
    // moving.
    const CameraState& target = picked->State();
    if (blending_) {
        const float w = blendWeight();
        output_ = CameraState{glm::mix(blendFrom_.position, target.position, w),
                              Nlerp(blendFrom_.rotation, target.rotation, w),
                              glm::mix(blendFrom_.fieldOfView, target.fieldOfView, w)};
    } else {
        output_ = target;
    }
    Apply(output_);
}

void CameraBrain::Apply(const CameraState& state) {
    transform().SetPosition(state.position);
    transform().SetRotation(state.rotation);
    if (Camera* camera = GetComponent<Camera>()) {
        camera->fieldOfView = state.fieldOfView;
    }
    // A shake goes on top of the pose, whichever of the two updates first.
    if (CameraShake* shake = GetComponent<CameraShake>()) {
        shake->OnPoseWritten();
    }
}

}  // namespace engine
