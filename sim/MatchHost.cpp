/*
 * Turns real time into drawn frames and the logic frames they owe. Play adds each drawn frame's
 * length to `owed_`, runs the whole logic frames in it and carries the remainder to the next,
 * while PlayHeld draws without running any. PlayRealSeconds picks between the host's two ways of
 * playing by whether the match is paused.
 */
#include "sim/MatchHost.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Time.h"
#include "game/GameManager.h"

namespace skerry {

VirtualFrameClock::VirtualFrameClock(double frameSeconds, double jitter, std::uint32_t seed)
    : frameSeconds_(frameSeconds), jitter_(jitter), state_(0x9E3779B97F4A7C15ull ^ seed) {}

double VirtualFrameClock::NextFrameSeconds() {
    double seconds = frameSeconds_;
    if (jitter_ > 0) {
        // splitmix64: a spread of its own, so the game's draws never depend on the frames.
        std::uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        const double unit = static_cast<double>(z >> 11) * 0x1.0p-53;  // [0, 1)
        seconds += (unit * 2.0 - 1.0) * jitter_;
    }
    // The floor keeps time moving forward when the jitter is larger than the frame length.
    return std::max(seconds, 0.001);
}

std::int64_t VirtualFrameClock::Play(std::int64_t frames, const DrawFrame& draw,
                                     const std::function<bool()>& stop,
                                     const std::function<int()>& speed) {
    std::int64_t played = 0;
    while (played < frames) {
        const double seconds = NextFrameSeconds();
        owed_ += seconds * static_cast<double>(speed ? std::max(1, speed()) : 1);
        constexpr double kTolerance = 1e-9;
        // The tolerance keeps a sum that rounding left just under a whole frame from being
        // truncated. With 60 logic frames a second, drawn frames of 1/144 s owe 0.42, 0.83, then
        // 1.25 frames: the third runs one and carries 0.25.
        auto due =
            static_cast<std::int64_t>(owed_ * engine::Time::logicFramesPerSecond + kTolerance);
        if (due >= frames - played) {
            due = frames - played;  // the last drawn frame is cut short
            owed_ = 0;
        } else {
            owed_ =
                std::max(0.0, owed_ - static_cast<double>(due) * engine::Time::logicFrameSeconds);
        }
        const int ran = draw(seconds, static_cast<int>(due), stop);
        played += ran;
        // `stop` is asked again because `draw` returns only a count, so it must still answer true
        // the second time.
        if (ran > 0 && stop && stop()) {
            owed_ = 0;  // the drawn frame ended with the logic frame that stopped
            break;
        }
    }
    return played;
}

void VirtualFrameClock::PlayHeld(double seconds, const DrawFrame& draw) {
    owed_ = 0;
    double drawn = 0.0;
    constexpr double kTolerance = 1e-9;
    while (drawn + kTolerance < seconds) {
        // The last frame is trimmed to fit: 0.05 s in frames of 0.02 s draws 0.02, 0.02 and 0.01.
        const double frame = std::min(NextFrameSeconds(), seconds - drawn);
        draw(frame, 0, {});
        drawn += frame;
    }
}

void PlayRealSeconds(MatchHost& host, double seconds) {
    GameManager& match = host.hub();
    // Pending commands go first, since they may change the pause or the speed read below.
    match.ApplyPending();
    seconds = std::max(0.0, seconds);
    if (match.Paused()) {
        host.PlayHeld(seconds);
        return;
    }
    const auto frames =
        static_cast<std::int64_t>(std::nearbyint(seconds * engine::Time::logicFramesPerSecond));
    host.PlayLogicFrames(frames * match.Speed());
}

}  // namespace skerry
