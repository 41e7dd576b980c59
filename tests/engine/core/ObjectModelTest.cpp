/*
 * Exercises object lifetime, hook order, templates, asset paths and scene loading through the
 * runtime's own calls. Most tests build a few objects, run whole frames and compare the trace, a
 * list of "Label:Hook" strings that traced components write to, with the expected order.
 * Destruction has two steps that the tests keep apart: references read as none as soon as Destroy
 * returns, while OnDestroy runs at the end of the frame. Many tests therefore run one frame to get
 * Awake and Start out of the way, then clear the trace before the frame they measure. Expected
 * errors are read back from a LogCapture.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Template.h"
#include "engine/scenes/SceneManager.h"
#include "tests/engine/core/TraceComponent.h"

namespace engine {
namespace {

using enginetest::Count;
using enginetest::Drawn;
using enginetest::Hook;
using enginetest::Trace;
using enginetest::TraceComponent;

// A second component type, so that RefCast has a wrong type to refuse.
class Marker : public Component {};

// Remembers what a builder had set by the time Awake ran.
class Configured : public Component {
public:
    int value = 0;
    // -1 means Awake has not run; 0 means it ran before the builder set a value. The tests rely on
    // telling the two apart.
    int valueSeenInAwake = -1;

protected:
    void Awake() override { valueSeenInAwake = value; }
};

// Keeps the order of the range, so comparing the result checks sibling order as well as
// membership.
std::vector<std::string> Names(const GameObject::ChildRange& range) {
    std::vector<std::string> names;
    for (GameObject* object : range) {
        names.push_back(object->name());
    }
    return names;
}

// The entries up to and including the first `last`, and the rest.
std::pair<Trace, Trace> SplitAfter(const Trace& trace, const std::string& last) {
    const auto at = std::find(trace.begin(), trace.end(), last);
    // With no match the cut stays at the end, since stepping past it would be undefined; the first
    // part is then the whole trace and the second is empty. Splitting {a, b, c} after b gives {a,
    // b} and {c}.
    const auto cut = at == trace.end() ? at : at + 1;
    return {Trace(trace.begin(), cut), Trace(cut, trace.end())};
}

using ObjectModelTest = enginetest::RuntimeTest;

TEST_F(ObjectModelTest, DestroyedObjectReadsAsNoneAtOnceWithItsPartsAndDescendants) {
    TraceComponent& rootPart = Traced("Root");
    TraceComponent& childPart = Traced("Child", &rootPart.gameObject());
    TraceComponent& grandchildPart = Traced("Grandchild", &childPart.gameObject());
    TraceComponent& otherPart = Traced("Other");
    Frames(1);

    // Ref<Object> is the common base, so one list can hold both objects and their components.
    const std::vector<Ref<Object>> doomed = {
        Ref<GameObject>(rootPart.gameObject()),       Ref<TraceComponent>(rootPart),
        Ref<GameObject>(childPart.gameObject()),      Ref<TraceComponent>(childPart),
        Ref<GameObject>(grandchildPart.gameObject()), Ref<TraceComponent>(grandchildPart),
    };
    const Ref<TraceComponent> other = otherPart;
    // Shows that the references worked before the destroy; otherwise the checks for none below
    // would prove nothing.
    for (const Ref<Object>& ref : doomed) {
        ASSERT_TRUE(ref);
    }

    // Seen from another component's Update, in the same frame, before anything is freed.
    std::vector<bool> presentAfterDestroy;
    otherPart.On(Hook::Update, [&](TraceComponent&) {
        runtime.Destroy(rootPart.gameObject());
        for (const Ref<Object>& ref : doomed) {
            // Asks in three ways, and records false only if all of them say none.
            presentAfterDestroy.push_back(static_cast<bool>(ref) || ref != nullptr ||
                                          ref.get() != nullptr);
        }
    });
    Frames(1);
    // Six references give six false entries. If the hook had never run, the list would be empty
    // and this would fail too.
    EXPECT_EQ(presentAfterDestroy, std::vector<bool>(doomed.size(), false));

    // And still none once freed.
    for (const Ref<Object>& ref : doomed) {
        EXPECT_FALSE(ref);
        EXPECT_EQ(ref.get(), nullptr);
    }
    EXPECT_TRUE(other);
    EXPECT_EQ(Names(scene.rootObjects()), std::vector<std::string>{"Other"});
}

TEST_F(ObjectModelTest, DestroyedComponentIsNoneAndNoLongerFoundOnItsObject) {
    GameObject& object = scene.CreateObject("Tower");
    TraceComponent& first = object.AddComponent<TraceComponent>(trace, "First");
    TraceComponent& second = object.AddComponent<TraceComponent>(trace, "Second");
    const Ref<TraceComponent> firstRef = first;

    // No frame runs before the checks, so the lookups have to pass over a component that is
    // destroyed but still waiting for the end of a frame.
    runtime.Destroy(first);

    EXPECT_FALSE(firstRef);
    EXPECT_EQ(object.GetComponent<TraceComponent>(), &second);
    EXPECT_EQ(object.GetComponents<TraceComponent>(), std::vector<TraceComponent*>{&second});
    EXPECT_TRUE(object.IsAlive());
}

TEST_F(ObjectModelTest, ReferencesToADestroyedObjectStillCompareEqual) {
    GameObject& a = scene.CreateObject("A");
    GameObject& b = scene.CreateObject("B");
    const Ref<GameObject> refA = a;
    const Ref<GameObject> sameA = a;
    const Ref<GameObject> refB = b;
    // A reference to the base type, to check equality across reference types after the object is
    // gone.
    const Ref<Object> baseA = refA;
    std::vector<Ref<GameObject>> list = {refA, refB};

    runtime.Destroy(a);
    runtime.Destroy(b);
    Frames(1);

    EXPECT_TRUE(refA == sameA);
    EXPECT_TRUE(baseA == refA);
    // Both read as none by now, yet they named different objects and so differ. Equality is
    // therefore not transitive for dead references: two of them can each equal an empty one
    // without equalling each other.
    EXPECT_FALSE(refA == refB);
    EXPECT_TRUE(refA == Ref<GameObject>());  // a dead reference reads as none
    // So a destroyed entry can still be taken out of a list, and only that one.
    std::erase(list, sameA);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_TRUE(list[0] == refB);
}

TEST_F(ObjectModelTest, ReachingThroughADeadReferenceThrows) {
    const Ref<TraceComponent> part = Traced("Archer");
    const Ref<GameObject> neverSet;
    // Destroying the object takes its component along, so `part` is dead as well.
    runtime.Destroy(part->gameObject());

    EXPECT_THROW(part->label(), MissingReferenceError);
    EXPECT_THROW((void)*part, MissingReferenceError);
    EXPECT_THROW(neverSet->name(), MissingReferenceError);
    // EXPECT_THROW cannot look at the message, so the call is repeated and caught by hand. The
    // message has to name the type that was reached for.
    try {
        part->label();
    } catch (const MissingReferenceError& error) {
        EXPECT_NE(std::string(error.what()).find("TraceComponent"), std::string::npos)
            << error.what();
    }
}

TEST_F(ObjectModelTest, ExceptionInAHookIsLoggedAndTheFrameGoesOn) {
    // Created before "After", so it updates first; an exception that escaped its hook would cost
    // "After" its second Update.
    TraceComponent& reacher = Traced("Reacher");
    TraceComponent& after = Traced("After");
    Frames(1);
    Ref<GameObject> gone = scene.CreateObject("Gone");
    runtime.Destroy(*gone);
    // `gone` is already dead when this runs, so the arrow throws inside the hook.
    reacher.On(Hook::Update, [&](TraceComponent&) { gone->SetName("x"); });
    // Starts capturing only after the setup, so the single expected line comes from the frame
    // below.
    LogCapture log(runtime.log());

    Frames(1);

    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find("Update"), std::string::npos) << log.lines()[0].text;
    EXPECT_NE(log.lines()[0].text.find("Reacher"), std::string::npos) << log.lines()[0].text;
    EXPECT_EQ(after.count(Hook::Update), 2);
    // One LateUpdate from each of the two frames. The throw ends only that Update call; the
    // component stays enabled and gets the later hooks of the same frame.
    EXPECT_EQ(reacher.count(Hook::LateUpdate), 2);
}

TEST_F(ObjectModelTest, RefCastGivesTheDerivedPartOrNone) {
    TraceComponent& traced = Traced("Tower");
    Marker& marker = traced.gameObject().AddComponent<Marker>();
    const Ref<Component> tracedAsBase = traced;
    const Ref<Component> markerAsBase = marker;

    EXPECT_EQ(RefCast<TraceComponent>(tracedAsBase).get(), &traced);
    EXPECT_EQ(RefCast<Marker>(markerAsBase).get(), &marker);
    // A live reference to the wrong type and an empty reference both give none instead of
    // throwing.
    EXPECT_FALSE(RefCast<Marker>(tracedAsBase));
    EXPECT_FALSE(RefCast<Marker>(Ref<Component>()));
    runtime.Destroy(traced);
    // The type still matches here, but the target is dead, so the cast gives none.
    EXPECT_FALSE(RefCast<TraceComponent>(tracedAsBase));
}

TEST_F(ObjectModelTest, DestroyInsideUpdateSkipsTheRestOfTheFrameAndOnDestroyRunsAtItsEnd) {
    TraceComponent& a = Traced("A");
    GameObject& b = scene.CreateObject("B");
    TraceComponent& b1 = b.AddComponent<TraceComponent>(trace, "B1");
    TraceComponent& b2 = b.AddComponent<TraceComponent>(trace, "B2");
    Traced("C", &b);
    TraceComponent& d = Traced("D");
    Frames(1);
    trace.clear();

    const Ref<TraceComponent> later = b2;
    a.On(Hook::Update, [&](TraceComponent&) {
        // This hook runs again in the later frames, when B2 is gone. The reference then tests
        // false, while dereferencing it would throw.
        if (later) {
            runtime.Destroy(*later);  // one later in creation order
        }
    });
    // Destroys the object whose hook is still running, and with it the child C, which has not
    // updated yet.
    b1.On(Hook::Update, [&](TraceComponent& self) { runtime.Destroy(self.gameObject()); });
    // Destroys only the component, so the object D stays in the scene.
    d.On(Hook::Update, [&](TraceComponent& self) { runtime.Destroy(self); });
    Frames(1);

    // A is the only component still alive at LateUpdate, so its entry is the last one of the
    // normal frame and whatever follows belongs to the cleanup.
    const auto [frame, endOfFrame] = SplitAfter(Drawn(trace), "A:LateUpdate");
    // B2 and C are destroyed before their turn and get no Update. B1 and D finish the Update they
    // are in but get no LateUpdate.
    EXPECT_EQ(frame, (Trace{"A:Update", "B1:Update", "D:Update", "A:LateUpdate"}));
    Trace freed = endOfFrame;
    // The order between components is left open, so the entries are sorted for this comparison.
    // The loop below uses the unsorted list to check that each component is disabled before it is
    // destroyed.
    std::sort(freed.begin(), freed.end());
    EXPECT_EQ(freed, (Trace{"B1:OnDestroy", "B1:OnDisable", "B2:OnDestroy", "B2:OnDisable",
                            "C:OnDestroy", "C:OnDisable", "D:OnDestroy", "D:OnDisable"}));
    for (const std::string label : {"B1", "B2", "C", "D"}) {
        const auto disable = std::find(endOfFrame.begin(), endOfFrame.end(), label + ":OnDisable");
        const auto destroy = std::find(endOfFrame.begin(), endOfFrame.end(), label + ":OnDestroy");
        EXPECT_LT(disable, destroy) << label;
    }

    trace.clear();
    Frames(2);
    EXPECT_EQ(Drawn(trace), (Trace{"A:Update", "A:LateUpdate", "A:Update", "A:LateUpdate"}));
    EXPECT_EQ(Names(scene.rootObjects()), (std::vector<std::string>{"A", "D"}));
    EXPECT_EQ(scene.Find("D")->GetComponent<TraceComponent>(), nullptr);
}

TEST_F(ObjectModelTest, DestroyingChildrenWhileIteratingThemIsSafe) {
    TraceComponent& parentPart = Traced("Parent");
    GameObject& parent = parentPart.gameObject();
    for (const char* name : {"0", "1", "2", "3"}) {
        Traced(name, &parent);
    }
    Frames(1);

    std::vector<std::string> visited;
    std::vector<int> counts;
    parentPart.On(Hook::Update, [&](TraceComponent&) {
        // Limits the walk to one pass; a second one would visit the remaining children again and
        // add to both lists.
        if (!visited.empty()) {
            return;
        }
        for (GameObject* child : parent.children()) {
            visited.push_back(child->name());
            if (child->name() == "0") {
                // Index 1 is child "1", which the loop would reach next; the iteration has to step
                // over it and go on to "2".
                runtime.Destroy(*parent.GetChild(1));  // the next one
            } else if (child->name() == "2") {
                runtime.Destroy(*child);  // the current one
            }
            // The count drops at once, not when the child is freed: 4 - 1 = 3 at "0", 3 - 1 = 2 at
            // "2", and still 2 at "3".
            counts.push_back(parent.childCount());
        }
    });
    Frames(1);

    EXPECT_EQ(visited, (std::vector<std::string>{"0", "2", "3"}));
    EXPECT_EQ(counts, (std::vector<int>{3, 2, 2}));
    EXPECT_EQ(Names(parent.children()), (std::vector<std::string>{"0", "3"}));
    // Indexes close up over destroyed children: "3" moves from index 3 to 1, and an index past the
    // end gives null.
    EXPECT_EQ(parent.GetChild(1)->name(), "3");
    EXPECT_EQ(parent.GetChild(2), nullptr);
    EXPECT_EQ(Count(trace, "1:OnDestroy") + Count(trace, "2:OnDestroy"), 2);
}

TEST_F(ObjectModelTest, ObjectCreatedDuringUpdateStartsAndUpdatesFromTheNextFrame) {
    TraceComponent& spawner = Traced("A");
    Frames(1);
    trace.clear();
    bool spawned = false;
    spawner.On(Hook::Update, [&](TraceComponent&) {
        if (!spawned) {
            spawned = true;
            // No construction scope is open, so Awake and OnEnable run inside this call, before
            // A's Update returns.
            Traced("N");
        }
    });

    Frames(1);
    // N is awake and enabled by now, but it gets neither Update nor LateUpdate in the frame that
    // created it.
    EXPECT_EQ(Drawn(trace), (Trace{"A:Update", "N:Awake", "N:OnEnable", "A:LateUpdate"}));

    trace.clear();
    Frames(1);
    // Start comes before the first Update of the frame, even that of A, which was created earlier.
    EXPECT_EQ(Drawn(trace),
              (Trace{"N:Start", "A:Update", "N:Update", "A:LateUpdate", "N:LateUpdate"}));
}

TEST_F(ObjectModelTest, InactiveObjectsGetNoHooksUntilActivated) {
    GameObject& parent = scene.CreateObject("Parent");
    // Has to come before AddComponent, which would otherwise wake the component on the spot.
    parent.SetActive(false);
    parent.AddComponent<TraceComponent>(trace, "P");
    TraceComponent& child = Traced("C", &parent);
    GameObject& switchedOff = scene.CreateObject("Off", &parent);
    // The object's own flag keeps it off when the parent is switched on later.
    switchedOff.SetActive(false);
    switchedOff.AddComponent<TraceComponent>(trace, "Off");

    EXPECT_TRUE(child.gameObject().activeSelf());
    EXPECT_FALSE(child.gameObject().activeInHierarchy());
    EXPECT_FALSE(child.isActiveAndEnabled());
    Frames(3);
    EXPECT_EQ(Drawn(trace), Trace{});  // not even Awake

    parent.SetActive(true);
    EXPECT_TRUE(child.gameObject().activeInHierarchy());
    EXPECT_FALSE(switchedOff.activeInHierarchy());
    // Activation runs these hooks inside SetActive, without a frame. The parent comes first, and
    // each component gets Awake and OnEnable together before the next one wakes.
    EXPECT_EQ(Drawn(trace), (Trace{"P:Awake", "P:OnEnable", "C:Awake", "C:OnEnable"}));
    trace.clear();
    Frames(1);
    // All pending Start calls come before the first Update, and each hook goes through the
    // components in creation order.
    EXPECT_EQ(Drawn(trace), (Trace{"P:Start", "C:Start", "P:Update", "C:Update", "P:LateUpdate",
                                   "C:LateUpdate"}));

    trace.clear();
    parent.SetActive(false);
    // Switching off is just as immediate, and reaches the child through its parent.
    EXPECT_EQ(Drawn(trace), (Trace{"P:OnDisable", "C:OnDisable"}));
    trace.clear();
    Frames(3);
    EXPECT_EQ(Drawn(trace), Trace{});

    // Back on: enabled again, but no second Awake or Start.
    parent.SetActive(true);
    Frames(1);
    EXPECT_EQ(Drawn(trace), (Trace{"P:OnEnable", "C:OnEnable", "P:Update", "C:Update",
                                   "P:LateUpdate", "C:LateUpdate"}));

    // A part that never woke gets no OnDestroy either.
    trace.clear();
    runtime.Destroy(parent);
    Frames(1);
    EXPECT_EQ(Count(trace, "C:OnDestroy"), 1);
    EXPECT_EQ(Count(trace, "Off:OnDestroy"), 0);
}

TEST_F(ObjectModelTest, AwakeWaitsUntilTheOutermostConstructionScopeCloses) {
    Configured& loose = scene.CreateObject("Loose").AddComponent<Configured>();
    loose.value = 5;
    EXPECT_EQ(loose.valueSeenInAwake, 0);  // woke inside AddComponent

    Configured* outerPart = nullptr;
    Configured* innerPart = nullptr;
    {
        Runtime::ConstructionScope outer(runtime);
        outerPart = &scene.CreateObject("Outer").AddComponent<Configured>();
        outerPart->value = 1;
        {
            // Closing this inner scope must wake nothing, not even the object built inside it,
            // because the outer one is still open.
            Runtime::ConstructionScope inner(runtime);
            innerPart = &scene.CreateObject("Inner").AddComponent<Configured>();
            innerPart->value = 2;
        }
        EXPECT_EQ(innerPart->valueSeenInAwake, -1);
        EXPECT_EQ(outerPart->valueSeenInAwake, -1);
    }
    // Both woke when the outer scope closed, after their values were set, so they saw 1 and 2 and
    // not the default 0.
    EXPECT_EQ(outerPart->valueSeenInAwake, 1);
    EXPECT_EQ(innerPart->valueSeenInAwake, 2);
}

TEST_F(ObjectModelTest, InstantiateBuildsTheTemplateTreeUnderTheParent) {
    // The path is only the lookup key. Instances take their name from the first argument of
    // MakeTemplate, "ArrowTower".
    runtime.resources().AddTemplate("Towers/Arrow",
                                    MakeTemplate("ArrowTower", [](GameObject& root) {
                                        root.AddComponent<Configured>().value = 3;
                                        GameObject& head = root.CreateChild("Head");
                                        head.AddComponent<Configured>().value = 4;
                                        head.CreateChild("Barrel");
                                    }));
    GameObject& towers = scene.CreateObject("Towers");
    const TemplateRef arrow = runtime.resources().LoadTemplate("Towers/Arrow");

    GameObject* first = runtime.Instantiate(arrow, &towers);
    GameObject* second = runtime.Instantiate(arrow, &towers);

    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_EQ(Names(towers.children()), (std::vector<std::string>{"ArrowTower", "ArrowTower"}));
    EXPECT_EQ(first->parent(), &towers);
    EXPECT_EQ(&first->scene(), &scene);
    // The path is relative to the object it is called on and walks down one child name per slash.
    ASSERT_NE(first->FindChild("Head/Barrel"), nullptr);
    EXPECT_EQ(first->FindChild("Head/Barrel")->parent(), first->FindChild("Head"));
    // Awake saw the fields the template set.
    EXPECT_EQ(first->GetComponent<Configured>()->valueSeenInAwake, 3);
    // Awake waits for the builder to finish. If AddComponent had woken the component at once, this
    // would be 0.
    EXPECT_EQ(first->FindChild("Head")->GetComponent<Configured>()->valueSeenInAwake, 4);
    // The search includes the object itself: one on the root, one on Head, none on Barrel.
    EXPECT_EQ(second->GetComponentsInChildren<Configured>().size(), 2u);

    GameObject* rooted = runtime.Instantiate(arrow);
    ASSERT_NE(rooted, nullptr);
    EXPECT_EQ(rooted->parent(), nullptr);
    EXPECT_EQ(Names(scene.rootObjects()), (std::vector<std::string>{"Towers", "ArrowTower"}));
}

TEST_F(ObjectModelTest, UnknownTemplateIsOneErrorLineAndNone) {
    LogCapture log(runtime.log());

    const TemplateRef missing = runtime.resources().LoadTemplate("Towers/NoSuchTower");

    EXPECT_EQ(missing, nullptr);
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find("Towers/NoSuchTower"), std::string::npos);

    // Clears the load error, so that the next count covers Instantiate alone. Given a null
    // template it logs one line of its own, returns null and creates nothing.
    log.Clear();
    EXPECT_EQ(runtime.Instantiate(missing, nullptr), nullptr);
    EXPECT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(Names(scene.rootObjects()), std::vector<std::string>{});
}

TEST(AssetPathTest, RefusesPathsThatLeaveTheAssetFolder) {
    struct Case {
        const char* path;
        bool accepted;
    };
    // "maps/../../secret.txt" goes down one level and up two, ending above the folder. "maps/.."
    // ends at the folder itself and is refused as well.
    const Case cases[] = {
        {"", false},
        {"/etc/passwd", false},
        {"../secret.txt", false},
        {"maps/../../secret.txt", false},
        {"maps/..", false},
        {"maps/level1.json", true},
        {"./maps/level1.json", true},
        {"..hidden/file.png", true},  // a name that merely starts with dots
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path);
        // The check returns an empty optional for an accepted path, hence the negation.
        EXPECT_EQ(!CheckAssetRelativePath(c.path).has_value(), c.accepted);

        // A fresh log for each case keeps the line count below per path. Echo is off because the
        // refused paths log errors on purpose.
        Log log;
        log.SetEchoToStderr(false);
        LogCapture capture(log);
        Resources resources(log);
        resources.SetAssetRoot("/game/assets");
        const auto resolved = resources.ResolveAssetPath(c.path);
        EXPECT_EQ(resolved.has_value(), c.accepted);
        if (c.accepted) {
            // The path is joined but not normalised: path equality compares element by element, so
            // the "." in "./maps/level1.json" has to survive.
            EXPECT_EQ(*resolved, std::filesystem::path("/game/assets") / c.path);
            EXPECT_TRUE(capture.lines().empty());
        } else {
            ASSERT_EQ(capture.lines().size(), 1u);
            EXPECT_EQ(capture.lines()[0].level, LogLevel::Error);
        }
    }
}

TEST_F(ObjectModelTest, LoadSceneReplacesTheLoadedScenesAtTheEndOfTheFrame) {
    TraceComponent& old = Traced("Old");
    const Ref<GameObject> oldObject = old.gameObject();
    // Only stores the builder; it runs when the scene is loaded, as Title's Awake at the end of
    // the later frame shows.
    runtime.Get<engine::SceneManager>().Register("Menu", [this](Scene& menu) {
        menu.CreateObject("Title").AddComponent<TraceComponent>(trace, "Title");
    });
    Frames(1);
    trace.clear();
    bool requested = false;
    old.On(Hook::Update, [&](TraceComponent&) {
        if (!requested) {
            requested = true;
            // Only requests the load. Old still gets its LateUpdate in this frame, and it is
            // disabled and destroyed before Title wakes.
            runtime.Get<engine::SceneManager>().LoadScene("Menu");
        }
    });

    Frames(1);

    // The new scene starts as soon as it is built, at the end of the frame that asked for it.
    EXPECT_EQ(Drawn(trace), (Trace{"Old:Update", "Old:LateUpdate", "Old:OnDisable", "Old:OnDestroy",
                                   "Title:Awake", "Title:OnEnable", "Title:Start"}));
    EXPECT_FALSE(oldObject);
    // The fixture's own scene has been replaced by now, so the checks go through the list of
    // loaded scenes and not through `scene`.
    const std::vector<Scene*> loaded = runtime.scenes();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_EQ(loaded[0]->name(), "Menu");
    EXPECT_EQ(runtime.activeScene(), loaded[0]);
    EXPECT_NE(loaded[0]->Find("Title"), nullptr);

    trace.clear();
    Frames(1);
    // Start already ran at the end of the previous frame, so the first full frame has only the
    // regular hooks.
    EXPECT_EQ(Drawn(trace), (Trace{"Title:Update", "Title:LateUpdate"}));
}

TEST_F(ObjectModelTest, LoadSceneOfAnUnknownNameIsAnErrorAndChangesNothing) {
    const Ref<TraceComponent> old = Traced("Old");
    LogCapture log(runtime.log());

    runtime.Get<engine::SceneManager>().LoadScene("Nowhere");
    // A load takes effect at the end of a frame, so a frame has to run before "nothing changed"
    // means anything.
    Frames(1);

    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_EQ(log.lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.lines()[0].text.find("Nowhere"), std::string::npos);
    EXPECT_TRUE(old);
    EXPECT_EQ(runtime.scenes(), std::vector<Scene*>{&scene});
}

TEST(RuntimeTeardownTest, ObjectsStillAliveGetOnDestroyOnce) {
    // Declared outside the block because components still write to it while the runtime is being
    // destroyed.
    Trace trace;
    {
        // A local runtime instead of the fixture's, so that its destructor runs before the checks.
        Runtime runtime;
        Scene& scene = runtime.CreateScene("Test");
        GameObject& root = scene.CreateObject("Root");
        root.AddComponent<TraceComponent>(trace, "Root");
        scene.CreateObject("Child", &root).AddComponent<TraceComponent>(trace, "Child");
        GameObject& doomed = scene.CreateObject("Doomed");
        doomed.AddComponent<TraceComponent>(trace, "Doomed");
        // A second scene, to check that teardown covers more than the first one.
        runtime.CreateScene("Second").CreateObject("Other").AddComponent<TraceComponent>(trace,
                                                                                         "Other");
        runtime.Frame(1.0 / 60.0);
        // No frame follows, so teardown has to deliver this OnDestroy, and must count the object
        // once although it is both pending and still held.
        runtime.Destroy(doomed);  // destroyed, not yet freed
    }
    for (const char* label : {"Root", "Child", "Doomed", "Other"}) {
        EXPECT_EQ(Count(trace, std::string(label) + ":OnDestroy"), 1) << label;
    }
}

}  // namespace
}  // namespace engine
