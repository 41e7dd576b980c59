#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "engine/core/EnabledList.h"
#include "engine/core/Event.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/core/TypeSlot.h"

namespace engine {

class Component;
class GameObject;
class Scene;

// Runs the loaded scenes: the object lifecycle, the loop, game time, the scheduler, the random
// sources, the log and the resources. One drawn frame, in order:
//   1. input (the platform's hook);
//   2. the logic frames due, each of exactly 1/60 s: the logic-frame listeners (the match
//      applies the commands given since the last one), Start of new components, and unless the
//      time scale holds game time: the fixed steps due (5 in every 6 logic frames, counted in
//      whole numbers), each Start of new components then FixedUpdate in creation order; then
//      LogicUpdate; then the delayed and repeating calls that are due; then the objects
//      destroyed meanwhile are freed;
//   3. Update, then LateUpdate: the screen, with the drawn frame's length (components start in
//      logic frames only, at the next one's game time, so when a rule's part starts never
//      depends on how the frames were drawn);
//   4. the destroyed objects are freed (OnDestroy first), the end-of-frame tasks run, drawing.
// The rules live in steps 2 only, so the same commands at the same logic frames make the same
// match whatever the drawn frames' lengths.
//
// Each hook has its own creation-ordered list of the started, active and enabled components whose
// kind overrides it, so a frame visits only the components with work: idle cells, hidden panels
// and disabled parts cost nothing per frame. A component joins the lists before the first pass
// after it starts or is enabled again, and leaves them when it is disabled or destroyed; a kind
// found without a hook leaves that hook's list at once, all its components with it.
//
// A runtime owns everything of its match: two runtimes in one process never see each other's
// objects. Layers above the core keep their per-match objects in it (Get<T>) and find the
// enabled components of a kind through it (All<T>).
class Runtime {
public:
    explicit Runtime(std::uint32_t seed = 1);
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Time& time() { return time_; }
    const Time& time() const { return time_; }
    Scheduler& scheduler() { return scheduler_; }
    Random& random() { return random_; }
    Random& cosmeticRandom() { return cosmeticRandom_; }
    Log& log() { return log_; }
    Resources& resources() { return resources_; }

    // This runtime's one object of type T, made on first use (given the runtime when T takes
    // it) and destroyed with the runtime, after its scenes, newest first: the scene registry,
    // the pointer, the match hub's slot. Find only looks.
    template <class T>
    T& Get() {
        const std::size_t slot = TypeSlot<T>();
        if (slot >= stores_.size()) {
            stores_.resize(slot + 1);
        }
        if (!stores_[slot]) {
            stores_[slot] = std::make_unique<Store<T>>(*this);
            storeOrder_.push_back(slot);
        }
        return static_cast<Store<T>&>(*stores_[slot]).value;
    }
    template <class T>
    T* Find() const {
        const std::size_t slot = TypeSlot<T>();
        if (slot >= stores_.size() || !stores_[slot]) {
            return nullptr;
        }
        return &static_cast<Store<T>&>(*stores_[slot]).value;
    }

    // The enabled components of kind T (a kind that declares `using ListedAs = T;`, and its
    // derived kinds), in no particular order.
    template <class T>
    EnabledView<T> All() const {
        return EnabledView<T>(EnabledListOf(TypeSlot<T>()).items());
    }

    Scene& CreateScene(std::string name);
    // Destroys every object of the scene (OnDestroy included) and drops the scene: at once
    // outside a frame, at the end of the frame when called from inside one.
    void UnloadScene(Scene& scene);
    // A scene is about to be unloaded, every object of it still whole.
    Event<Scene&> OnSceneUnloading;
    Scene* activeScene() const { return activeScene_; }
    void SetActiveScene(Scene& scene) { activeScene_ = &scene; }
    std::vector<Scene*> scenes() const;

    // The frame's per-component hooks, and how many components the next pass of one visits: the
    // started, active and enabled ones not known to lack it. For tests and benchmarks.
    enum class FrameHook { FixedUpdate, LogicUpdate, Update, LateUpdate };
    std::size_t VisitedCount(FrameHook hook) const;

    // One drawn frame of `realSeconds` that runs `logicFrames` logic frames: for a caller that
    // keeps its own clock (the simulator's scripts, replays). With `stopAfter`, which is asked
    // after each logic frame, the frame is cut short once it answers true. Returns the logic
    // frames run.
    int Frame(double realSeconds, int logicFrames, const std::function<bool()>& stopAfter = {});
    // One drawn frame of `realSeconds` that runs the logic frames the runtime's clock owes:
    // real time is summed, and the whole logic frames due run, at most clock().maxPerFrame.
    void Frame(double realSeconds);
    // The logic frames a drawn frame of `realSeconds` owes on the runtime's clock, at the pace
    // of the time (none while held; `speed` times as many otherwise).
    int DueLogicFrames(double realSeconds);
    FrameClock& clock() { return clock_; }
    // A new match starts its clock at 0: logic frames, game frames and fixed steps count from 0
    // again, and the delayed calls still pending keep what is left of their delays. Outside a
    // frame only (a scene builder runs there).
    void RestartGameClock();
    // Runs Start of every active component that has not started yet.
    void RunPendingStarts();
    // Runs `task` at the end of the current frame, after the destroyed objects are freed.
    void PostEndOfFrame(std::function<void()> task);

