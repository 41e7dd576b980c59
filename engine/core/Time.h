#pragma once

#include <cstdint>

namespace engine {

class Runtime;

// Game time, counted in whole logic frames. The rules advance in logic frames of exactly
// 1/60 s; within them run the fixed steps of 0.02 s (five in every six logic frames, counted in
// whole numbers) and the delayed calls. The screen draws frames of whatever length the machine
// gives; a drawn frame runs as many logic frames as are due, so the same commands make the same
// match at any frame rate.
//
// A time scale of 0 holds game time: logic frames still come (the match still takes commands),
// but no fixed step, logic update or delayed call runs in them. Any scale above 0 runs game time
// at one logic frame's worth per logic frame; drawn-frame updates see their frame's length
// multiplied by the scale.
class Time {
public:
    static constexpr int logicFramesPerSecond = 60;
    static constexpr double logicFrameSeconds = 1.0 / logicFramesPerSecond;
    static constexpr float fixedDeltaTime = 0.02f;
    // The longest drawn frame the updates of the screen are told of.
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    // The whole fixed steps due after `gameFrames` frames of game time: 5 per 6 frames.
    static constexpr std::int64_t FixedStepsAfter(std::int64_t gameFrames) {
        return gameFrames * 5 / 6;
    }

    // Game time in seconds: the game frames run, over 60.
    double time() const { return static_cast<double>(gameFrameCount_) * logicFrameSeconds; }
    double fixedTime() const { return static_cast<double>(fixedStepCount_) * fixedDeltaTime; }
    double unscaledTime() const { return unscaledTime_; }
    // The length of the step being run: fixedDeltaTime inside a fixed step, a logic frame's
    // length inside a logic frame (0 while the time scale holds game time), and the drawn
    // frame's length times the time scale in the updates of the screen.
    float deltaTime() const;
    // The drawn frame's real length.
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }
    bool running() const { return timeScale_ > 0; }

    // The pace of the logic frames against real time: held (no logic frame comes at all, so
    // nothing of the match moves) or 1, 2 or 3 logic frames per 1/60 s. The drawn-frame updates
    // of the world (particles, trails) follow it; those of the screen read unscaled time.
    bool held() const { return held_; }
    int speed() const { return speed_; }
    void SetHeld(bool held) { held_ = held; }
    // Clamped to 1..kMaxSpeed.
    void SetSpeed(int speed) { speed_ = speed < 1 ? 1 : (speed > kMaxSpeed ? kMaxSpeed : speed); }
    static constexpr int kMaxSpeed = 3;

    // Drawn frames.
    std::int64_t frameCount() const { return frameCount_; }
    // Logic frames, counted whether or not game time ran in them: the clock of the commands.
    std::int64_t logicFrameCount() const { return logicFrameCount_; }
    // Logic frames in which game time ran.
    std::int64_t gameFrameCount() const { return gameFrameCount_; }
    std::int64_t fixedStepCount() const { return fixedStepCount_; }
    bool inFixedStep() const { return inFixedStep_; }
    bool inLogicFrame() const { return inLogicFrame_; }
    // How far the drawn moment lies past the last fixed step, as a fraction of a step: the
    // renderer draws moving objects this far between their last two fixed-step poses.
    float fixedStepAlpha() const;

private:
    friend class Runtime;

    double unscaledTime_ = 0;
    double drawLeadSeconds_ = 0;  // real time owed toward the next logic frame, when drawn
    float drawnDeltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    bool held_ = false;
    int speed_ = 1;
    std::int64_t frameCount_ = 0;
    std::int64_t logicFrameCount_ = 0;
    std::int64_t gameFrameCount_ = 0;
    std::int64_t fixedStepCount_ = 0;
    bool inFixedStep_ = false;
    bool inLogicFrame_ = false;
};

inline float Time::deltaTime() const {
    if (inFixedStep_) {
        return fixedDeltaTime;
    }
    if (inLogicFrame_) {
        return running() ? static_cast<float>(logicFrameSeconds) : 0.0f;
    }
    return drawnDeltaTime_;
}

inline float Time::fixedStepAlpha() const {
    // Both clocks in sixths of a fixed step: a logic frame is 5 of them, a fixed step 6.
    const double lead = running() ? drawLeadSeconds_ / logicFrameSeconds : 0.0;
    const double sixths = (static_cast<double>(gameFrameCount_) + lead) * 5.0 -
                          static_cast<double>(fixedStepCount_) * 6.0;
    const double alpha = sixths / 6.0;
    return static_cast<float>(alpha < 0 ? 0 : (alpha > 1 ? 1 : alpha));
}

// Turns real time into whole logic frames: each drawn frame adds its length to what is owed,
// and the logic frames due run, at most `maxPerFrame` of them: beyond that the game slows down
// instead of falling ever further behind.
class FrameClock {
public:
    static constexpr int kDefaultMaxPerFrame = 8;

    explicit FrameClock(int maxPerFrame = kDefaultMaxPerFrame) : maxPerFrame_(maxPerFrame) {}

    // The logic frames due after a drawn frame of `realSeconds` at `speed` logic frames per
    // 1/60 s (the cap grows with it).
    int Advance(double realSeconds, int speed = 1) {
        speed = speed > 1 ? speed : 1;
        owed_ += realSeconds > 0 ? realSeconds * speed : 0.0;
        const int maxPerFrame = maxPerFrame_ * speed;
        constexpr double kTolerance = 1e-9;  // sums of frame lengths carry rounding error
        double whole = static_cast<double>(
            static_cast<std::int64_t>(owed_ * Time::logicFramesPerSecond + kTolerance));
        if (maxPerFrame > 0 && whole > maxPerFrame) {
            whole = maxPerFrame;
            owed_ = whole * Time::logicFrameSeconds;  // the rest is dropped: the game slows
        }
        owed_ = owed_ - whole * Time::logicFrameSeconds;
        if (owed_ < 0) {
            owed_ = 0;
        }
        return static_cast<int>(whole);
    }
    // Real time owed toward the next logic frame.
    double owed() const { return owed_; }
    void Reset() { owed_ = 0; }

private:
    int maxPerFrame_;
    double owed_ = 0;
};

}  // namespace engine
