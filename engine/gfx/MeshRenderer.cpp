#include "engine/gfx/MeshRenderer.h"

namespace engine {}  // namespace engine
