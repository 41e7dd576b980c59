/*
 * Runs a scene change behind a loading screen as a state machine driven by frame time. Load builds
 * or fetches the screen, puts a loader component in that screen's scene and returns; the loader's
 * Update then spends each frame's time on the phases and writes the resulting opacity and progress
 * to the graphics. The target is built in an end-of-frame callback, which reports back through
 * flags that the Loading phase polls. Finishing unloads the screen's scene and the loader with it,
 * so the loader must never sit in a scene that the load itself removes.
 */
#include "engine/scenes/SceneLoader.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/scenes/SceneManager.h"
#include "engine/widgets/Bar.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/TextLabel.h"

namespace engine {

namespace {

constexpr const char* kOwnLoadingScreenName = "LoadingScreen";
// Above every canvas of the game, so the fade covers the whole interface too.
constexpr int kLoadingScreenSortingOrder = 30000;
// Phases end on the frame their time is used up, even when a sum of float frame times falls a
// hair short.
constexpr double kTimeTolerance = 1e-6;

// What a screen builder hands to Load. A named screen may leave the fade or the bar null and has
// no followers; the loader then runs the same phases and skips the absent parts.
struct ScreenParts {
    Image* fade = nullptr;
    Bar* bar = nullptr;
    std::vector<Ref<Graphic>> followers;
};

RectTransform& AddRect(GameObject& parent, std::string name) {
    auto& rect = parent.CreateChild(std::move(name)).AddComponent<RectTransform>();
    rect.Stretch();
    return rect;
}

Image& AddPlainImage(GameObject& parent, std::string name, glm::vec4 color, float radius) {
    auto& image = AddRect(parent, std::move(name)).gameObject().AddComponent<Image>();
    image.color = color;
    image.cornerRadius = radius;
    // Plain images let the pointer through unless the caller turns this back on, as the fade does.
    image.raycastTarget = false;
    return image;
}

// Black over everything, with "Loading..." and a bar in the middle.
Scene& BuildOwnLoadingScreen(Runtime& runtime, ScreenParts& parts, const std::string& text) {
    Scene& scene = runtime.CreateScene(kOwnLoadingScreenName);
    GameObject& canvasObject = scene.CreateObject("Canvas_Loading");
    canvasObject.AddComponent<RectTransform>().Stretch();
    canvasObject.AddComponent<Canvas>().sortingOrder = kLoadingScreenSortingOrder;

    // The fade takes the pointer from its first frame, so nothing behind it can be pressed
    // again while the load runs.
    parts.fade = &AddPlainImage(canvasObject, "Fade", glm::vec4(0.0f, 0.0f, 0.0f, 0.0f), 0.0f);
    parts.fade->raycastTarget = true;

    RectTransform& labelRect = AddRect(canvasObject, "Loading");
    labelRect.Place({0.5f, 0.5f}, {800.0f, 80.0f}, {0.0f, -36.0f});
    auto& label = labelRect.gameObject().AddComponent<TextLabel>();
    label.SetText(text);
    label.fontSize = 48.0f;
    label.color = glm::vec4(0.95f, 0.95f, 0.92f, 1.0f);
    label.raycastTarget = false;

    Image& back =
        AddPlainImage(canvasObject, "ProgressBar", glm::vec4(0.22f, 0.23f, 0.26f, 1.0f), 12.0f);
    back.rectTransform()->Place({0.5f, 0.5f}, {720.0f, 24.0f}, {0.0f, 40.0f});
    parts.bar = &back.gameObject().AddComponent<Bar>();
    Image& fill =
        AddPlainImage(back.gameObject(), "Fill", glm::vec4(0.95f, 0.95f, 0.9f, 1.0f), 12.0f);
    // The fill is a child of the bar's background, and the bar drives it through this reference.
    parts.bar->fillRect = fill.rectTransform();
    parts.bar->SetValue(0.0f);

    // Attach records these colours as the fully shown state, so they have to be final by now.
    parts.followers = {Ref<Graphic>(label), Ref<Graphic>(back), Ref<Graphic>(fill)};
    return scene;
}

// A registered scene of the caller's own: its "Fade" image and its first bar, where it has them.
Scene* BuildNamedLoadingScreen(Runtime& runtime, const std::string& name, ScreenParts& parts) {
    // Null means the scene could not be added; `parts` is still untouched then, and Load can fall
    // back to the built-in screen.
    Scene* scene = runtime.Get<SceneManager>().AddSceneNow(name, false);
    if (scene == nullptr) {
        return nullptr;
    }
    for (GameObject* root : scene->rootObjects()) {
        for (Image* image : root->GetComponentsInChildren<Image>(true)) {
            // The first match in root order wins, and later images of the same name are left
            // alone. The bar below is chosen the same way.
            if (parts.fade == nullptr && image->gameObject().name() == "Fade") {
                parts.fade = image;
            }
        }
        if (parts.bar == nullptr) {
            parts.bar = root->GetComponentInChildren<Bar>(true);
        }
    }
    return scene;
}

// An empty curve means linear. Input and result are both clamped, so a curve that overshoots to
// 1.1 still gives an opacity of 1.
float Apply(const FadeCurve& curve, float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    return curve ? std::clamp(curve(t), 0.0f, 1.0f) : t;
}

}  // namespace

float LinearCurve(float t) {
    return std::clamp(t, 0.0f, 1.0f);
}

float SmoothStepCurve(float t) {
    t = std::clamp(t, 0.0f, 1.0f);
    // Starts and ends with zero slope: 0.25 maps to 0.0625 * 2.5 = 0.15625, 0.5 to 0.5, and 1 to
    // 1.
    return t * t * (3.0f - 2.0f * t);
}

const char* ToString(LoadPhase phase) {
    switch (phase) {
        case LoadPhase::DelayBeforeEntryFade:
            return "DelayBeforeEntryFade";
        case LoadPhase::EntryFade:
            return "EntryFade";
        case LoadPhase::DelayAfterEntryFade:
            return "DelayAfterEntryFade";
        case LoadPhase::Loading:
            return "Loading";
        case LoadPhase::DelayBeforeExitFade:
            return "DelayBeforeExitFade";
        case LoadPhase::ExitFade:
            return "ExitFade";
        case LoadPhase::Finished:
            return "Finished";
    }
    return "?";
}

// Both refusals come before anything is created, so a false return leaves the running scenes as
// they were. True means that the load has started, not that the target exists or will build.
bool SceneLoader::Load(Runtime& runtime, std::string target, LoaderSettings settings) {
    // Current may also return a loader that has finished and awaits unloading. IsLoading rules
    // that one out, so it does not block a new request.
    if (SceneLoader* current = Current(runtime); current != nullptr && IsLoading(runtime)) {
        runtime.log().Info("SceneLoader: still loading \"" + current->target() +
                           "\"; the request to load \"" + target + "\" is ignored");
        return false;
    }
    if (settings.secureLoad && !runtime.Get<SceneManager>().Has(target)) {
        runtime.log().Error("SceneLoader: there is no scene named \"" + target +
                            "\"; the load is refused");
        return false;
    }

    Runtime::ConstructionScope scope(runtime);
    ScreenParts parts;
    Scene* screen = nullptr;
    if (!settings.loadingScreenScene.empty()) {
        screen = BuildNamedLoadingScreen(runtime, settings.loadingScreenScene, parts);
        if (screen == nullptr) {
            runtime.log().Error("SceneLoader: the loading screen \"" + settings.loadingScreenScene +
                                "\" is missing; the loader's own "
                                "is shown instead");
        }
    }
    if (screen == nullptr) {
        screen = &BuildOwnLoadingScreen(runtime, parts, settings.loadingText);
    }

    // The loader goes on an object of its own at the root of the screen's scene, because Current
    // searches root objects and not their children.
    auto& loader = screen->CreateObject("SceneLoader").AddComponent<SceneLoader>();
    loader.target_ = std::move(target);
    loader.settings_ = std::move(settings);
    loader.requestFrame_ = runtime.time().frameCount();
    // Without fades the screen is fully shown from the start. Otherwise it starts clear, and the
    // entry fade raises it.
    loader.alpha_ = loader.settings_.fadeMode == FadeMode::None ? 1.0f : 0.0f;
    // Comes after alpha_ is set, since Attach ends by painting the screen with it.
    loader.Attach(parts.fade, parts.bar, std::move(parts.followers));
    return true;
}

// An unfinished loader is returned at once. A finished one is remembered and returned when no
// other turns up, so its final state can be read until its scene is gone.
SceneLoader* SceneLoader::Current(Runtime& runtime) {
    SceneLoader* finished = nullptr;
    for (Scene* scene : runtime.scenes()) {
        for (GameObject* root : scene->rootObjects()) {
            if (auto* loader = root->GetComponent<SceneLoader>()) {
                if (loader->phase_ != LoadPhase::Finished) {
                    return loader;
                }
                finished = loader;
            }
        }
    }
    return finished;
}

bool SceneLoader::IsLoading(Runtime& runtime) {
    const SceneLoader* loader = Current(runtime);
    return loader != nullptr && loader->phase_ != LoadPhase::Finished;
}

// Connects the loader to its graphics. The bar's range is set to 0..1 to match the progress
// values, whatever range a named screen gave it.
void SceneLoader::Attach(Image* fade, Bar* bar, std::vector<Ref<Graphic>> followers) {
    fade_ = fade;
    bar_ = bar;
    if (bar != nullptr) {
        bar->SetMinValue(0.0f);
        bar->SetMaxValue(1.0f);
    }
    for (const Ref<Graphic>& graphic : followers) {
        if (graphic) {
            // Keeps the original colour beside the reference. Show scales from this copy, so
            // repeated fading does not wear the alpha down.
            followers_.emplace_back(graphic, graphic->color);
        }
    }
    Show();
}

void SceneLoader::Update() {
    // The request's own frame ran (or was running) before the request: its time is not ours.
    if (runtime().time().frameCount() != requestFrame_) {
        // A long frame (the one that built the target, above all) must not swallow the fades.
        Advance(std::min(static_cast<double>(runtime().time().unscaledDeltaTime()),
                         static_cast<double>(Time::maximumDeltaTime)));
    }
    Show();
}

// Spends `seconds` on a phase of the given length. True means the phase is over and `seconds`
// holds what remains for the next one: with 0.2 of 0.25 elapsed and a frame of 0.1, 0.05 is used
// and 0.05 is left. False means the whole frame was used up. A zero duration passes at once and
// takes no time.
bool SceneLoader::Wait(double& seconds, float duration) {
    const double left = std::max(0.0, static_cast<double>(duration) - elapsed_);
    if (seconds + kTimeTolerance >= left) {
        seconds = std::max(0.0, seconds - left);
        return true;
    }
    elapsed_ += seconds;
    return false;
}

// Moves through as many phases as the time allows, so short or disabled phases do not cost a frame
// each. With the default settings and steps of 0.1 s, the third step ends the 0.25 s entry fade
// and puts its spare 0.05 s into the following 0.1 s delay; the fourth ends that delay and
// requests the build.
void SceneLoader::Advance(double seconds) {
    const bool fadeIn = settings_.fadeMode != FadeMode::None;
    const bool fadeOut = settings_.fadeMode == FadeMode::FadeInThenOut;
    while (true) {
        switch (phase_) {
            case LoadPhase::DelayBeforeEntryFade:
                if (!Wait(seconds, fadeIn ? settings_.delayBeforeEntryFade : 0.0f)) {
                    return;
                }
                Enter(LoadPhase::EntryFade);
                break;
            case LoadPhase::EntryFade: {
                const float duration = fadeIn ? settings_.entryFadeDuration : 0.0f;
                if (!Wait(seconds, duration)) {
                    // Wait returns false only for a positive duration, so this never divides by
                    // zero. At 0.1 of 0.25 s the smooth curve gets 0.4 and gives 0.352.
                    alpha_ = Apply(settings_.entryCurve, static_cast<float>(elapsed_ / duration));
                    return;
                }
                // Set outright, so the screen is fully covered before the build even if the
                // caller's curve ends below 1 or the fade was skipped.
                alpha_ = 1.0f;
                Enter(LoadPhase::DelayAfterEntryFade);
                break;
            }
            case LoadPhase::DelayAfterEntryFade:
                if (!Wait(seconds, fadeIn ? settings_.delayAfterEntryFade : 0.0f)) {
                    return;
                }
                Enter(LoadPhase::Loading);
                BeginBuild();
                return;  // the rest of this frame goes to the build, at its end
            case LoadPhase::Loading: {
                // The flag is raised at the end of a frame, so a later Update is the first to see
                // it. Time that passes until then is not counted toward any phase.
                if (!buildDone_) {
                    return;
                }
                const float speed = settings_.progressBarSpeed;
                if (settings_.interpolatedProgress && speed > 0.0f) {
                    // The time the bar still needs: from 0 to 1 at speed 5 that is 0.2 s. A frame
                    // of 0.05 s moves it by 0.25; a longer frame than needed passes its rest on to
                    // the exit delay.
                    const double needed = (progress_ - displayed_) / speed;
                    if (seconds + kTimeTolerance < needed) {
                        displayed_ += static_cast<float>(seconds) * speed;
                        return;
                    }
                    seconds = std::max(0.0, seconds - needed);
                }
                // Sets the exact value, which also covers the cases without interpolation or with
                // a speed that is not positive.
                displayed_ = progress_;
                Enter(LoadPhase::DelayBeforeExitFade);
                break;
            }
            case LoadPhase::DelayBeforeExitFade:
                if (!Wait(seconds, fadeOut ? settings_.delayBeforeExitFade : 0.0f)) {
                    return;
                }
                Enter(LoadPhase::ExitFade);
                break;
            case LoadPhase::ExitFade: {
                const float duration = fadeOut ? settings_.exitFadeDuration : 0.0f;
                if (!Wait(seconds, duration)) {
                    alpha_ =
                        1.0f - Apply(settings_.exitCurve, static_cast<float>(elapsed_ / duration));
                    return;
                }
                // Without an exit fade the opacity stays at 1, and the screen vanishes when its
                // scene is unloaded.
                if (fadeOut) {
                    alpha_ = 0.0f;
                }
                Enter(LoadPhase::Finished);
                break;
            }
            case LoadPhase::Finished:
                return;
        }
    }
}

// The sole place where the phase changes after construction. Resetting elapsed_ here is what lets
// Wait measure each phase from zero.
void SceneLoader::Enter(LoadPhase phase) {
    phase_ = phase;
    elapsed_ = 0.0;
    if (phase == LoadPhase::Finished) {
        // Unloading waits for the end of the frame, so the Show that follows in Update still finds
        // the loader and its graphics alive.
        runtime().UnloadScene(gameObject().scene());
    }
}

// Requests the unloading first and posts the build second, so the old scenes are gone before the
// target is created. The loader's own scene is spared because it has to carry on through the exit
// fade.
void SceneLoader::BeginBuild() {
    Runtime& runtime = this->runtime();
    Scene& own = gameObject().scene();
    if (settings_.unloadPreviousScenes) {
        for (Scene* scene : runtime.scenes()) {
            if (scene != &own) {
                runtime.UnloadScene(*scene);  // at the end of this frame, before the build
            }
        }
    }
    // The callback holds a Ref and not a bare `this`, since the loader may be destroyed before the
    // frame ends.
    runtime.PostEndOfFrame([&runtime, self = Ref<SceneLoader>(this)] {
        SceneLoader* loader = self.get();
        if (loader == nullptr) {
            return;  // the loading screen was unloaded by someone else meanwhile
        }
        // One go, on this thread: the progress is 0 before this line and 1 after it.
        loader->targetBuilt_ = runtime.Get<SceneManager>().AddSceneNow(loader->target_) != nullptr;
        // Set whether or not the target could be built. Waiting for success would leave the
        // loading screen up forever after a failure; targetBuilt_ tells the two outcomes apart.
        loader->buildDone_ = true;
        loader->progress_ = 1.0f;
    });
}

// Copies the loader's state to the graphics. Each reference is checked on each call, as a part may
// be missing from a named screen or destroyed while the load runs.
void SceneLoader::Show() {
    if (Image* fade = fade_.get()) {
        fade->color.a = alpha_;
    }
    for (auto& [graphic, color] : followers_) {
        if (Graphic* shown = graphic.get()) {
            // A follower's colour is overwritten as a whole, so changes made to it elsewhere
            // during the load are lost. The fade above has just its alpha written and keeps its
            // own tint.
            shown->color = glm::vec4(glm::vec3(color), color.a * alpha_);
        }
    }
    if (Bar* bar = bar_.get()) {
        bar->SetValue(displayed_);
    }
}

}  // namespace engine
