/*
 * Steps a Runtime at a fixed 60 frames a second and checks, frame by frame, how SceneLoader covers
 * a change of scene with a loading screen. A load runs through a fade in, a delay, the swap of
 * scenes, a progress bar, another delay and a fade out, after which the screen unloads itself. The
 * fixture registers three small scenes and starts in "Menu"; Run records a snapshot after each
 * frame, and the tests compare those timelines with frame numbers worked out from the settings.
 * Parameterized tests repeat this for time scales, bar speeds and fade modes, and the rest cover
 * refused, failed and repeated requests.
 */
#include "engine/scenes/SceneLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/scenes/SceneManager.h"
#include "engine/widgets/Bar.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/Image.h"

namespace engine {
namespace {

// One sixtieth of a second turns the loader's times into whole frames: 0.25 s is 15 frames, 0.1 s
// is 6 and 0.2 s is 12.
constexpr double kFrame = 1.0 / 60.0;

// What one frame left behind.
struct Snapshot {
    std::string phase;  // "gone" once the loading screen is unloaded
    float alpha = 0.0f;
    float bar = 0.0f;
    bool menu = false;
    bool target = false;
};

class SceneLoaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Some tests provoke errors on purpose; without this they would clutter the test output.
        runtime.log().SetEchoToStderr(false);
        for (const char* name : {"Menu", "Target", "Other"}) {
            // The builder runs later, when its scene is loaded, so it captures name by value: the
            // loop variable is gone by then.
            runtime.Get<engine::SceneManager>().Register(
                name, [name](Scene& scene) { scene.CreateObject(std::string(name) + "Root"); });
        }
        // Loads at once, without a loading screen, so that a test starts with "Menu" as the scene
        // to be replaced.
        runtime.Get<engine::SceneManager>().LoadSceneNow("Menu");
    }

