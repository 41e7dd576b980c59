#pragma once

#include <cstdint>

namespace engine {

class Runtime;

// Game time. Frame time is clamped and multiplied by the time scale; fixed steps of
// fixedDeltaTime run from the accumulated game time. A time scale of 0 stops the fixed steps
// and the delayed calls; frame updates keep running.
class Time {
public:
    static constexpr float fixedDeltaTime = 0.02f;
    static constexpr float maximumDeltaTime = 1.0f / 3.0f;

    double time() const { return time_; }  // game time in seconds
    double fixedTime() const { return static_cast<double>(fixedStepCount_) * fixedDeltaTime; }
    double unscaledTime() const { return unscaledTime_; }
    // The frame's game-time duration; fixedDeltaTime inside a fixed step.
    float deltaTime() const { return inFixedStep_ ? fixedDeltaTime : deltaTime_; }
    float unscaledDeltaTime() const { return unscaledDeltaTime_; }
    float timeScale() const { return timeScale_; }
    void SetTimeScale(float scale) { timeScale_ = scale > 0 ? scale : 0; }
    std::int64_t frameCount() const { return frameCount_; }
    std::int64_t fixedStepCount() const { return fixedStepCount_; }
    bool inFixedStep() const { return inFixedStep_; }
    // How far game time has run past the last fixed step, as a fraction of a step: the renderer
    // draws moving objects this far between their last two fixed-step states.
    float fixedStepAlpha() const { return static_cast<float>(accumulator_ / fixedDeltaTime); }

private:
    friend class Runtime;

    double time_ = 0;
    double unscaledTime_ = 0;
    double accumulator_ = 0;
    float deltaTime_ = 0;
    float unscaledDeltaTime_ = 0;
    float timeScale_ = 1;
    std::int64_t frameCount_ = 0;
    std::int64_t fixedStepCount_ = 0;
    bool inFixedStep_ = false;
};

}  // namespace engine
