#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {

class Bar;
class Graphic;
class Image;
class Runtime;
class Scene;

// Maps the time through a fade, 0 to 1, onto how far the fade has gone, 0 to 1.
using FadeCurve = std::function<float(float)>;
float LinearCurve(float t);
float SmoothStepCurve(float t);

enum class FadeMode {
    FadeInThenOut,  // the screen goes black, loads, and clears again
    FadeInOnly,     // the screen goes black, loads, and the new scene appears at once
    None,           // the loading screen appears and disappears at once
};

// How a load with a loading screen runs. Every time is in real (unscaled) seconds.
//
// Every scene is built on the main thread, in one go, at the end of a frame; there is no
// background thread. So `backgroundPriorityHigh` has nothing to act on: the build never waits
// behind anything, which is what a high priority asks for; the field is kept so callers can say
// what they want. `secureLoad` checks the target against the scene registry before anything
// happens and refuses an unknown one; without it an unknown target is only found out when it
// is built, after the previous scenes are gone, and the loader clears the screen over nothing.
struct LoaderSettings {
    // A registered scene to show while loading; empty: the loader's own, built in code (a black
    // fade over everything, a "Loading" text and a progress bar). A scene of one's own is
    // looked into for an Image named "Fade" (its alpha runs the fades) and a Bar (the progress).
    std::string loadingScreenScene;
    // The words of the loader's own loading screen.
    std::string loadingText = "Loading...";
    bool backgroundPriorityHigh = false;
    bool secureLoad = true;
    // On: the bar moves toward the real progress at `progressBarSpeed` per second (and at once
    // when the speed is not positive). Off: the bar shows the real progress.
    bool interpolatedProgress = true;
    float delayBeforeEntryFade = 0.0f;
    float entryFadeDuration = 0.25f;
    float delayAfterEntryFade = 0.1f;
    float delayBeforeExitFade = 0.25f;
    float exitFadeDuration = 0.2f;
    FadeCurve entryCurve = SmoothStepCurve;  // none: linear
    FadeCurve exitCurve = SmoothStepCurve;
    float progressBarSpeed = 5.0f;
    // A delay belongs to its fade: FadeInOnly skips the exit delay and fade, None all four.
    FadeMode fadeMode = FadeMode::FadeInThenOut;
    // Every scene loaded before, except the loading screen, is unloaded before the target is
    // built; off: the target is built beside them.
    bool unloadPreviousScenes = true;
};

enum class LoadPhase {
    DelayBeforeEntryFade,
    EntryFade,
    DelayAfterEntryFade,
    Loading,  // until the target is built and the bar shows it
    DelayBeforeExitFade,
    ExitFade,
    Finished,  // the loading screen is unloaded at the end of this frame
};

const char* ToString(LoadPhase phase);

// Loads a scene behind a loading screen with fades and a progress bar. The loader lives on an
// object of the loading-screen scene and runs in its Update in unscaled time, so it works with
// the game stopped (time scale 0 after a game over). It takes one frame of time after the
// request before its clock starts, so a request from a click and one from a script time alike.
//
// The phases: wait delayBeforeEntryFade; fade in over entryFadeDuration; wait
// delayAfterEntryFade; unload the previous scenes and build the target at the end of that frame
// (the build is whole at once, so the real progress jumps from 0 to 1 and the bar follows); once
// the bar shows 1, wait delayBeforeExitFade; fade out over exitFadeDuration; unload the loading
// screen.
class SceneLoader : public Component {
public:
    // Starts loading `target`. Refused (false) while another load runs (an information line)
    // and, with secureLoad, for a target that is not registered (an error line; nothing is
    // unloaded and no fade starts).
    static bool Load(Runtime& runtime, std::string target, LoaderSettings settings = {});
    // The load under way, or nullptr.
    static SceneLoader* Current(Runtime& runtime);
    static bool IsLoading(Runtime& runtime);

    const std::string& target() const { return target_; }
    const LoaderSettings& settings() const { return settings_; }
    LoadPhase phase() const { return phase_; }
    // The fade's opacity: 0 clear, 1 black.
    float fadeAlpha() const { return alpha_; }
    // 0 until the target is built, then 1.
    float progress() const { return progress_; }
    // What the bar shows.
    float displayedProgress() const { return displayed_; }
    // Whether the target has been built (a failed build of an unknown target counts as not).
    bool targetBuilt() const { return targetBuilt_; }

protected:
    void Update() override;

private:
    void Attach(Image* fade, Bar* bar, std::vector<Ref<Graphic>> followers);
    void Advance(double seconds);
    bool Wait(double& seconds, float duration);
    void Enter(LoadPhase phase);
    void BeginBuild();
    void Show();

    std::string target_;
    LoaderSettings settings_;
    LoadPhase phase_ = LoadPhase::DelayBeforeEntryFade;
    double elapsed_ = 0.0;  // in the current phase
    float alpha_ = 0.0f;
    float progress_ = 0.0f;
    float displayed_ = 0.0f;
    bool buildDone_ = false;
    bool targetBuilt_ = false;
    std::int64_t requestFrame_ = 0;

    Ref<Image> fade_;
    Ref<Bar> bar_;
    // Graphics drawn over the fade that appear and disappear with it, with their own colours.
    std::vector<std::pair<Ref<Graphic>, glm::vec4>> followers_;
};

}  // namespace engine