    bool Has(const std::string& name) const {
        for (const Scene* scene : runtime.scenes()) {
            if (scene->name() == name) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> SceneNames() const {
        std::vector<std::string> names;
        for (const Scene* scene : runtime.scenes()) {
            names.push_back(scene->name());
        }
        return names;
    }

    // Without a loader the alpha and the bar read 0, the same as at the start of a load, so tests
    // tell the two apart by the phase.
    Snapshot Now() {
        Snapshot now;
        const SceneLoader* loader = SceneLoader::Current(runtime);
        now.phase = loader != nullptr ? ToString(loader->phase()) : "gone";
        now.alpha = loader != nullptr ? loader->fadeAlpha() : 0.0f;
        now.bar = loader != nullptr ? loader->displayedProgress() : 0.0f;
        now.menu = Has("Menu");
        now.target = Has("Target");
        return now;
    }

    // Index 0 is the state right after the request, index k the state after frame k.
    std::vector<Snapshot> Run(int frames) {
        // Starts with the state before any frame, so Run(70) returns 71 snapshots and an index
        // equals a frame number.
        std::vector<Snapshot> timeline{Now()};
        for (int i = 0; i < frames; ++i) {
            runtime.Frame(kFrame);
            timeline.push_back(Now());
        }
        return timeline;
    }

    // The first frame whose snapshot has the phase.
    static int FirstFrameIn(const std::vector<Snapshot>& timeline, const std::string& phase) {
        for (std::size_t i = 0; i < timeline.size(); ++i) {
            if (timeline[i].phase == phase) {
                return static_cast<int>(i);
            }
        }
        // No frame had the phase. Tests also expect this value on purpose, to show that a phase
        // was skipped.
        return -1;
    }

    Runtime runtime;
};

// The default settings, run at both time scales: a game over leaves the game stopped.
class SceneLoaderTimetableTest : public SceneLoaderTest,
                                 public ::testing::WithParamInterface<float> {};

TEST_P(SceneLoaderTimetableTest, DefaultLoadFollowsItsTimetableInRealTime) {
    // At a scale of 0 scaled time stands still, so the load can finish just by counting real time.
    runtime.time().SetTimeScale(GetParam());
    ASSERT_TRUE(SceneLoader::Load(runtime, "Target"));
    const std::vector<Snapshot> t = Run(70);

    // Fade in over 15 frames (0.25 s), along the smoothstep.
    EXPECT_EQ(t[0].alpha, 0.0f);
    for (int k = 1; k < 15; ++k) {
        EXPECT_EQ(t[k].phase, "EntryFade") << k;
        EXPECT_NEAR(t[k].alpha, SmoothStepCurve(static_cast<float>(k) / 15.0f), 1e-5f) << k;
        // Frame 5, for example, reads the curve at 5 / 15, a third of the way. The strict rise
        // also catches a frame in which the fade stands still.
        EXPECT_GT(t[k].alpha, t[k - 1].alpha) << k;
    }
    EXPECT_EQ(t[15].alpha, 1.0f);
    EXPECT_EQ(t[15].phase, "DelayAfterEntryFade");

    // 6 frames (0.1 s) later the menu goes and the target comes, both at the end of frame 21.
    for (int k = 0; k <= 20; ++k) {
        // 15 frames of fade and 6 of delay make 21, so up to frame 20 the old scene is there
        // alone. The swap has to wait for full black, or the player would see it.
        EXPECT_TRUE(t[k].menu && !t[k].target) << k;
    }
    EXPECT_EQ(t[21].phase, "Loading");
    for (int k = 21; k <= 70; ++k) {
        EXPECT_TRUE(!t[k].menu && t[k].target) << k;
    }

    // The bar runs up at 5 per second: 12 frames.
    EXPECT_EQ(t[21].bar, 0.0f);
    for (int j = 1; j < 12; ++j) {
        // Six frames after the swap the bar stands at 6 * 5 / 60 = 0.5, and after twelve it is
        // full, at frame 33.
        EXPECT_NEAR(t[21 + j].bar, static_cast<float>(j) * 5.0f / 60.0f, 1e-5f) << j;
        EXPECT_EQ(t[21 + j].phase, "Loading") << j;
    }
    EXPECT_EQ(t[33].bar, 1.0f);
    EXPECT_EQ(t[33].phase, "DelayBeforeExitFade");

    // Black for 15 frames (0.25 s) more, then the fade out over 12 frames (0.2 s).
    for (int k = 15; k <= 48; ++k) {
        EXPECT_EQ(t[k].alpha, 1.0f) << k;
    }
    // The bar is full at frame 33, and 15 frames of delay lead to 48. That frame still shows full
    // black; the alpha first drops in frame 49.
    EXPECT_EQ(FirstFrameIn(t, "ExitFade"), 48);
    for (int j = 1; j < 12; ++j) {
        EXPECT_NEAR(t[48 + j].alpha, 1.0f - SmoothStepCurve(static_cast<float>(j) / 12.0f), 1e-5f)
            << j;
        EXPECT_LT(t[48 + j].alpha, t[47 + j].alpha) << j;
    }
    EXPECT_EQ(t[59].phase, "ExitFade");

    // The loading screen is unloaded at the end of frame 60: one second in all.
    EXPECT_EQ(FirstFrameIn(t, "gone"), 60);
    EXPECT_FALSE(SceneLoader::IsLoading(runtime));
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Target"});
    ASSERT_NE(runtime.activeScene(), nullptr);
    EXPECT_EQ(runtime.activeScene()->name(), "Target");
    // The loader must not get past a stopped game by changing its time scale.
    EXPECT_EQ(runtime.time().timeScale(), GetParam());
}

INSTANTIATE_TEST_SUITE_P(TimeScales, SceneLoaderTimetableTest, ::testing::Values(1.0f, 0.0f));

TEST_F(SceneLoaderTest, LoadingScreenCoversEverythingWithTheFadeBarAndText) {
    ASSERT_TRUE(SceneLoader::Load(runtime, "Target"));
    // Current may return null, so it is checked before its object is followed to the scene that
    // holds the loading screen.
    Scene* screen = SceneLoader::Current(runtime) != nullptr
                        ? &SceneLoader::Current(runtime)->gameObject().scene()
                        : nullptr;
    ASSERT_NE(screen, nullptr);
    GameObject* canvas = screen->Find("Canvas_Loading");
    ASSERT_NE(canvas, nullptr);
    ASSERT_NE(canvas->GetComponent<Canvas>(), nullptr);
    EXPECT_GE(canvas->GetComponent<Canvas>()->sortingOrder, 10000);
    GameObject* fade = screen->Find("Canvas_Loading/Fade");
    ASSERT_NE(fade, nullptr);
    // Just after the request the fade is fully transparent, yet it must already be a raycast
    // target so that it covers the scenes below from the start.
    EXPECT_EQ(fade->GetComponent<Image>()->color, glm::vec4(0.0f, 0.0f, 0.0f, 0.0f));
    EXPECT_TRUE(fade->GetComponent<Image>()->raycastTarget);
    EXPECT_NE(screen->Find("Canvas_Loading/Loading"), nullptr);
    ASSERT_NE(screen->Find("Canvas_Loading/ProgressBar"), nullptr);
    Bar* bar = screen->Find("Canvas_Loading/ProgressBar")->GetComponent<Bar>();
    ASSERT_NE(bar, nullptr);

    // Frame 40 lies between the full bar at 33 and the exit fade at 48, so both values should be
    // exactly 1. The screen lasts until frame 60, so the pointers found above still hold.
    Run(40);
    EXPECT_EQ(fade->GetComponent<Image>()->color.a, 1.0f);
    EXPECT_EQ(bar->value(), 1.0f);
    EXPECT_FALSE(Has("Menu"));
}

// One setting of the bar with the frames it should lead to. The frame numbers count from the
// request, like the indices of Run.
struct BarCase {
    const char* name;
    bool interpolated;
    float speed;
    int barFull;     // the frame after which the bar shows 1
    int exitFade;    // the frame the exit fade starts in
    int screenGone;  // the frame at whose end the loading screen is unloaded
};

class SceneLoaderBarTest : public SceneLoaderTest, public ::testing::WithParamInterface<BarCase> {};

// The target is built at the end of frame 21; the bar follows from frame 22.
TEST_P(SceneLoaderBarTest, ExitWaitsForTheBar) {
    const BarCase& c = GetParam();
    LoaderSettings settings;
    settings.interpolatedProgress = c.interpolated;
    settings.progressBarSpeed = c.speed;
    ASSERT_TRUE(SceneLoader::Load(runtime, "Target", settings));
    // Runs five frames past the expected end, so a load that finishes late fails on a frame number
    // instead of an index outside the timeline.
    const std::vector<Snapshot> t = Run(c.screenGone + 5);
    EXPECT_LT(t[c.barFull - 1].bar, 1.0f);
    EXPECT_EQ(t[c.barFull].bar, 1.0f);
    EXPECT_EQ(FirstFrameIn(t, "DelayBeforeExitFade"), c.barFull);
    EXPECT_EQ(FirstFrameIn(t, "ExitFade"), c.exitFade);
    EXPECT_EQ(FirstFrameIn(t, "gone"), c.screenGone);
}

// At speed 2.5 the bar needs 1 / 2.5 = 0.4 s, or 24 frames: full at 21 + 24 = 45, exit fade at 60,
// gone at 72. Without interpolation, or with a speed of 0, it is full in the first frame after the
// swap, 22.
INSTANTIATE_TEST_SUITE_P(Progress, SceneLoaderBarTest,
                         ::testing::Values(BarCase{"Speed5", true, 5.0f, 33, 48, 60},
                                           BarCase{"Speed2_5", true, 2.5f, 45, 60, 72},
                                           BarCase{"NotInterpolated", false, 5.0f, 22, 36, 48},
                                           BarCase{"NoSpeedIsAJump", true, 0.0f, 22, 36, 48}),
                         [](const auto& info) { return std::string(info.param.name); });

// One fade mode with its expected frames. alphaBeforeAnyFrame tells whether the screen is black as
// soon as the request returns.
struct ModeCase {
    const char* name;
    FadeMode mode;
    float alphaBeforeAnyFrame;
    int targetBuilt;  // the frame at whose end the target is built
    int screenGone;
};

class SceneLoaderModeTest : public SceneLoaderTest,
                            public ::testing::WithParamInterface<ModeCase> {};

// Leaving out a fade also leaves out the delay beside it. With None the swap comes at the end of
// frame 1, not after the 6 frames of the entry delay.
TEST_P(SceneLoaderModeTest, DelaysGoWithTheirFades) {
    const ModeCase& c = GetParam();
    LoaderSettings settings;
    settings.fadeMode = c.mode;
    ASSERT_TRUE(SceneLoader::Load(runtime, "Target", settings));
    const std::vector<Snapshot> t = Run(c.screenGone + 5);
    EXPECT_EQ(t[0].alpha, c.alphaBeforeAnyFrame);
    EXPECT_FALSE(t[c.targetBuilt - 1].target);
    EXPECT_TRUE(t[c.targetBuilt].target && !t[c.targetBuilt].menu);
    EXPECT_EQ(t[c.screenGone - 1].alpha, 1.0f);  // no fade out: black to the last frame
    EXPECT_EQ(FirstFrameIn(t, "ExitFade"), -1);
    EXPECT_EQ(FirstFrameIn(t, "gone"), c.screenGone);
}

// Neither mode fades out, so the screen goes once the bar has run its 12 frames: 21 + 12 = 33 and
// 1 + 12 = 13.
INSTANTIATE_TEST_SUITE_P(Modes, SceneLoaderModeTest,
                         ::testing::Values(ModeCase{"FadeInOnly", FadeMode::FadeInOnly, 0.0f, 21,
                                                    33},
                                           ModeCase{"None", FadeMode::None, 1.0f, 1, 13}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(SceneLoaderTest, SecureLoadRefusesAnUnknownTarget) {
    LogCapture log(runtime.log());
    EXPECT_FALSE(SceneLoader::Load(runtime, "Nowhere"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find("\"Nowhere\""), std::string::npos);
    EXPECT_FALSE(SceneLoader::IsLoading(runtime));

    // Longer than a whole default load, to show that the refused request left nothing waiting to
    // run.
    Run(70);
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Menu"});
}

TEST_F(SceneLoaderTest, WithoutSecureLoadAnUnknownTargetFailsAfterTheUnload) {
    LoaderSettings settings;
    // The name is not checked in advance, so Load returns true and the mistake comes out after
    // "Menu" has been unloaded.
    settings.secureLoad = false;
    LogCapture log(runtime.log());
    ASSERT_TRUE(SceneLoader::Load(runtime, "Nowhere", settings));
    Run(70);
    EXPECT_TRUE(log.Contains("Scenes: no scene named \"Nowhere\"", LogLevel::Error));
    // Nothing is put back after the failure: the old scene is gone, no target was built, and the
    // loading screen has unloaded as well.
    EXPECT_TRUE(runtime.scenes().empty());
}

TEST_F(SceneLoaderTest, SecondRequestWhileLoadingIsIgnored) {
    ASSERT_TRUE(SceneLoader::Load(runtime, "Target"));
    // Frame 10 is in the middle of the entry fade, well before the first load is done.
    Run(10);
    // Created after the first request so that the single line it expects can come just from the
    // second one.
    LogCapture log(runtime.log());
    EXPECT_FALSE(SceneLoader::Load(runtime, "Other"));
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Info);

    // Reaches frame 70 of the first load, past its end at 60. The result must be "Target" alone:
    // the ignored request was not queued for later.
    Run(60);
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Target"});
    EXPECT_TRUE(SceneLoader::Load(runtime, "Other"));  // once done, loads run again
}

// The target joins the old scene instead of replacing it, but it still becomes the active one.
TEST_F(SceneLoaderTest, KeepingThePreviousScenesBuildsTheTargetBesideThem) {
    LoaderSettings settings;
    settings.unloadPreviousScenes = false;
    ASSERT_TRUE(SceneLoader::Load(runtime, "Target", settings));
    Run(70);
    EXPECT_EQ(SceneNames(), (std::vector<std::string>{"Menu", "Target"}));
    EXPECT_EQ(runtime.activeScene()->name(), "Target");
}

TEST_F(SceneLoaderTest, RegisteredLoadingScreenHasItsFadeRun) {
    // A loading screen made by the game, with a "Fade" image under its canvas and no progress bar.
    // The loader has to find the image and drive it without having built it.
    runtime.Get<engine::SceneManager>().Register("Curtain", [](Scene& scene) {
        GameObject& canvas = scene.CreateObject("Canvas");
        canvas.CreateChild("Fade").AddComponent<Image>();
    });
    LoaderSettings settings;
    settings.loadingScreenScene = "Curtain";
    ASSERT_TRUE(SceneLoader::Load(runtime, "Target", settings));
    // The loading screen is open beside "Menu" but must not become the active scene.
    EXPECT_EQ(runtime.activeScene()->name(), "Menu");
    // The loading screen was added last, so it is at the back of the list. A Ref is used because
    // it turns false when its image is destroyed, where a raw pointer would dangle.
    const Ref<Image> fade = runtime.scenes().back()->Find("Canvas/Fade")->GetComponent<Image>();
    ASSERT_TRUE(fade);

    const std::vector<Snapshot> t = Run(30);
    EXPECT_EQ(fade->color.a, 1.0f);
    EXPECT_TRUE(t[30].target);
    // Goes on from frame 30 to frame 59, the last one in which the loader still exists, so Current
    // can be followed below. The fade out is then partly done, which is why the alpha lies
    // strictly between 0 and 1.
    for (int k = 31; k <= 59; ++k) {
        runtime.Frame(kFrame);
    }
    EXPECT_EQ(fade->color.a, SceneLoader::Current(runtime)->fadeAlpha());
    EXPECT_GT(fade->color.a, 0.0f);
    EXPECT_LT(fade->color.a, 1.0f);
    runtime.Frame(kFrame);
    EXPECT_FALSE(fade);  // unloaded with its scene after frame 60
    EXPECT_EQ(SceneNames(), std::vector<std::string>{"Target"});
}

}  // namespace
}  // namespace engine
