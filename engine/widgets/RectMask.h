#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips its descendants to its own rectangle, for drawing and for the pointer alike (the
// viewport of a scroll view).
class RectMask : public Component {};

}  // namespace engine
