#pragma once

#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "engine/core/Log.h"
#include "engine/platform/FrameLimiter.h"
#include "sim/MatchHost.h"

namespace skerry {

// A match of the running game for scripts and replays: each drawn frame goes through the game
// session (window events, the frame loop, drawing, then shown). Offscreen it keeps a virtual
// clock of drawn frames of a set length (VirtualFrameClock); in a window it follows the wall
// clock at up to 60 frames a second, running the logic frames each frame's real time owes. Either
// way the match advances by exactly the logic frames asked for.
class SessionHost : public MatchHost {
public:
    struct Clock {
        bool virtualClock = true;
        double frameSeconds = 1.0 / 60.0;
        double frameJitter = 0.0;
        std::uint32_t seed = 1;
    };

    SessionHost(GameSession& session, const Clock& clock);
    ~SessionHost() override;

    engine::Runtime& runtime() override { return session_.runtime(); }
    GameManager& hub() override;
    std::int64_t PlayLogicFrames(std::int64_t frames,
                                 const std::function<bool()>& stop = {}) override;
    void PlayHeld(double seconds) override;
    nlohmann::ordered_json Dump() override;
    // Pushes the stroke's mouse events (a press, moves, a release of the left button) into
    // SDL's queue, for the window to read as a player's: the press has a drawn frame of its
    // own, the moves one each drawn frame of the drag, linearly with its logic frames (with its
    // drawn time while paused), the pointer is held at the end for at least one drawn frame, and
    // the release is read in a drawn frame of its own. The press's, the end's and the release's
    // frames run no logic frame; a tap is a press frame and a release frame.
    bool PlayStroke(const PointerStroke& stroke) override;
    // One more drawn frame with the logic frames its time owes (at most 8): after a script, for
    // the frames before a screenshot.
    void DrawFrame();
    // The first fault of a drawn frame (an image the renderer could not make), if any.
    const std::string& fault() const { return fault_; }

private:
    int Draw(double seconds, int logicFrames, const std::function<bool()>& stop);
    // A drawn frame with no logic frame: the pointer's events read, the screen updated.
    void DrawHeldFrame();

    GameSession& session_;
    Clock clock_;
    VirtualFrameClock virtual_;
    engine::FrameLimiter limiter_;
    double owed_ = 0;
    double lastFrameSeconds_ = 1.0 / 60.0;
    // Told of each drawn frame before it is drawn, while a drag moves the pointer.
    std::function<void(double seconds, int logicFrames)> beforeFrame_;
    engine::Log::SinkId logSink_;
    std::vector<std::string> logLines_;
    std::string fault_;
};

}  // namespace skerry
