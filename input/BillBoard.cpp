#include "input/BillBoard.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/gfx/Camera.h"
#include "engine/math/Rotation.h"

namespace skerry {

void BillBoard::LateUpdate() {
    // The main camera: the game camera that draws last.
    const engine::Camera* main = nullptr;
    for (const engine::Camera* camera : runtime().All<engine::Camera>()) {
        if (camera->isActiveAndEnabled() && camera->cameraType == engine::CameraType::Game &&
            (main == nullptr || camera->depth >= main->depth)) {
            main = camera;
        }
    }
    if (main == nullptr) {
        return;
    }
    const glm::vec3 forward = main->transform().forward();
    if (glm::length(forward) <= 1e-5f) {
        return;  // looking at its own position: no turn
    }
    transform().SetRotation(engine::LookRotation(glm::normalize(forward)));
}

}  // namespace skerry
