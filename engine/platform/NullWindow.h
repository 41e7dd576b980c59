#pragma once

#include <vector>

#include "engine/platform/PointerInput.h"
#include "engine/platform/Window.h"

namespace engine {

// The window of a headless run: no GL, a fixed size and no events but those posted to it, so
// tests and the simulator drive the real input path without a platform.
class NullWindow : public Window {
public:
    explicit NullWindow(int width = 1280, int height = 720) : width_(width), height_(height) {}

    int width() const override { return width_; }
    int height() const override { return height_; }
    void SwapBuffers() override { ++swapCount_; }
    void SetVsync(bool) override {}
    bool shouldQuit() const override { return quit_; }
    void RequestQuit() override { quit_ = true; }
    bool hasFocus() const override { return focus_; }
    void PumpEvents(PointerInput& input) override;
    bool IsHeadless() const override { return true; }
    bool ReadPixels(std::vector<std::uint8_t>&) const override { return false; }

    void SetSize(int width, int height);
    // Losing focus posts the focus-loss event as a real window would.
    void SetFocus(bool focus);
    // Delivered, in order, by the next PumpEvents.
    void Post(const PointerEvent& event) { pending_.push_back(event); }
    int swapCount() const { return swapCount_; }

private:
    int width_;
    int height_;
    bool quit_ = false;
    bool focus_ = true;
    int swapCount_ = 0;
    std::vector<PointerEvent> pending_;
};

}  // namespace engine
