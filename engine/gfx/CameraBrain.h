#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gfx/VirtualCamera.h"

namespace engine {

// Sits on the object of the rendering Camera and drives it from the virtual cameras. Every late
// update it picks the active virtual camera of the highest Priority (ties: the one activated or
// raised last). When the pick changes it blends from the pose the camera has at that moment to
// the new camera's state, which it keeps following while the blend runs, over blendTime seconds
// of unscaled time with an ease in and out, so the view still moves while the game is paused.
// Position blends linearly, rotation by Nlerp and field of view linearly. The first pick, and
// every pick with a blendTime of 0, is a cut. With no active virtual camera the camera stays
// where it is.
class CameraBrain : public Component {
public:
    float blendTime = 0.8f;

    VirtualCamera* ActiveVirtualCamera() const { return active_.get(); }
    bool IsBlending() const { return blending_; }
    // Makes a change of the pick in the next late update a cut: for a hand-over between two
    // cameras that show the same view, where a blend from the old one's still pose would only
    // make the new one lag. A late update without a change forgets it.
    void CutNextChange() { cutNextChange_ = true; }
    // The eased share of the blend done so far, 0 to 1; 1 when not blending.
    float blendWeight() const;
    // What the camera was given in the last late update.
    const CameraState& outputState() const { return output_; }

protected:
    void LateUpdate() override;

private:
    VirtualCamera* PickCamera() const;
    void Apply(const CameraState& state);

    Ref<VirtualCamera> active_;
    CameraState output_;
    CameraState blendFrom_;
    bool hasPicked_ = false;
    bool cutNextChange_ = false;
    bool blending_ = false;
    float blendElapsed_ = 0.0f;
    float blendDuration_ = 0.0f;
};

}  // namespace engine
