#pragma once

#include <cstdint>
#include <functional>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"

namespace skerry {

class GameManager;

// A stroke of the primary pointer in the game's window, in the window's points (the mouse's
// coordinates; on a window that is not high-density a point is a pixel): a press at `from`, a
// straight move to `to` over `seconds` of drawn frames, and a release at `to`. A tap presses and
// releases at `from`.
struct PointerStroke {
    bool tap = false;
    int fromX = 0;
    int fromY = 0;
    int toX = 0;
    int toY = 0;
    double seconds = 0;
};

// Where a match is played for scripts and replays: headless in the simulator, or in the game's
// window (drawn on screen or offscreen). The match advances only in logic frames; how many drawn
// frames that takes is the host's affair.
class MatchHost {
public:
    virtual ~MatchHost() = default;

    virtual engine::Runtime& runtime() = 0;
    // The running match's hub; std::runtime_error when no match runs.
    virtual GameManager& hub() = 0;
    // Plays `frames` logic frames, drawing frames on the way, or fewer when `stop` (asked after
    // each logic frame) answers true. Returns the logic frames played.
    virtual std::int64_t PlayLogicFrames(std::int64_t frames,
                                         const std::function<bool()>& stop = {}) = 0;
    // Draws `seconds` of real time's frames and runs no logic frame: the match is paused.
    virtual void PlayHeld(double seconds) = 0;
    // The whole state, the rules' and the screen's, as the simulator dumps it.
    virtual nlohmann::ordered_json Dump() = 0;
    // Plays a stroke through the window's own pointer events, as a player's finger or mouse;
    // false, doing nothing, where there is no window (the simulator). A drag's frames advance
    // the match as PlayRealSeconds(stroke.seconds) does. std::runtime_error for a point outside
    // the window.
    virtual bool PlayStroke(const PointerStroke&) { return false; }
};

// The simulator's `run S`: S seconds of real time at the match's pace, round(S x 60) x speed
// logic frames, or only drawn frames while it is paused.
void PlayRealSeconds(MatchHost& host, double seconds);

// Drawn frames of a set length, each spread by up to ±jitter (a seeded draw of its own, never
// the game's random source) and never shorter than a millisecond, that run the logic frames
// their time owes; the last drawn frame of a stretch is cut short so exactly the asked logic
// frames run. The same logic frames come out whatever the lengths: frame rates never change the
// match.
class VirtualFrameClock {
public:
    // One drawn frame of `seconds` running `logicFrames`, stopping after one of them when
    // `stop` says so; returns the logic frames run.
    using DrawFrame =
        std::function<int(double seconds, int logicFrames, const std::function<bool()>& stop)>;

    VirtualFrameClock(double frameSeconds, double jitter, std::uint32_t seed);

    // At `speed` logic frames for every 1/60 s (read before each drawn frame: a command may
    // change it on the way).
    std::int64_t Play(std::int64_t frames, const DrawFrame& draw, const std::function<bool()>& stop,
                      const std::function<int()>& speed = {});
    // Drawn frames of `seconds` in all, with no logic frame.
    void PlayHeld(double seconds, const DrawFrame& draw);
    double frameSeconds() const { return frameSeconds_; }

private:
    double NextFrameSeconds();

    double frameSeconds_;
    double jitter_;
    std::uint64_t state_;
    double owed_ = 0;  // real time owed toward the next logic frame
};

}  // namespace skerry
