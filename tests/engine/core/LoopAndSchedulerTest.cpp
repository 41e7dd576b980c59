/*
 * Pins down what one call of Runtime::Frame does and when delayed calls run. Real time is cut into
 * logic frames of 1/60 s, fixed steps and scheduled calls follow from the count of logic frames,
 * and the per-drawn-frame hooks come after them. Because time is counted in whole frames, the
 * expected values are exact frame numbers and not tolerances. A second argument to Frame sets the
 * number of logic frames directly, which lets a test put several into one drawn frame. The traced
 * components write their hook calls to a shared trace, and its order is what the loop tests
 * compare.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "tests/engine/core/TraceComponent.h"

namespace engine {
namespace {

using enginetest::Count;
using enginetest::Hook;
using enginetest::Trace;
using enginetest::TraceComponent;

using LoopTest = enginetest::RuntimeTest;
using SchedulerTest = enginetest::RuntimeTest;

// Awake and OnEnable run inside AddComponent, while Start waits for the first logic frame and
// comes after that frame's listeners.
TEST_F(LoopTest, OneFrameRunsItsStepsInOrder) {
    runtime.SetInputStep([this] { trace.push_back("input"); });
    runtime.SetDrawStep([this] { trace.push_back("draw"); });
    // The returned id is the handle that removes the listener at the end of the test.
    const int listener = runtime.AddLogicFrameListener([this] { trace.push_back("commands"); });
    TraceComponent& a = Traced("A");
    TraceComponent& b = Traced("B");
    EXPECT_EQ(trace, (Trace{"A:Awake", "A:OnEnable", "B:Awake", "B:OnEnable"}));
    trace.clear();
    // Two logic frames reach 2/60 = 0.0333 s, so the call at 0.03 s is due and the one at 0.05 s
    // is not.
    a.Invoke("Due", 0.03f, [this] { trace.push_back("A:Due"); });
    a.Invoke("NotYet", 0.05f, [this] { trace.push_back("A:NotYet"); });
    // Destroying takes effect late: B's OnDisable and OnDestroy come after the LateUpdate pass and
    // before the draw step.
    b.On(Hook::LateUpdate, [this](TraceComponent& self) { runtime.Destroy(self.gameObject()); });

    runtime.Frame(1.0 / 30.0, 2);  // two logic frames; the second holds the first fixed step

    // The listeners, LogicUpdate and due calls belong to a logic frame and can repeat within one
    // drawn frame; input, Update, LateUpdate and draw come once. Fixed steps precede LogicUpdate
    // in their logic frame. After n logic frames there have been floor(5n / 6) steps: 0 after the
    // first, 1 after the second.
    EXPECT_EQ(trace, (Trace{"input", "commands", "A:Start", "B:Start", "A:LogicUpdate",
                            "B:LogicUpdate", "commands", "A:FixedUpdate", "B:FixedUpdate",
                            "A:LogicUpdate", "B:LogicUpdate", "A:Due", "A:Update", "B:Update",
                            "A:LateUpdate", "B:LateUpdate", "B:OnDisable", "B:OnDestroy", "draw"}));
    runtime.RemoveLogicFrameListener(listener);
}

TEST_F(LoopTest, ComponentCreatedInAFixedStepStartsBeforeTheNextStep) {
    TraceComponent& a = Traced("A");
    bool spawned = false;
    a.On(Hook::FixedUpdate, [&](TraceComponent&) {
        // A fixed step also runs in the third logic frame, and without the flag it would create a
        // second N.
        if (!spawned) {
            spawned = true;
            Traced("N");
        }
    });
    trace.clear();

    runtime.Frame(0.05, 3);  // fixed steps in the second and third logic frames

    // N is created during the first fixed step and gets no FixedUpdate from it. Its Start follows
    // directly, so it already takes part in the LogicUpdate of the same logic frame, and its first
    // FixedUpdate comes with the next step.
    EXPECT_EQ(trace, (Trace{"A:Start", "A:LogicUpdate", "A:FixedUpdate", "N:Awake", "N:OnEnable",
                            "N:Start", "A:LogicUpdate", "N:LogicUpdate", "A:FixedUpdate",
                            "N:FixedUpdate", "A:LogicUpdate", "N:LogicUpdate", "A:Update",
                            "N:Update", "A:LateUpdate", "N:LateUpdate"}));
}

TEST_F(LoopTest, PartsMadeOutsideALogicFrameStartInTheNextOneWhateverTheDrawnFrames) {
    // A part of the rules made between frames (by a command) starts at the game time of the
    // next logic frame, never in a drawn frame without one: its first delayed call is due at
    // the same logic frame whether the screen draws at 144 or at 20 frames a second.
    for (const double drawn : {1.0 / 144.0, 1.0 / 60.0, 1.0 / 20.0}) {
        SCOPED_TRACE(drawn);
        Trace local;
        // A separate runtime per drawing rate, so the frame counters start from zero in each
        // round.
        Runtime clocked;
        Scene& scene = clocked.CreateScene("Test");
        clocked.Frame(1.0 / 60.0, 3);
        TraceComponent& made =
            scene.CreateObject("Made").AddComponent<TraceComponent>(local, "Made");
        // Stays -1 if Start never runs, which the check below would show.
        std::int64_t startedAt = -1;
        made.On(Hook::Start, [&](TraceComponent&) { startedAt = clocked.time().gameFrameCount(); });
        // At 144 frames a second a drawn frame is shorter than a logic frame, so some hold none
        // and Start has to wait through them. At 20 a drawn frame holds three, and Start belongs
        // to the first of these.
        while (clocked.time().logicFrameCount() < 10) {
            clocked.Frame(drawn);
        }
        // Three logic frames had passed before the part was made. The counter moves on before
        // Start is called, so Start reads 4 and not 3.
        EXPECT_EQ(startedAt, 4);
    }
}

TEST(FixedStepTest, LogicFramesComeFromRealTimeAndFixedStepsFromLogicFrames) {
    // A number of equal drawn frames, and the totals of logic frames and fixed steps expected
    // after them.
    struct Case {
        const char* name;
        int frames;
        double frameSeconds;
        std::int64_t logicFrames;
        std::int64_t steps;
    };
    // The steps follow from the logic frames: 60 give 300 / 6 = 50, and 8 give 40 / 6 = 6 rounded
    // down. Frame times such as 1/144 s have no exact binary form, yet their sum must still yield
    // the sixtieth logic frame, while 0.016 s must yield none.
    const Case cases[] = {
        {"sixty frames of 1/60 s", 60, 1.0 / 60.0, 60, 50},
        {"ten seconds of 1/60 s frames", 600, 1.0 / 60.0, 600, 500},
        {"a 144 Hz screen", 144, 1.0 / 144.0, 60, 50},
        {"a 50 Hz screen", 50, 0.02, 60, 50},
        {"a 20 Hz screen", 20, 0.05, 60, 50},
        {"just under one logic frame", 1, 0.016, 0, 0},
        {"one logic frame runs no fixed step yet", 1, 1.0 / 60.0, 1, 0},
        {"a long frame runs at most 8 logic frames: the game slows down", 1, 10.0, 8, 6},
        {"three long frames", 3, 10.0, 24, 20},
        {"a negative frame time counts as none", 1, -1.0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Declared before the runtime, so it is destroyed after it: components may still write to
        // the trace while the runtime goes down.
        Trace trace;
        Runtime runtime;
        TraceComponent& counter =
            runtime.CreateScene("Test").CreateObject("Counter").AddComponent<TraceComponent>(
                trace, "Counter");
        for (int i = 0; i < c.frames; ++i) {
            runtime.Frame(c.frameSeconds);
        }
        EXPECT_EQ(runtime.time().logicFrameCount(), c.logicFrames);
        EXPECT_EQ(counter.count(Hook::LogicUpdate), c.logicFrames);
        EXPECT_EQ(counter.count(Hook::FixedUpdate), c.steps);
        EXPECT_EQ(runtime.time().fixedStepCount(), c.steps);
        // Game time follows the count of logic frames and not the real time passed in: the single
        // 10 s frame moves it on by only 8/60 s.
        EXPECT_DOUBLE_EQ(runtime.time().time(), static_cast<double>(c.logicFrames) / 60.0);
    }
}

TEST(FixedStepTest, FiveFixedStepsInEverySixLogicFramesCountedInWholeNumbers) {
    // Steps after n game frames: floor(5n / 6), exactly, however long the match.
    for (const std::int64_t frames : {1, 5, 6, 7, 11, 12, 3599, 3600, 216001, 5184000}) {
        // Whole-number division, for example 7 * 5 / 6 = 35 / 6 = 5. The largest value is 24 hours
        // of logic frames, where a sum of fractions would have had time to drift.
        EXPECT_EQ(Time::FixedStepsAfter(frames), frames * 5 / 6) << frames;
    }
    Runtime runtime;
    for (int n = 1; n <= 600; ++n) {
        runtime.Frame(1.0 / 60.0, 1);
        // The running loop is held to the same formula after each frame, so a step that comes one
        // frame early or late is caught even if the final total is right.
        ASSERT_EQ(runtime.time().fixedStepCount(), n * 5 / 6) << "after logic frame " << n;
    }
}

TEST_F(LoopTest, TimeScaleZeroStopsFixedStepsAndDelayedCallsButNotUpdate) {
    TraceComponent& part = Traced("Part");
    std::vector<float> updateDeltas;
    std::vector<float> fixedDeltas;
    // Both hooks read the same deltaTime(); the runtime switches its value to the fixed step
    // length while FixedUpdate runs.
    part.On(Hook::Update,
            [&](TraceComponent&) { updateDeltas.push_back(runtime.time().deltaTime()); });
    part.On(Hook::FixedUpdate,
            [&](TraceComponent&) { fixedDeltas.push_back(runtime.time().deltaTime()); });
    int calls = 0;
    part.Invoke("Later", 0.5f, [&] { ++calls; });
    Frames(12);  // 0.2 s
    // 12 * 5 / 6 = 10 steps.
    ASSERT_EQ(part.count(Hook::FixedUpdate), 10);
    EXPECT_FLOAT_EQ(updateDeltas.back(), 1.0f / 60.0f);
    EXPECT_FLOAT_EQ(fixedDeltas.back(), Time::fixedDeltaTime);

    runtime.time().SetTimeScale(0);
    // Update goes on, so its count becomes 12 + 120 = 132, but with a delta of 0. Unscaled time
    // keeps its normal delta, and game time stays at 12/60 = 0.2 s.
    Frames(120);
    EXPECT_EQ(part.count(Hook::FixedUpdate), 10);
    EXPECT_EQ(part.count(Hook::Update), 132);
    EXPECT_EQ(updateDeltas.back(), 0.0f);
    EXPECT_FLOAT_EQ(runtime.time().unscaledDeltaTime(), 1.0f / 60.0f);
    EXPECT_NEAR(runtime.time().time(), 0.2, 1e-9);
    EXPECT_EQ(calls, 0);

    // Game time did not advance meanwhile, so nothing is caught up.
    runtime.time().SetTimeScale(1);
    // This is game frame 13, and 65 / 6 still gives 10 steps. The next is 14, and 70 / 6 gives 11.
    // Had the pause been caught up, the count would jump here.
    Frames(1);
    EXPECT_EQ(part.count(Hook::FixedUpdate), 10);
    Frames(1);
    EXPECT_EQ(part.count(Hook::FixedUpdate), 11);
    // 14 + 15 = 29 game frames, one short of the 30 that make up 0.5 s. The paused frames do not
    // count towards the delay.
    Frames(15);  // 0.4833 s of game time
    EXPECT_EQ(calls, 0);
    Frames(1);  // 0.5 s
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(part.count(Hook::FixedUpdate), 25);
}

TEST_F(SchedulerTest, DelayedCallRunsOnceInTheFirstFrameAtOrAfterItsDueTime) {
    struct Case {
        float delay;
        int frame;  // of 1/60 s, counted from 1
    };
    // The frame is the delay times 60, rounded up, and at least 1: 0.051 * 60 = 3.06 gives frame
    // 4. A delay of 0 waits for the next frame and does not run inside Invoke. 0.1f is stored
    // slightly above 0.1 and must still land in frame 6, so the due time has to tolerate float
    // rounding.
    const Case cases[] = {{0.0f, 1},  {0.05f, 3}, {0.051f, 4}, {0.1f, 6},
                          {0.3f, 18}, {0.7f, 42}, {1.0f, 60}};
    TraceComponent& owner = Traced("Owner");
    // One list per call and not one number, so a call that ran twice would show up as two entries.
    std::vector<std::vector<int>> runFrames(std::size(cases));
    int frame = 0;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        owner.Invoke("Call" + std::to_string(i), cases[i].delay,
                     [&runFrames, &frame, i] { runFrames[i].push_back(frame); });
    }
    // Uses the outer variable instead of declaring its own, because the callbacks read it by
    // reference to learn the current frame. Running to 120 goes well past the last due frame, 60,
    // so a repeated run would be noticed.
    for (frame = 1; frame <= 120; ++frame) {
        runtime.Frame(kFrame);
    }
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(runFrames[i], std::vector<int>{cases[i].frame}) << "delay " << cases[i].delay;
    }
}

// Ties are broken by scheduling order across components: b, a, b, and not grouped by owner.
TEST_F(SchedulerTest, DueCallsRunInDueOrderAndTiesInSchedulingOrder) {
    TraceComponent& a = Traced("A");
    TraceComponent& b = Traced("B");
    std::vector<std::string> order;
    b.Invoke("Tie1", 0.2f, [&] { order.push_back("b tie 1"); });
    a.Invoke("Tie2", 0.2f, [&] { order.push_back("a tie 2"); });
    a.Invoke("Late", 0.25f, [&] { order.push_back("a late"); });
    b.Invoke("Tie3", 0.2f, [&] { order.push_back("b tie 3"); });
    a.Invoke("Early", 0.1f, [&] { order.push_back("a early"); });

    // The count of 20 is given explicitly, since real time alone yields at most 8 logic frames per
    // drawn frame. 20/60 = 0.333 s covers the latest call at 0.25 s.
    runtime.Frame(1.0 / 3.0, 20);  // all due within one drawn frame

    EXPECT_EQ(order,
              (std::vector<std::string>{"a early", "b tie 1", "a tie 2", "b tie 3", "a late"}));
}

TEST_F(SchedulerTest, RepeatingCallKeepsItsPeriodWithoutDrift) {
    // Times in hundredths of a second, so the expected count stays in whole numbers:
    // by game time n/60 s a call first due at f and repeating every p has run
    // floor((n/60 - f) / p) + 1 times.
    struct Case {
        // Both in hundredths of a second: {50, 10} is first due at 0.5 s and then every 0.1 s.
        int first;
        int period;
    };
    const Case cases[] = {{0, 10}, {0, 2}, {0, 25}, {50, 10}, {7, 33}, {0, 100}};
    for (const Case& c : cases) {
        SCOPED_TRACE("first " + std::to_string(c.first) + " period " + std::to_string(c.period));
        Trace trace;
        Runtime runtime;
        TraceComponent& owner =
            runtime.CreateScene("Test").CreateObject("Owner").AddComponent<TraceComponent>(trace,
                                                                                           "Owner");
        int runs = 0;
        owner.InvokeRepeating("Tick", static_cast<float>(c.first / 100.0),
                              static_cast<float>(c.period / 100.0), [&runs] { ++runs; });
        int wrongFrames = 0;
        for (int n = 1; n <= 600; ++n) {
            runtime.Frame(1.0 / 60.0);
            // For {50, 10}, n = 30 gives 150 - 150 = 0 and so one run, and n = 36 gives 30, which
            // over 3 * 10 makes two.
            const int elapsed = 5 * n - 3 * c.first;  // (n/60 - f/100) in units of 1/300 s
            // Negative values need their own case: whole-number division rounds toward zero, so -5
            // / 30 + 1 would expect a run before the first due time.
            const int expected = elapsed < 0 ? 0 : elapsed / (3 * c.period) + 1;
            // Counts all wrong frames but describes only the first, since one missed run would
            // otherwise repeat the message for the rest of the 600.
            if (runs != expected && wrongFrames++ == 0) {
                ADD_FAILURE() << "after frame " << n << ": " << runs << " runs, expected "
                              << expected;
            }
        }
        EXPECT_EQ(wrongFrames, 0);
        if (c.first == 0 && c.period == 10) {
            EXPECT_EQ(runs, 101);  // 10 s at 0.1 s, counting the one at 0
        }
    }
}

// With a period of 0 the next due time never moves ahead of the present, so the scheduler must
// limit the call to one run per frame instead of catching up without end.
TEST_F(SchedulerTest, RepeatingCallWithNoPeriodRunsOncePerFrame) {
    TraceComponent& owner = Traced("Owner");
    int runs = 0;
    owner.InvokeRepeating("EveryFrame", 0.0f, 0.0f, [&runs] { ++runs; });
    Frames(10);
    EXPECT_EQ(runs, 10);
}

TEST_F(SchedulerTest, CancelInvokeByNameOrAllOfAComponent) {
    TraceComponent& owner = Traced("Owner");
    TraceComponent& other = Traced("Other");
    int ticks = 0;
    int tocks = 0;
    int othersTicks = 0;
    int once = 0;
    owner.InvokeRepeating("Tick", 0.0f, 0.1f, [&] { ++ticks; });
    owner.InvokeRepeating("Tock", 0.0f, 0.1f, [&] { ++tocks; });
    owner.Invoke("Once", 1.0f, [&] { ++once; });
    other.InvokeRepeating("Tick", 0.0f, 0.1f, [&] { ++othersTicks; });
    // The runs are the ones at 0 and at 0.1 s.
    Frames(6);  // 0.1 s: two runs each
    ASSERT_EQ(ticks, 2);

    // A name counts only within its own component: the other component's Tick must go on.
    owner.CancelInvoke("Tick");
    EXPECT_FALSE(owner.IsInvoking("Tick"));
    EXPECT_TRUE(owner.IsInvoking("Tock"));
    EXPECT_TRUE(other.IsInvoking("Tick"));
    Frames(6);
    EXPECT_EQ(ticks, 2);
    EXPECT_EQ(tocks, 3);
    EXPECT_EQ(othersTicks, 3);

    owner.CancelInvoke();
    EXPECT_FALSE(owner.IsInvoking("Tock"));
    EXPECT_FALSE(owner.IsInvoking("Once"));
    EXPECT_TRUE(other.IsInvoking("Tick"));
    // Game time is now 72/60 = 1.2 s, past the 1 s at which Once would have run. The surviving
    // Tick has run 1.2 / 0.1 + 1 = 13 times.
    Frames(60);
    EXPECT_EQ(tocks, 3);
    EXPECT_EQ(once, 0);
    EXPECT_EQ(othersTicks, 13);
}

// More than three runs are due within the first drawn frame, so the cancellation must hold at
// once, even for repeats that are already due. The scheduler also has to allow an entry to be
// removed while its own callback is running.
TEST_F(SchedulerTest, RepeatingCallCanCancelItself) {
    TraceComponent& owner = Traced("Owner");
    int runs = 0;
    owner.InvokeRepeating("Tick", 0.0f, 0.02f, [&] {
        if (++runs == 3) {
            owner.CancelInvoke("Tick");
        }
    });
    Frames(1, 1.0 / 3.0);  // due 16 times within this frame
    Frames(30);
    EXPECT_EQ(runs, 3);
    EXPECT_FALSE(owner.IsInvoking("Tick"));
}

TEST_F(SchedulerTest, IsInvokingWhilePending) {
    TraceComponent& owner = Traced("Owner");
    // Starts as true, so the check also fails if the call never runs.
    bool invokingDuringOwnCall = true;
    owner.Invoke("Once", 0.05f, [&] { invokingDuringOwnCall = owner.IsInvoking("Once"); });
    owner.InvokeRepeating("Tick", 0.0f, 0.1f, [] {});

    EXPECT_TRUE(owner.IsInvoking("Once"));
    EXPECT_TRUE(owner.IsInvoking("Tick"));
    EXPECT_FALSE(owner.IsInvoking("Other"));
    // 2/60 = 0.033 s is short of 0.05 s; the third frame reaches it.
    Frames(2);
    EXPECT_TRUE(owner.IsInvoking("Once"));
    Frames(1);
    // A one-off call no longer counts as pending once it has begun, so it could schedule itself
    // again under the same name. A repeating call stays pending between its runs.
    EXPECT_FALSE(invokingDuringOwnCall);
    EXPECT_FALSE(owner.IsInvoking("Once"));
    EXPECT_TRUE(owner.IsInvoking("Tick"));
}

TEST_F(SchedulerTest, CallsOfADestroyedComponentNeverRun) {
    // Three ways for the owner to go; the calls have to end in each, even when only an object
    // further up is named.
    enum class Target { TheComponent, ItsObject, ItsParent };
    for (const Target target : {Target::TheComponent, Target::ItsObject, Target::ItsParent}) {
        SCOPED_TRACE(static_cast<int>(target));
        GameObject& parent = scene.CreateObject("Parent");
        // A Ref tests false once its object is gone, which tells the clean-up below whether the
        // parent still exists.
        const Ref<GameObject> parentRef = parent;
        TraceComponent& owner = Traced("Owner", &parent);
        TraceComponent& destroyer = Traced("Destroyer");
        int runs = 0;
        // Due in the very logic frame in which the owner is destroyed. Objects are only freed at
        // the end of a drawn frame, so this call must be dropped because destruction was
        // requested, not because the memory is gone.
        owner.Invoke("Now", 0.0f, [&runs] { ++runs; });
        owner.Invoke("Later", 0.5f, [&runs] { ++runs; });
        owner.InvokeRepeating("Tick", 0.0f, 0.1f, [&runs] { ++runs; });
        // Destroyed in the logic update, before the scheduler runs the calls due in the same
        // logic frame.
        destroyer.On(Hook::LogicUpdate, [&](TraceComponent& self) {
            switch (target) {
                case Target::TheComponent:
                    runtime.Destroy(owner);
                    break;
                case Target::ItsObject:
                    runtime.Destroy(owner.gameObject());
                    break;
                case Target::ItsParent:
                    runtime.Destroy(parent);
                    break;
            }
            // Removes the destroyer as well, so it does not ask for the same destruction again in
            // the next logic frame.
            runtime.Destroy(self);
        });
        Frames(60);
        EXPECT_EQ(runs, 0);
        // The entries have to leave the queue, not merely be skipped when their time comes.
        EXPECT_EQ(runtime.scheduler().pendingCount(), 0u);
        // The parent survives when only the component or its object was destroyed. Removing it
        // here, with one more frame to carry that out, gives the next round a clean scene.
        if (parentRef) {
            runtime.Destroy(*parentRef);
        }
        Frames(1);
    }
}

TEST_F(SchedulerTest, DelayedDestroyTakesEffectAfterItsGameTime) {
    TraceComponent& doomed = Traced("Doomed");
    // The Ref does not keep the object alive, so it can be used to watch for the moment it
    // disappears.
    const Ref<GameObject> ref = doomed.gameObject();
    runtime.Destroy(doomed.gameObject(), 0.5f);

    std::vector<int> presentFrames;
    for (int frame = 1; frame <= 40; ++frame) {
        // The scale changes before the frame is run, so frames 11 to 20 are the paused ones and
        // frame 21 counts again.
        if (frame == 11) {
            runtime.time().SetTimeScale(0);  // 0.1666 s of game time so far
        } else if (frame == 21) {
            runtime.time().SetTimeScale(1);
        }
        Frames(1);
        if (ref) {
            presentFrames.push_back(frame);
        }
    }
    // 0.5 s of game time is reached in frame 40: 30 frames that count, 10 that do not.
    ASSERT_EQ(presentFrames.size(), 39u);
    EXPECT_EQ(presentFrames.back(), 39);
    EXPECT_EQ(Count(trace, "Doomed:OnDestroy"), 1);
}

}  // namespace
}  // namespace engine
