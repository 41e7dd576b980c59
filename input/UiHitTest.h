#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Runtime.h"
#include "engine/platform/PointerInput.h"
#include "world/RowColData.h"

namespace skerry {

// The interface hit test of the input layer (is a point over a widget?) and its list texts
// for diagnostics.
class UiHitTest {
public:
    // Each cell's text form followed by " => ", all in one line; "" for an empty list.
    static std::string ToStringWithRowColDataList(const std::vector<RowColDataRef>& list);
    // "(x,y,z) => " for each vector, the components as decimal numbers.
    static std::string ToStringWithVector3List(const std::vector<glm::vec3>& list);

    // Whether a screen position is over the interface: false without a current event system or
    // without a hit, false when the first hit is a scene object, else true exactly when the
    // first hit's name does not start with `filterPrefix`.
    static bool Raycast(engine::Runtime& runtime, const glm::vec2& position,
                        std::string_view filterPrefix);
    static bool IsRaycastUI(engine::Runtime& runtime, const engine::TouchPoint& touch,
                            std::string_view filter);
    static bool IsMouseRaycastUI(engine::Runtime& runtime, std::string_view filter);
};

}  // namespace skerry
