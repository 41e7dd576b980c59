/*
 * Plays a match through the drawn frames of a game session, for callers that ask for logic frames,
 * held time or pointer strokes. Every frame passes through Draw, which calls the drag's hook,
 * steps the session, keeps the first render fault and presents the image. The public calls differ
 * in how they choose the logic frames: from the virtual clock, from real time saved up in owed_,
 * or none while held. The session is kept by reference and must outlive this host.
 */
#include "app/SessionHost.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/Time.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "game/GameManager.h"
#include "sim/Simulation.h"

namespace skerry {

SessionHost::SessionHost(GameSession& session, const Clock& clock)
    : session_(session),
      clock_(clock),
      virtual_(clock.frameSeconds, clock.frameJitter, clock.seed),
      limiter_(clock.virtualClock ? 0 : 60) {
    // The sink captures this, so the destructor has to remove it before the host is gone. Lines
    // are copied into strings because they are kept until Dump.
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
    // The hook runs before Step, so a mouse event it queues can be read by this very frame.
    if (beforeFrame_) {
        beforeFrame_(seconds, logicFrames);
    }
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
        // The speed is passed as a function, not a number, so a change made during play can be
        // noticed.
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
        // Only whole logic frames are run and the rest is carried over. At 60 logic frames a
        // second, a drawn frame of 0.04 s at speed 2 owes 0.08 s, or 4.8 frames: 4 run and about
        // 0.013 s stays owed. The tiny addend keeps a product just under a whole number from
        // losing a frame.
        auto due = static_cast<std::int64_t>(owed_ * engine::Time::logicFramesPerSecond + 1e-9);
        due = std::min(due, frames - played);
        // The addend above can round up to a frame not quite owed, so the remainder is kept from
        // going below zero.
        owed_ = std::max(0.0, owed_ - static_cast<double>(due) * engine::Time::logicFrameSeconds);
        const int ran = Draw(lastFrameSeconds_, static_cast<int>(due), stop);
        played += ran;
        const double measured = limiter_.EndFrame();
        // A long stall counts as at most 0.25 s, which at speed 1 is 15 logic frames instead of a
        // burst. When nothing was measured, a 60th of a second is assumed.
        lastFrameSeconds_ = measured > 0 ? std::min(measured, 0.25) : 1.0 / 60.0;
        // Step returns only a count, so stop is asked again to learn whether it ended the frame. A
        // drawn frame that ran no logic cannot end the play this way.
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
    // Whole drawn frames are counted, so the time may run over: 0.04 s at 60 frames a second takes
    // three, and 0 s takes none. owed_ is left alone, so held time does not turn into logic frames
    // later.
    while (drawn < seconds && !session_.shouldQuit()) {
        Draw(lastFrameSeconds_, 0, {});
        drawn += lastFrameSeconds_;
        const double measured = limiter_.EndFrame();
        lastFrameSeconds_ = measured > 0 ? std::min(measured, 0.25) : 1.0 / 60.0;
    }
}

void SessionHost::DrawHeldFrame() {
    if (clock_.virtualClock) {
        Draw(clock_.frameSeconds, 0, {});
        return;
    }
    Draw(lastFrameSeconds_, 0, {});
    const double measured = limiter_.EndFrame();
    lastFrameSeconds_ = measured > 0 ? std::min(measured, 0.25) : 1.0 / 60.0;
}

namespace {

using MouseAction = engine::SdlWindow::MouseAction;

void QueueMouse(const engine::SdlWindow& window, MouseAction action, glm::ivec2 at) {
    std::string error;
    if (!window.QueueMouse(action, at.x, at.y, error)) {
        throw std::runtime_error(error);
    }
}

}  // namespace

bool SessionHost::PlayStroke(const PointerStroke& stroke) {
    const auto* window = dynamic_cast<const engine::SdlWindow*>(&session_.window());
    if (window == nullptr) {
        throw std::runtime_error("this game's window takes no pointer events");
    }
    const glm::ivec2 size(window->pointsWide(), window->pointsHigh());
    const glm::ivec2 from(stroke.fromX, stroke.fromY);
    const glm::ivec2 to(stroke.toX, stroke.toY);
    // Both ends are checked before anything is queued, so a refused stroke leaves no button
    // pressed. The points between lie on a straight line and so are inside too.
    for (const glm::ivec2 at : {from, to}) {
        if (at.x < 0 || at.y < 0 || at.x >= size.x || at.y >= size.y) {
            throw std::runtime_error(std::to_string(at.x) + " " + std::to_string(at.y) +
                                     " is outside the window, which is " + std::to_string(size.x) +
                                     " x " + std::to_string(size.y) + " points (0 to " +
                                     std::to_string(size.x - 1) + " across, 0 to " +
                                     std::to_string(size.y - 1) + " down)");
        }
    }
    GameManager& match = hub();
    match.ApplyPending();

    // The press, seen held where it went down.
    QueueMouse(*window, MouseAction::Move, from);
    QueueMouse(*window, MouseAction::Press, from);
    DrawHeldFrame();
    if (!stroke.tap) {
        // The drag: as `run SECONDS` plays, the pointer a step further along the line before each
        // drawn frame, where it is at that frame's end.
        const bool paused = match.Paused();
        const double seconds = std::max(0.0, stroke.seconds);
        // Seconds are rounded to logic frames before the speed multiplies them: 0.5 s at speed 2
        // is 30 x 2 = 60 logic frames, which still take half a second to watch.
        const auto frames = static_cast<std::int64_t>(
                                std::nearbyint(seconds * engine::Time::logicFramesPerSecond)) *
                            match.Speed();
        double drawn = 0.0;
        std::int64_t ran = 0;
        bool moved = false;
        beforeFrame_ = [&](double frameSeconds, int logicFrames) {
            drawn += frameSeconds;
            ran += logicFrames;
            // The share already includes the frame about to be drawn. After 15 of 60 logic frames,
            // a drag from x = 100 to 200 stands at 125. A paused drag can overshoot its time, so
            // the share is cut to 1 below.
            const double done =
                paused
                    ? (seconds > 0 ? drawn / seconds : 1.0)
                    : (frames > 0 ? static_cast<double>(ran) / static_cast<double>(frames) : 1.0);
            const glm::vec2 at =
                glm::mix(glm::vec2(from), glm::vec2(to), static_cast<float>(std::min(1.0, done)));
            QueueMouse(*window, MouseAction::Move, glm::ivec2(glm::round(at)));
            moved = true;
        };
        {
            // The hook refers to local variables, so it must be cleared even when an exception
            // leaves this block. The block also ends before the held frames that follow, which
            // must not move the pointer again.
            struct Done {
                std::function<void(double, int)>& hook;
                ~Done() { hook = nullptr; }
            } done{beforeFrame_};
            if (paused) {
                PlayHeld(seconds);
            } else {
                PlayLogicFrames(frames);
            }
        }
        // A drag of no drawn frame (0 seconds) still shows the pointer held at its end.
        if (!moved) {
            QueueMouse(*window, MouseAction::Move, to);
            DrawHeldFrame();
        }
    }
    // This is reached as well when the window's wish to close cut the drag short, so the button is
    // still let go.
    QueueMouse(*window, MouseAction::Release, to);
    DrawHeldFrame();
    return true;
}

void SessionHost::DrawFrame() {
    if (clock_.virtualClock) {
        Draw(clock_.frameSeconds, session_.runtime().DueLogicFrames(clock_.frameSeconds), {});
        return;
    }
    // The count comes from the runtime's own clock, not from owed_, which stays as PlayLogicFrames
    // left it.
    const int due = session_.runtime().DueLogicFrames(lastFrameSeconds_);
    Draw(lastFrameSeconds_, due, {});
    const double measured = limiter_.EndFrame();
    lastFrameSeconds_ = measured > 0 ? std::min(measured, 0.25) : 1.0 / 60.0;
}

nlohmann::ordered_json SessionHost::Dump() {
    GameManager& match = hub();
    // Pending work is applied first, so that the dump is taken after it. Without a running match,
    // hub() has already thrown.
    match.ApplyPending();
    return FullDump(match, logLines_);
}

}  // namespace skerry
