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
    // One more drawn frame with the logic frames its time owes (at most 8): after a script, for
    // the frames before a screenshot.
    void DrawFrame();
    // The first fault of a drawn frame (an image the renderer could not make), if any.
    const std::string& fault() const { return fault_; }

private:
    int Draw(double seconds, int logicFrames, const std::function<bool()>& stop);

    GameSession& session_;
    Clock clock_;
    VirtualFrameClock virtual_;
    engine::FrameLimiter limiter_;
    double owed_ = 0;
    double lastFrameSeconds_ = 1.0 / 60.0;
    engine::Log::SinkId logSink_;
    std::vector<std::string> logLines_;
    std::string fault_;
};

}  // namespace skerry