    // Clones a template under `parent` (nullptr: a root of the active scene).
    GameObject& Instantiate(const Template& source, GameObject* parent = nullptr);
    // Logs an error and returns nullptr for a template that is missing.
    GameObject* Instantiate(const TemplateRef& source, GameObject* parent = nullptr);
    void Destroy(GameObject& object);
    void Destroy(GameObject& object, float delaySeconds);
    void Destroy(Component& component);

    void SetInputStep(std::function<void()> step) { inputStep_ = std::move(step); }
    // Called at the start of every logic frame, before any component's part of it, whether or
    // not game time runs in it: where the match applies the commands given since the last one.
    // time().logicFrameCount() is still the count of the frames completed then.
    int AddLogicFrameListener(std::function<void()> listener);
    void RemoveLogicFrameListener(int id);
    // Called at the start of every fixed step, before any component's part of it: the renderer
    // keeps the poses of the step before, to draw moving objects between the last two steps.
    int AddFixedStepListener(std::function<void()> listener);
    void RemoveFixedStepListener(int id);
    void SetDrawStep(std::function<void()> step) { drawStep_ = std::move(step); }

    // Whether something draws this runtime's scenes: the game's renderer says so while it
    // exists. Without it, looks nobody would see (particles, models' turning, merged meshes) are
    // neither made nor moved; the rules never depend on it.
    bool presenting() const { return presenting_; }
    void SetPresenting(bool presenting) { presenting_ = presenting; }

    // While one exists, Awake of new components waits until the outermost scope closes, so a
    // template or scene builder can set every field before any component wakes up.
    class ConstructionScope {
    public:
        explicit ConstructionScope(Runtime& runtime);
        ~ConstructionScope();
        ConstructionScope(const ConstructionScope&) = delete;
        ConstructionScope& operator=(const ConstructionScope&) = delete;

    private:
        Runtime& runtime_;
    };

private:
    friend class Component;
    friend class GameObject;
    friend class Scene;

    struct StoreBase {
        virtual ~StoreBase() = default;
    };
    template <class T>
    struct Store : StoreBase {
        explicit Store(Runtime& runtime) requires std::is_constructible_v<T, Runtime&>
            : value(runtime) {}
        explicit Store(Runtime&) requires(!std::is_constructible_v<T, Runtime&>) {}
        T value;
    };

    enum Hook { kFixedUpdate, kLogicUpdate, kUpdate, kLateUpdate, kHookCount };
    struct HookEntry {
        Component* component;  // null once it left
        std::uint64_t serial;  // its place in creation order
    };
    struct HookList {
        std::vector<HookEntry> items;  // by serial
        bool holes = false;
    };

    void RegisterComponent(Component& component);
    void OnActivated(GameObject& object);
    void OnDeactivated(GameObject& object);
    void OnEnabledChanged(Component& component);
    void OnSleepChanged(Component& component);
    void WakeAndQueue(Component& component);
    void CallOnEnable(Component& component);
    void CallOnDisable(Component& component);
    void MarkDestroyed(GameObject& object);
    void MarkDestroyed(Component& component);
    void FreeDestroyed();
    void RunDestroyHooks(GameObject& object);
    void RunDestroyHook(Component& component);
    void Unhook(Component& component, int hook);
    void DropKindFromHook(std::size_t typeSlot, int hook);
    void QueueForHooks(Component& component);
    bool KindLacks(const Component& component, int hook) const;
    void ListWaiting();
    void CompactHookLists();
    EnabledList& EnabledListOf(std::size_t typeSlot) const;
    template <int H, class Call>
    void RunHook(Call call, const char* hookName);
    template <class Call>
    void Guarded(Component& component, const char* hookName, Call call) {
        try {
            call();
        } catch (const std::exception& error) {
            ReportHookError(component, hookName, error);
        }
    }
    void ReportHookError(Component& component, const char* hookName, const std::exception& error);
    void RunLogicFrame();

    Time time_;
    FrameClock clock_;
    Log log_;
    Scheduler scheduler_;
    Random random_;
    Random cosmeticRandom_;
    Resources resources_;
    std::vector<std::unique_ptr<StoreBase>> stores_;  // by type slot
    std::vector<std::size_t> storeOrder_;             // slots in the order they were made

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;

    std::array<HookList, kHookCount> hooks_;
    std::vector<Ref<Component>> waitingForHooks_;  // started or enabled since the last pass
    std::uint64_t nextSerial_ = 0;
    std::vector<std::uint8_t> missingHooksByType_;   // by type slot: hooks the kind lacks
    mutable std::vector<EnabledList> enabledLists_;  // by type slot of the listed kind
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Component>> pendingAwake_;
    int constructionDepth_ = 0;
    bool inFrame_ = false;

    std::vector<GameObject*> destroyedObjects_;
    std::vector<Component*> destroyedComponents_;
    std::vector<std::function<void()>> endOfFrameTasks_;

    std::function<void()> inputStep_;
    std::vector<std::pair<int, std::function<void()>>> fixedStepListeners_;
    std::vector<std::pair<int, std::function<void()>>> logicFrameListeners_;
    int nextListenerId_ = 1;
    bool presenting_ = false;
    std::function<void()> drawStep_;
};

}  // namespace engine
