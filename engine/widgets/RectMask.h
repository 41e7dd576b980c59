#pragma once

#include "engine/core/Component.h"

namespace engine {

// Clips its descendants to its own rectangle, for drawing and for the pointer alike (the
// viewport of a scroll view). A sideways strip may clip only at its sides, so that what rises
// out of it (a raised card and its button) still shows and takes taps above and below.
class RectMask : public Component {
public:
    bool clipVertically = true;
};

}  // namespace engine
