/*
 * Paces frames against deadlines and measures how long each one really took. Every time is read
 * through a replaceable clock and kept as ticks since the first EndFrame. Each call works out its
 * deadline from an anchor, waits if it is early or moves the anchor if it is late, then records
 * the time since the previous end.
 */
#include "engine/platform/FrameLimiter.h"

#include <chrono>
#include <cmath>
#include <thread>
#include <utility>

namespace engine {

FrameLimiter::Clock FrameLimiter::Clock::Steady() {
    using Steady = std::chrono::steady_clock;
    Clock clock;
    clock.now = [] {
        return static_cast<std::uint64_t>(
            std::chrono::duration_cast<std::chrono::nanoseconds>(Steady::now().time_since_epoch())
                .count());
    };
    clock.ticksPerSecond = 1'000'000'000;
    clock.sleepUntil = [now = clock.now](std::uint64_t until) {
        // A sleep may overrun by a millisecond or so: sleep short, then spin the rest.
        constexpr std::uint64_t kMillisecond = 1'000'000;
        for (std::uint64_t at = now(); at < until; at = now()) {
            // With 5 ms left it sleeps 4 and spins the last one; under 2 ms it just spins.
            if (until - at >= 2 * kMillisecond) {
                std::this_thread::sleep_for(std::chrono::nanoseconds(until - at - kMillisecond));
            }
        }
    };
    return clock;
}

FrameLimiter::FrameLimiter(int framesPerSecond) : FrameLimiter(framesPerSecond, Clock::Steady()) {}

FrameLimiter::FrameLimiter(int framesPerSecond, Clock clock)
    : clock_(std::move(clock)), framesPerSecond_(framesPerSecond) {}

void FrameLimiter::SetFramesPerSecond(int framesPerSecond) {
    framesPerSecond_ = framesPerSecond;
    // Counts afresh from the last frame: after 600 frames at 60, keeping the count at 30 would put
    // the deadline 10 seconds away.
    anchor_ = lastEnd_;
    framesSinceAnchor_ = 0;
}

double FrameLimiter::EndFrame() {
    const double ticksPerSecond = static_cast<double>(clock_.ticksPerSecond);
    if (!started_) {
        started_ = true;
        origin_ = clock_.now();
        lastEnd_ = 0;
        anchor_ = 0;
        framesSinceAnchor_ = 0;
        lastFrameSeconds_ = 0;
        return 0;
    }

    double now = static_cast<double>(clock_.now() - origin_);
    if (framesPerSecond_ > 0) {
        // Deadlines count whole frames from an anchor, so rounding and oversleeping never add up.
        ++framesSinceAnchor_;
        // At 60 frames and nanosecond ticks the third deadline is exactly 50,000,000, where adding
        // a rounded 16,666,667 each time would drift.
        const double deadline =
            anchor_ + static_cast<double>(framesSinceAnchor_) * ticksPerSecond / framesPerSecond_;
        if (now < deadline) {
            clock_.sleepUntil(origin_ + static_cast<std::uint64_t>(std::ceil(deadline)));
            now = static_cast<double>(clock_.now() - origin_);
        } else {
            // A frame due at 33 ms that ends at 40 makes the next one due near 57, not 50.
            anchor_ = now;
            framesSinceAnchor_ = 0;
        }
    } else {
        anchor_ = now;
        framesSinceAnchor_ = 0;
    }
    lastFrameSeconds_ = (now - lastEnd_) / ticksPerSecond;
    lastEnd_ = now;
    return lastFrameSeconds_;
}

}  // namespace engine
