#include "app/SessionHost.h"

#include <algorithm>
#include <stdexcept>

#include "game/GameManager.h"
#include "sim/Simulation.h"

namespace skerry {

SessionHost::SessionHost(GameSession& session, const Clock& clock)
    : session_(session),
      clock_(clock),
      virtual_(clock.frameSeconds, clock.frameJitter, clock.seed),
      limiter_(clock.virtualClock ? 0 : 60) {
    logSink_ = session_.runtime().log().AddSink(
        [this](engine::LogLevel, std::string_view line) { logLines_.emplace_back(line); });
}

SessionHost::~SessionHost() {
    session_.runtime().log().RemoveSink(logSink_);
}

GameManager& SessionHost::hub() {
    GameManager* hub = GameManager::instance(session_.runtime());
    if (hub == nullptr) {
        throw std::runtime_error("the game scene is not running");
    }
    return *hub;
}

int SessionHost::Draw(double seconds, int logicFrames, const std::function<bool()>& stop) {
    const int ran = session_.Step(seconds, logicFrames, stop);
    if (const std::string& fault = session_.renderer().frameFault();
        !fault.empty() && fault_.empty()) {
        fault_ = fault;
    }
    session_.Present();
    return ran;
}

std::int64_t SessionHost::PlayLogicFrames(std::int64_t frames, const std::function<bool()>& stop) {
    if (clock_.virtualClock) {
        return virtual_.Play(
            frames,
            [this](double seconds, int logicFrames, const std::function<bool()>& stopAfter) {
                return Draw(seconds, logicFrames, stopAfter);
            },
            stop, [this] { return session_.runtime().time().speed(); });
    }
    // The wall clock: each drawn frame runs what its real time owes, up to what is left.
    std::int64_t played = 0;
    while (played < frames && !session_.shouldQuit()) {
        owed_ += lastFrameSeconds_ * session_.runtime().time().speed();
        auto due = static_cast<std::int64_t>(owed_ * engine::Time::logicFramesPerSecond + 1e-9);
        due = std::min(due, frames - played);
        owed_ = std::max(0.0, owed_ - static_cast<double>(due) * engine::Time::logicFrameSeconds);
        const int ran = Draw(lastFrameSeconds_, static_cast<int>(due), stop);
        played += ran;
        const double measured = limiter_.EndFrame();
        lastFrameSeconds_ = measured > 0 ? std::min(measured, 0.25) : 1.0 / 60.0;
        if (ran > 0 && stop && stop()) {
            break;
        }
    }
    return played;
}

void SessionHost::PlayHeld(double seconds) {
    if (clock_.virtualClock) {
        virtual_.PlayHeld(seconds, [this](double frame, int, const std::function<bool()>&) {
            return Draw(frame, 0, {});
        });
        return;
    }
    double drawn = 0.0;
    while (drawn < seconds && !session_.shouldQuit()) {
        Draw(lastFrameSeconds_, 0, {});
        drawn += lastFrameSeconds_;
        const double measured = limiter_.EndFrame();
        lastFrameSeconds_ = measured > 0 ? std::min(measured, 0.25) : 1.0 / 60.0;
    }
}

void SessionHost::DrawFrame() {
    if (clock_.virtualClock) {
        Draw(clock_.frameSeconds, session_.runtime().DueLogicFrames(clock_.frameSeconds), {});
        return;
    }
    const int due = session_.runtime().DueLogicFrames(lastFrameSeconds_);
    Draw(lastFrameSeconds_, due, {});
    const double measured = limiter_.EndFrame();
    lastFrameSeconds_ = measured > 0 ? std::min(measured, 0.25) : 1.0 / 60.0;
}

nlohmann::ordered_json SessionHost::Dump() {
    GameManager& match = hub();
    match.ApplyPending();
    return FullDump(match, logLines_);
}

}  // namespace skerry
