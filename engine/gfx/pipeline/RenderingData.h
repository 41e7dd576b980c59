#pragma once

#include "engine/gfx/pipeline/CameraData.h"

namespace engine {

// Everything the renderer hands its features and passes for one camera frame.
struct RenderingData {
    CameraData cameraData;
};

}  // namespace engine
