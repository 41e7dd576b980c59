#pragma once

#include <cstdint>
#include <functional>

namespace engine {

// Caps the frame rate and measures the real time of each frame: the one place the loop reads
// the wall clock. Its measurement feeds Runtime::Frame; game code never reads a clock.
class FrameLimiter {
public:
    // A clock in ticks; the steady clock in nanoseconds unless a test supplies its own.
    struct Clock {
        std::function<std::uint64_t()> now;
        std::uint64_t ticksPerSecond = 1;
        std::function<void(std::uint64_t untilTick)> sleepUntil;

        static Clock Steady();
    };

    explicit FrameLimiter(int framesPerSecond = 60);
    FrameLimiter(int framesPerSecond, Clock clock);

    // 0 or less: no cap.
    void SetFramesPerSecond(int framesPerSecond);
    int framesPerSecond() const { return framesPerSecond_; }

    // Call once per frame, after presenting it: sleeps until the frame's share of the second is
    // up and returns the real seconds since the previous call. The first call starts the clock
    // and returns 0. A frame that ran late starts the next one afresh rather than rushing to
    // catch up.
    double EndFrame();
    double lastFrameSeconds() const { return lastFrameSeconds_; }

private:
    Clock clock_;
    int framesPerSecond_;
    bool started_ = false;
    std::uint64_t origin_ = 0;  // ticks of the first call; the times below count from it
    double lastEnd_ = 0;
    double anchor_ = 0;  // the end of the last frame that ran late, or the start
    std::int64_t framesSinceAnchor_ = 0;
    double lastFrameSeconds_ = 0;
};

}  // namespace engine
