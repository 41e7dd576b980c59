#include "engine/platform/FrameLimiter.h"

#include <SDL.h>

#include <cmath>
#include <utility>

namespace engine {

FrameLimiter::Clock FrameLimiter::Clock::Sdl() {
    Clock clock;
    clock.now = [] { return SDL_GetPerformanceCounter(); };
    clock.ticksPerSecond = SDL_GetPerformanceFrequency();
    const std::uint64_t ticksPerMs = clock.ticksPerSecond / 1000 + 1;
    clock.sleepUntil = [ticksPerMs](std::uint64_t until) {
        // SDL_Delay may oversleep by a millisecond or so: sleep short, then spin the rest.
        for (std::uint64_t now = SDL_GetPerformanceCounter(); now < until;
             now = SDL_GetPerformanceCounter()) {
            const std::uint64_t remainingMs = (until - now) / ticksPerMs;
            if (remainingMs >= 2) {
                SDL_Delay(static_cast<Uint32>(remainingMs - 1));
            }
        }
    };
    return clock;
}

FrameLimiter::FrameLimiter(int framesPerSecond) : FrameLimiter(framesPerSecond, Clock::Sdl()) {}

FrameLimiter::FrameLimiter(int framesPerSecond, Clock clock)
    : clock_(std::move(clock)), framesPerSecond_(framesPerSecond) {}

void FrameLimiter::SetFramesPerSecond(int framesPerSecond) {
    framesPerSecond_ = framesPerSecond;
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
        const double deadline =
            anchor_ + static_cast<double>(framesSinceAnchor_) * ticksPerSecond / framesPerSecond_;
        if (now < deadline) {
            clock_.sleepUntil(origin_ + static_cast<std::uint64_t>(std::ceil(deadline)));
            now = static_cast<double>(clock_.now() - origin_);
        } else {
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
