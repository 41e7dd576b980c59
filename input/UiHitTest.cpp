/*
 * Writes cell and vector lists as text and tells whether a screen point lies over the interface;
 * the touch and mouse checks both go through Raycast, so one rule decides both.
 */
#include "input/UiHitTest.h"

#include "engine/core/Format.h"
#include "engine/widgets/PointerOverUi.h"

namespace skerry {

std::string UiHitTest::ToStringWithRowColDataList(const std::vector<RowColDataRef>& list) {
    std::string text;
    for (const RowColDataRef& cell : list) {
        // The arrow follows the last entry too: a list holding one null reference gives "null =>
        // ", and an empty list gives an empty string.
        text += (cell ? cell->ToString() : std::string("null")) + " => ";
    }
    return text;
}

std::string UiHitTest::ToStringWithVector3List(const std::vector<glm::vec3>& list) {
    std::string text;
    for (const glm::vec3& v : list) {
        text += '(';
        text += engine::FormatNumber(v.x);
        text += ',';
        text += engine::FormatNumber(v.y);
        text += ',';
        text += engine::FormatNumber(v.z);
        text += ") => ";
    }
    return text;
}

bool UiHitTest::Raycast(engine::Runtime& runtime, const glm::vec2& position,
                        std::string_view filterPrefix) {
    return engine::PointerOverUi(runtime, position, filterPrefix);
}

bool UiHitTest::IsRaycastUI(engine::Runtime& runtime, const engine::TouchPoint& touch,
                            std::string_view filter) {
    return Raycast(runtime, touch.position, filter);
}

bool UiHitTest::IsMouseRaycastUI(engine::Runtime& runtime, std::string_view filter) {
    const engine::PointerInput* pointer = runtime.Find<engine::PointerInput>();
    // With no PointerInput in the runtime the answer is false, which a caller cannot tell from a
    // mouse that is over no widget.
    return pointer != nullptr && Raycast(runtime, pointer->mousePosition(), filter);
}

}  // namespace skerry
