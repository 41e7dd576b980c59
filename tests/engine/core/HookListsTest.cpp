// The runtime's per-hook lists and its per-runtime registries: what a frame visits, in which
// order, and which components a runtime lists.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "tests/engine/core/TraceComponent.h"

namespace enginetest {
namespace {

using FrameHook = engine::Runtime::FrameHook;

// A part with no per-frame hook at all, like a cell's mesh or collider.
class Inert : public engine::Component {};

// Only a frame update, counted; a kind derived from it keeps the hook.
class Ticker : public engine::Component {
public:
    int updates = 0;

protected:
    void Update() override { ++updates; }
};
class DerivedTicker : public Ticker {};

// A kind the runtime lists while enabled, and a kind derived from it.
class Marker : public engine::Component {
public:
    using ListedAs = Marker;
};
class SpecialMarker : public Marker {};

class HookListsTest : public RuntimeTest {
protected:
    // The labels of the Update calls of a drawn frame with one logic frame (where new parts
    // start), in call order.
    std::vector<std::string> UpdateOrder() {
        trace.clear();
        runtime.Frame(kFrame, 1);
        std::vector<std::string> order;
        for (const std::string& entry : trace) {
            if (entry.ends_with(":Update")) {
                order.push_back(entry.substr(0, entry.find(':')));
            }
        }
        return order;
    }
};

TEST_F(HookListsTest, KindsWithoutAHookAreNeverVisitedForIt) {
    for (int i = 0; i < 200; ++i) {
        scene.CreateObject("cell").AddComponent<Inert>();
    }
    Ticker& ticker = scene.CreateObject("ticker").AddComponent<Ticker>();
    DerivedTicker& derived = scene.CreateObject("derived").AddComponent<DerivedTicker>();
    Frames(2);
    // The first pass finds out that Inert lacks every hook and Ticker the fixed and late ones.
    EXPECT_EQ(runtime.VisitedCount(FrameHook::FixedUpdate), 0u);
    EXPECT_EQ(runtime.VisitedCount(FrameHook::Update), 2u);
    EXPECT_EQ(runtime.VisitedCount(FrameHook::LateUpdate), 0u);

    // Kinds already known join only the lists of the hooks they have.
    for (int i = 0; i < 200; ++i) {
        scene.CreateObject("cell").AddComponent<Inert>();
    }
    scene.CreateObject("ticker").AddComponent<Ticker>();
    Frames(1);
    EXPECT_EQ(runtime.VisitedCount(FrameHook::FixedUpdate), 0u);
    EXPECT_EQ(runtime.VisitedCount(FrameHook::Update), 3u);
    EXPECT_EQ(runtime.VisitedCount(FrameHook::LateUpdate), 0u);
    EXPECT_EQ(ticker.updates, 3);
    EXPECT_EQ(derived.updates, 3);
}

TEST_F(HookListsTest, InactiveAndDisabledComponentsAreNotVisited) {
    engine::GameObject& hidden = scene.CreateObject("hidden");
    hidden.SetActive(false);
    for (int i = 0; i < 50; ++i) {
        Traced("child", &hidden);
    }
    TraceComponent& shown = Traced("shown");
    Frames(2);
    EXPECT_EQ(runtime.VisitedCount(FrameHook::Update), 1u);

    shown.SetEnabled(false);
    EXPECT_EQ(runtime.VisitedCount(FrameHook::Update), 0u);
    hidden.SetActive(true);
    Frames(1);
    EXPECT_EQ(runtime.VisitedCount(FrameHook::Update), 50u);
    EXPECT_EQ(Count(trace, "child:Update"), 50);
    EXPECT_EQ(shown.count(Hook::Update), 2);
}

TEST_F(HookListsTest, CallsKeepCreationOrderThroughDisablingDestroyingAndLateActivation) {
    engine::GameObject& later = scene.CreateObject("parent");
    later.SetActive(false);
    Traced("a");
    TraceComponent& b = Traced("b", &later);  // created second, active only later
    TraceComponent& c = Traced("c");
    TraceComponent& d = Traced("d");
    EXPECT_EQ(UpdateOrder(), (std::vector<std::string>{"a", "c", "d"}));

    later.SetActive(true);
    EXPECT_EQ(UpdateOrder(), (std::vector<std::string>{"a", "b", "c", "d"}));

    c.SetEnabled(false);
    runtime.Destroy(d.gameObject());
    Traced("e");
    EXPECT_EQ(UpdateOrder(), (std::vector<std::string>{"a", "b", "e"}));

    c.SetEnabled(true);
    b.SetEnabled(false);
    EXPECT_EQ(UpdateOrder(), (std::vector<std::string>{"a", "c", "e"}));
    b.SetEnabled(true);
    EXPECT_EQ(UpdateOrder(), (std::vector<std::string>{"a", "b", "c", "e"}));
}

TEST_F(HookListsTest, APartEnabledDuringUpdateGetsItsLateUpdateThatFrame) {
    TraceComponent& sleeper = Traced("sleeper");
    Frames(1);
    sleeper.SetEnabled(false);
    TraceComponent& waker = Traced("waker");
    Frames(1);
    waker.On(Hook::Update, [&sleeper](TraceComponent&) { sleeper.SetEnabled(true); });
    trace.clear();
    runtime.Frame(kShortFrame);
    // The sleeper comes first in creation order, so its Update of this frame had passed.
    EXPECT_EQ(Count(trace, "sleeper:Update"), 0);
    EXPECT_EQ(Count(trace, "sleeper:LateUpdate"), 1);
    EXPECT_EQ(UpdateOrder(), (std::vector<std::string>{"sleeper", "waker"}));
}

TEST_F(HookListsTest, ASleepingPartStaysEnabledGetsNoHooksAndWakesInItsPlace) {
    Traced("a");
    TraceComponent& b = Traced("b");
    Traced("c");
    Frames(1);
    b.Sleep();
    bool called = false;
    b.Invoke("Later", 0.0f, [&called] { called = true; });
    EXPECT_EQ(UpdateOrder(), (std::vector<std::string>{"a", "c"}));
    EXPECT_TRUE(called);  // its delayed calls still run
    EXPECT_TRUE(b.enabled());
    EXPECT_TRUE(b.isActiveAndEnabled());
    // Disabled and enabled again while asleep, it stays asleep.
    b.SetEnabled(false);
    b.SetEnabled(true);
    EXPECT_EQ(UpdateOrder(), (std::vector<std::string>{"a", "c"}));
    b.Wake();
    EXPECT_EQ(UpdateOrder(), (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(HookListsTest, AllListsTheEnabledPartsOfAKindAndItsDerivedKinds) {
    auto listed = [this] {
        std::set<const Marker*> marks;
        for (const Marker* marker : runtime.All<Marker>()) {
            marks.insert(marker);
        }
        return marks;
    };
    Marker& plain = scene.CreateObject("plain").AddComponent<Marker>();
    SpecialMarker& special = scene.CreateObject("special").AddComponent<SpecialMarker>();
    engine::GameObject& hidden = scene.CreateObject("hidden");
    hidden.SetActive(false);
    Marker& inside = hidden.AddComponent<Marker>();
    EXPECT_EQ(listed(), (std::set<const Marker*>{&plain, &special}));

    plain.SetEnabled(false);
    hidden.SetActive(true);
    EXPECT_EQ(listed(), (std::set<const Marker*>{&special, &inside}));

    runtime.Destroy(special.gameObject());
    runtime.Frame(kShortFrame);  // freed, OnDisable first, at the end of the frame
    EXPECT_EQ(listed(), (std::set<const Marker*>{&inside}));
    EXPECT_TRUE(runtime.All<SpecialMarker>().empty());  // listed as Marker, not as itself
}

TEST(TwoRuntimesTest, EachSeesOnlyItsOwnObjectsAndRegistries) {
    struct Counter {
        int value = 0;
    };
    engine::Runtime first(1);
    engine::Runtime second(2);
    engine::Scene& firstScene = first.CreateScene("First");
    engine::Scene& secondScene = second.CreateScene("Second");
    firstScene.CreateObject("a").AddComponent<Marker>();
    firstScene.CreateObject("b").AddComponent<Marker>();
    Ticker& ticker = secondScene.CreateObject("c").AddComponent<Ticker>();
    secondScene.CreateObject("d").AddComponent<Marker>();

    EXPECT_EQ(first.All<Marker>().size(), 2u);
    EXPECT_EQ(second.All<Marker>().size(), 1u);
    EXPECT_EQ(second.Find<Counter>(), nullptr);
    first.Get<Counter>().value = 5;
    EXPECT_EQ(second.Find<Counter>(), nullptr);
    EXPECT_EQ(second.Get<Counter>().value, 0);
    EXPECT_EQ(first.Find<Counter>()->value, 5);

    first.Frame(1.0 / 60.0);
    EXPECT_EQ(ticker.updates, 0);
    second.Frame(1.0 / 60.0);
    EXPECT_EQ(ticker.updates, 1);
    EXPECT_EQ(first.VisitedCount(FrameHook::Update), 0u);
}

}  // namespace
}  // namespace enginetest
