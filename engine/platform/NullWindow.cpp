/*
 * Queues posted events and replays them into the pointer input once per pump.
 */
#include "engine/platform/NullWindow.h"

namespace engine {

void NullWindow::PumpEvents(PointerInput& input) {
    input.BeginFrame();
    for (const PointerEvent& event : pending_) {
        input.Apply(event);
    }
    pending_.clear();
}

void NullWindow::SetSize(int width, int height) {
    width_ = width;
    height_ = height;
}

void NullWindow::SetFocus(bool focus) {
    // Only the change from focused to unfocused posts, so repeated calls queue one event.
    if (focus_ && !focus) {
        Post(PointerEvent::FocusLost());
    }
    focus_ = focus;
}

}  // namespace engine
