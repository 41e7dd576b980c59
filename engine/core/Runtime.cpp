/*
 * Runs the scenes' components frame by frame: input, the due logic frames, the Update and
 * LateUpdate passes, freeing, posted tasks, then drawing. A new component goes from
 * RegisterComponent through Awake and OnEnable to the start queue, and after Start it waits until
 * ListWaiting puts it in the hook lists that RunHook walks. Those lists hold plain pointers, so a
 * component's hookIndex_ must match its slot, and leaving a list clears the slot at once.
 * Destruction has two phases: marking takes effect at once, while OnDestroy and the freeing wait
 * for FreeDestroyed.
 */
#include "engine/core/Runtime.h"

#include <algorithm>
#include <exception>
#include <stdexcept>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeName.h"

namespace engine {

// Flipping bits of the seed keeps the cosmetic source from starting on the same seed as the game's
// source.
Runtime::Runtime(std::uint32_t seed)
    : scheduler_(log_), random_(seed), cosmeticRandom_(seed ^ 0x9E3779B9u), resources_(log_) {}

Runtime::~Runtime() {
    // Relies on no frame being in progress: only then does UnloadScene shorten the list at once,
    // which is what ends this loop.
    while (!scenes_.empty()) {
        UnloadScene(*scenes_.back());
    }
    // The stores go after the scenes, so OnDestroy hooks run while the stores still exist.
    for (auto slot = storeOrder_.rbegin(); slot != storeOrder_.rend(); ++slot) {
        stores_[*slot].reset();
    }
}

Scene& Runtime::CreateScene(std::string name) {
    scenes_.push_back(std::unique_ptr<Scene>(new Scene(*this, std::move(name))));
    Scene& scene = *scenes_.back();
    if (activeScene_ == nullptr) {
        activeScene_ = &scene;
    }
    return scene;
}

std::vector<Scene*> Runtime::scenes() const {
    std::vector<Scene*> out;
    for (const auto& scene : scenes_) {
        out.push_back(scene.get());
    }
    return out;
}

void Runtime::UnloadScene(Scene& scene) {
    if (inFrame_) {
        // Freeing a whole scene in the middle of the loop would pull objects from under it.
        PostEndOfFrame([this, &scene] {
            // Two requests in one frame post two tasks. The second finds the scene gone by
            // comparing addresses, without reading the freed scene.
            if (std::any_of(scenes_.begin(), scenes_.end(),
                            [&scene](const auto& s) { return s.get() == &scene; })) {
                UnloadScene(scene);
            }
        });
        return;
    }
    OnSceneUnloading.Invoke(scene);
    for (GameObject* root : scene.rootObjects()) {
        Destroy(*root);
    }
    // Runs the OnDestroy hooks and frees the objects while the scene itself still exists.
    FreeDestroyed();
    std::erase_if(scenes_, [&scene](const auto& owned) { return owned.get() == &scene; });
    if (activeScene_ == &scene) {
        activeScene_ = scenes_.empty() ? nullptr : scenes_.front().get();
    }
}

void Runtime::ReportHookError(Component& component, const char* hookName,
                              const std::exception& error) {
    log_.Error("Exception in " + TypeName(typeid(component)) + "." + hookName + " on \"" +
               component.gameObject().name() + "\": " + error.what());
}

// Walks the list of hook H in order of serial, which is the order of registration. A component
// that is disabled or destroyed during the pass has its slot cleared, not erased, so the positions
// of the others hold.
template <int H, class Call>
void Runtime::RunHook(Call call, const char* hookName) {
    ListWaiting();
    // Components started or enabled meanwhile wait for the next pass; those that left are null.
    std::vector<HookEntry>& items = hooks_[H].items;
    const std::size_t count = items.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component* component = items[i].component;
        if (component == nullptr || !component->isActiveAndEnabled()) {
            continue;
        }
        Guarded(*component, hookName, [&] { call(*component); });
        if ((component->missingHooks_ & (1u << H)) != 0) {
            // The kind has no such hook: none of its components is visited for it again.
            DropKindFromHook(component->typeSlot_, H);
        }
    }
}

int Runtime::DueLogicFrames(double realSeconds) {
    if (time_.held()) {
        clock_.Reset();  // held time is not owed: resuming does not catch up
        return 0;
    }
    return clock_.Advance(realSeconds, time_.speed());
}

void Runtime::Frame(double realSeconds) {
    const int due = DueLogicFrames(realSeconds);
    // Read after DueLogicFrames has advanced or reset the clock, so it is what this frame leaves
    // owed.
    time_.drawLeadSeconds_ = clock_.owed();
    Frame(realSeconds, due);
}

// Returns how many logic frames ran. stopAfter is asked after each one, so with 5 due and a stop
// after the second the result is 2, and the hooks and drawing below still run.
int Runtime::Frame(double realSeconds, int logicFrames, const std::function<bool()>& stopAfter) {
    inFrame_ = true;
    // A negative duration counts as 0, so unscaled time does not run backwards.
    const double unscaled = std::max(0.0, realSeconds);
    ++time_.frameCount_;
    time_.unscaledDeltaTime_ = static_cast<float>(unscaled);
    time_.unscaledTime_ += unscaled;
    // The cap applies before scale and speed, so the result may exceed it. A 0.01 s frame below
    // the cap, at time scale 1 and speed 3, gives 0.03 s; while time is held it is 0.
    time_.drawnDeltaTime_ = std::min(static_cast<float>(unscaled), Time::maximumDeltaTime) *
                            time_.timeScale_ *
                            (time_.held_ ? 0.0f : static_cast<float>(time_.speed_));

    if (inputStep_) {
        inputStep_();
    }
    int ran = 0;
    while (ran < logicFrames) {
        RunLogicFrame();
        ++ran;
        if (stopAfter && stopAfter()) {
            break;
        }
    }

    // No Start here: components start in logic frames only (the next one, at its game time),
    // so when a part of the rules starts never depends on how the frames were drawn.
    RunHook<kUpdate>([](Component& c) { c.Update(); }, "Update");
    RunHook<kLateUpdate>([](Component& c) { c.LateUpdate(); }, "LateUpdate");

    FreeDestroyed();
    // Must come before the tasks run: a posted UnloadScene would otherwise see a frame in progress
    // and post itself again without end.
    inFrame_ = false;
    while (!endOfFrameTasks_.empty()) {
        // The batch is moved out because a task may post another, which would disturb the walk.
        // The new one runs in the next round of this loop, still in this frame.
        auto tasks = std::move(endOfFrameTasks_);
        endOfFrameTasks_.clear();
        for (auto& task : tasks) {
            task();
        }
        FreeDestroyed();
    }

    // Drawing comes after the freeing and the posted tasks, so it sees the world as the frame
    // leaves it.
    if (drawStep_) {
        drawStep_();
    }
    return ran;
}

// One step of the rules. The listeners, the logic frame count and pending starts go on while time
// is held; game time, fixed steps, LogicUpdate and scheduled calls do not.
void Runtime::RunLogicFrame() {
    time_.inLogicFrame_ = true;
    // The listeners run first and see the count of the logic frames completed: the frame a
    // command applied now is stamped with. By index: a listener may add another.
    for (std::size_t i = 0; i < logicFrameListeners_.size(); ++i) {
        // A copy, since a listener that adds another may make the vector reallocate and destroy
        // the function being run.
        const auto listener = logicFrameListeners_[i].second;
        listener();
    }
    ++time_.logicFrameCount_;
    if (time_.running()) {
        // Game time moves on first: a component started now sees the frame's time.
        ++time_.gameFrameCount_;
        RunPendingStarts();
        // A total since the clock started, not a number for this frame: with 12 due in total and
        // 10 done, two steps run; with 12 done, none.
        const std::int64_t steps = Time::FixedStepsAfter(time_.gameFrameCount_);
        while (time_.fixedStepCount_ < steps) {
            ++time_.fixedStepCount_;
            time_.inFixedStep_ = true;
            for (const auto& [id, listener] : fixedStepListeners_) {
                listener();
            }
            // Components made by the listeners get their Start before this step's FixedUpdate
            // pass.
            RunPendingStarts();
            RunHook<kFixedUpdate>([](Component& c) { c.FixedUpdate(); }, "FixedUpdate");
            time_.inFixedStep_ = false;
        }
        RunPendingStarts();
        RunHook<kLogicUpdate>([](Component& c) { c.LogicUpdate(); }, "LogicUpdate");
        // What a scheduled call creates has its Start in the next logic frame, as no pass over the
        // start queue follows in this one.
        scheduler_.RunDue(time_.time());
    } else {
        RunPendingStarts();  // what the commands made is set up even while time holds
    }
    FreeDestroyed();
    time_.inLogicFrame_ = false;
}

void Runtime::RestartGameClock() {
    if (inFrame_) {
        throw std::logic_error("RestartGameClock inside a frame");
    }
    // The scheduler needs the time before the restart, so this comes before the counts are
    // cleared.
    scheduler_.Rebase(time_.time());
    time_.logicFrameCount_ = 0;
    time_.gameFrameCount_ = 0;
    time_.fixedStepCount_ = 0;
}

// Both kinds of listener draw ids from one counter, so an id given to the other kind's Remove
// method matches nothing.
int Runtime::AddLogicFrameListener(std::function<void()> listener) {
    logicFrameListeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void Runtime::RemoveLogicFrameListener(int id) {
    std::erase_if(logicFrameListeners_, [id](const auto& entry) { return entry.first == id; });
}

int Runtime::AddFixedStepListener(std::function<void()> listener) {
    fixedStepListeners_.emplace_back(nextListenerId_, std::move(listener));
    return nextListenerId_++;
}

void Runtime::RemoveFixedStepListener(int id) {
    std::erase_if(fixedStepListeners_, [id](const auto& entry) { return entry.first == id; });
}

// A task posted outside a frame waits for the end of the next one.
void Runtime::PostEndOfFrame(std::function<void()> task) {
    endOfFrameTasks_.push_back(std::move(task));
}

void Runtime::RunPendingStarts() {
    // By index, because a Start may create components that join the queue; those are started in
    // this same call.
    for (std::size_t i = 0; i < startQueue_.size(); ++i) {
        Component* component = startQueue_[i].get();
        if (component == nullptr) {
            continue;
        }
        // Cleared before the test below, so a component passed over as inactive can be queued
        // again by WakeAndQueue.
        component->startQueued_ = false;
        if (component->started_ || !component->isActiveAndEnabled()) {
            continue;  // queued again when it becomes active
        }
        component->started_ = true;
        // Queued before Start runs. If Start disables or destroys the component, ListWaiting
        // leaves it out.
        QueueForHooks(*component);
        Guarded(*component, "Start", [component] { component->Start(); });
    }
    startQueue_.clear();
}

GameObject& Runtime::Instantiate(const Template& source, GameObject* parent) {
    Scene* scene = parent != nullptr ? &parent->scene() : activeScene_;
    if (scene == nullptr) {
        throw std::logic_error("Instantiate of \"" + source.name() + "\" with no scene loaded");
    }
    // Holds back Awake until the whole template is built, so an Awake can find the other parts of
    // its object. The scope ends on return, after Build.
    ConstructionScope scope(*this);
    GameObject& object = scene->CreateObject(source.name(), parent);
    source.Build(object);
    return object;
}

// A missing template is logged and gives nullptr; having no scene to hold the object still throws,
// as in the overload above.
GameObject* Runtime::Instantiate(const TemplateRef& source, GameObject* parent) {
    if (!source) {
        log_.Error(parent != nullptr ? "Instantiate: the template to make under \"" +
                                           parent->name() + "\" is missing"
                                     : std::string("Instantiate: the template is missing"));
        return nullptr;
    }
    return &Instantiate(*source, parent);
}

Runtime::ConstructionScope::ConstructionScope(Runtime& runtime) : runtime_(runtime) {
    ++runtime_.constructionDepth_;
}

Runtime::ConstructionScope::~ConstructionScope() {
    // Only the outermost scope wakes anything. When a Build instantiates a second template the
    // depth goes 1, 2, 1, 0, and the components of both wake at 0.
    if (--runtime_.constructionDepth_ > 0) {
        return;
    }
    // Moved out first, since an Awake may instantiate more: that opens a scope of its own, which
    // fills and empties pendingAwake_ during this walk.
    auto pending = std::move(runtime_.pendingAwake_);
    runtime_.pendingAwake_.clear();
    for (const Ref<Component>& ref : pending) {
        if (Component* component = ref.get();
            component && component->gameObject().activeInHierarchy()) {
            runtime_.WakeAndQueue(*component);
        }
    }
}

void Runtime::RegisterComponent(Component& component) {
    // Serials only rise and stay with the component, so one that is enabled again returns to its
    // old place in the hook order.
    component.serial_ = nextSerial_++;
    if (constructionDepth_ > 0) {
        pendingAwake_.emplace_back(component);
    } else if (component.gameObject().activeInHierarchy()) {
        WakeAndQueue(component);
    }
}

// Brings a component as far as its state allows: Awake needs only an active object, while OnEnable
// and Start need the component enabled too. The flags make repeated calls harmless, and the state
// is tested again after each hook because the hook may have changed it.
void Runtime::WakeAndQueue(Component& component) {
    if (!component.IsAlive()) {
        return;
    }
    if (!component.awoken_) {
        component.awoken_ = true;
        Guarded(component, "Awake", [&component] { component.Awake(); });
    }
    if (!component.isActiveAndEnabled()) {
        return;
    }
    if (!component.enabledCalled_) {
        CallOnEnable(component);
    }
    if (!component.started_ && !component.startQueued_ && component.isActiveAndEnabled()) {
        component.startQueued_ = true;
        startQueue_.emplace_back(component);
    }
}

void Runtime::CallOnEnable(Component& component) {
    component.enabledCalled_ = true;
    // One not yet started is left to RunPendingStarts, so no frame hook reaches a component before
    // its Start.
    if (component.started_) {
        QueueForHooks(component);
    }
    if (component.listType_ != Component::kNotListed) {
        // Added before OnEnable, and in CallOnDisable removed after OnDisable, so the component is
        // in its enabled list during both hooks.
        EnabledListOf(component.listType_).Add(component, component.listSlot_);
    }
    Guarded(component, "OnEnable", [&component] { component.OnEnable(); });
}

void Runtime::CallOnDisable(Component& component) {
    component.enabledCalled_ = false;
    for (int hook = 0; hook < kHookCount; ++hook) {
        Unhook(component, hook);
    }
    Guarded(component, "OnDisable", [&component] { component.OnDisable(); });
    if (component.listType_ != Component::kNotListed) {
        EnabledListOf(component.listType_).Remove(component.listSlot_);
    }
}

// Grows the table when a type slot is first asked for: with 3 lists present, slot 5 makes it 6
// long, the new lists empty.
EnabledList& Runtime::EnabledListOf(std::size_t typeSlot) const {
    if (typeSlot >= enabledLists_.size()) {
        enabledLists_.resize(typeSlot + 1);
    }
    return enabledLists_[typeSlot];
}

void Runtime::OnActivated(GameObject& object) {
    // By index: Awake or OnEnable may add components to the same object.
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        if (constructionDepth_ > 0) {
            // May add a component that RegisterComponent has already added; the flags in
            // WakeAndQueue keep it from waking twice.
            pendingAwake_.emplace_back(component);
        } else {
            WakeAndQueue(component);
        }
    }
}

void Runtime::OnDeactivated(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        Component& component = *object.components_[i];
        // OnDisable goes only to components whose OnEnable was called, which keeps the two paired.
        if (component.enabledCalled_) {
            CallOnDisable(component);
        }
    }
}

void Runtime::OnEnabledChanged(Component& component) {
    // Under an inactive object nothing happens now; OnActivated reads the enabled state when the
    // object becomes active.
    if (!component.gameObject().activeInHierarchy() || !component.IsAlive()) {
        return;
    }
    if (component.enabled_) {
        if (constructionDepth_ > 0) {
            pendingAwake_.emplace_back(component);
        } else {
            WakeAndQueue(component);
        }
    } else if (component.enabledCalled_) {
        CallOnDisable(component);
    }
}

// Ends the component's life for references and frame hooks only. OnDisable, OnDestroy and leaving
// the enabled list follow in RunDestroyHook, and the memory stays until FreeDestroyed.
void Runtime::MarkDestroyed(Component& component) {
    component.MarkDestroyed();
    for (int hook = 0; hook < kHookCount; ++hook) {
        Unhook(component, hook);
    }
}

// Clears the slot instead of erasing it, as erasing would shift the indices of later components
// and upset a pass in progress. Unhooking B from A, B, C leaves A, null, C, with C still at index
// 2. Does nothing for a component not listed.
void Runtime::Unhook(Component& component, int hook) {
    std::uint32_t& index = component.hookIndex_[hook];
    if (index == Component::kNotListed) {
        return;
    }
    hooks_[hook].items[index].component = nullptr;
    hooks_[hook].holes = true;
    index = Component::kNotListed;
}

void Runtime::DropKindFromHook(std::size_t typeSlot, int hook) {
    if (typeSlot >= missingHooksByType_.size()) {
        missingHooksByType_.resize(typeSlot + 1, 0);
    }
    // One byte per kind with one bit per hook, so there is room for 8 hooks; hook 2 sets the value
    // 4. KindLacks reads it to keep later components of the kind off the list.
    missingHooksByType_[typeSlot] |= static_cast<std::uint8_t>(1u << hook);
    // Once per kind and hook: the list is walked, not the world.
    for (HookEntry& entry : hooks_[hook].items) {
        if (entry.component != nullptr && entry.component->typeSlot_ == typeSlot) {
            Unhook(*entry.component, hook);
        }
    }
}

// A sleeping component leaves the hook lists without an OnDisable and stays in its enabled list.
// One woken before its Start is queued later, by RunPendingStarts.
void Runtime::OnSleepChanged(Component& component) {
    if (component.sleeping_) {
        for (int hook = 0; hook < kHookCount; ++hook) {
            Unhook(component, hook);
        }
    } else if (component.started_ && component.enabledCalled_) {
        QueueForHooks(component);
    }
}

// Joining waits for the next RunHook, so a list is not reordered under a running pass. The flag
// keeps a component from waiting twice.
void Runtime::QueueForHooks(Component& component) {
    if (!component.hooksQueued_) {
        component.hooksQueued_ = true;
        waitingForHooks_.emplace_back(component);
    }
}

bool Runtime::KindLacks(const Component& component, int hook) const {
    const std::size_t type = component.typeSlot_;
    // A type past the end of the table has had no hook found missing, so it counts as having them
    // all.
    return type < missingHooksByType_.size() && (missingHooksByType_[type] & (1u << hook)) != 0;
}

void Runtime::ListWaiting() {
    if (waitingForHooks_.empty()) {
        return;
    }
    std::vector<HookEntry> joining;
    joining.reserve(waitingForHooks_.size());
    for (const Ref<Component>& ref : waitingForHooks_) {
        if (Component* component = ref.get()) {
            component->hooksQueued_ = false;
            // Disabled or asleep again meanwhile: it joins when it is enabled or woken next.
            if (component->isActiveAndEnabled() && !component->sleeping_) {
                joining.push_back({component, component->serial_});
            }
        }
    }
    waitingForHooks_.clear();
    // Mostly new components, which go at the end; one enabled again goes back in its place.
    std::sort(joining.begin(), joining.end(),
              [](const HookEntry& a, const HookEntry& b) { return a.serial < b.serial; });
    for (int hook = 0; hook < kHookCount; ++hook) {
        std::vector<HookEntry>& items = hooks_[hook].items;
        const std::size_t before = items.size();
        for (const HookEntry& entry : joining) {
            if (entry.component->hookIndex_[hook] == Component::kNotListed &&
                !KindLacks(*entry.component, hook)) {
                items.push_back(entry);
            }
        }
        const auto added = items.begin() + static_cast<std::ptrdiff_t>(before);
        std::size_t firstMoved = before;
        // Appending is enough when the first newcomer has a higher serial than the last entry.
        // With 3, 8, 9 listed, 10 and 12 are appended, but 5 and 12 need the merge into 3, 5, 8,
        // 9, 12. Cleared slots keep their serial, so they sort too.
        if (before > 0 && added != items.end() && added->serial < items[before - 1].serial) {
            std::inplace_merge(
                items.begin(), added, items.end(),
                [](const HookEntry& a, const HookEntry& b) { return a.serial < b.serial; });
            // The merge may have moved any entry, so the stored indices are rewritten from the
            // start.
            firstMoved = 0;
        }
        for (std::size_t i = firstMoved; i < items.size(); ++i) {
            if (items[i].component != nullptr) {
                items[i].component->hookIndex_[hook] = static_cast<std::uint32_t>(i);
            }
        }
    }
}

// Counts what the next pass would find, without changing the lists: the filled slots plus the
// waiting components that ListWaiting would admit. The tests repeat those of ListWaiting and must
// change with them.
std::size_t Runtime::VisitedCount(FrameHook hook) const {
    const int h = static_cast<int>(hook);
    std::size_t count = 0;
    for (const HookEntry& entry : hooks_[h].items) {
        count += entry.component != nullptr ? 1 : 0;
    }
    for (const Ref<Component>& ref : waitingForHooks_) {
        const Component* component = ref.get();
        if (component != nullptr && component->isActiveAndEnabled() && !component->sleeping_ &&
            component->hookIndex_[h] == Component::kNotListed && !KindLacks(*component, h)) {
            ++count;
        }
    }
    return count;
}

// Marks the whole subtree at once, so references to any part of it read as none before the first
// OnDestroy runs. Children already dead are skipped, since their own subtrees were marked with
// them.
void Runtime::MarkDestroyed(GameObject& object) {
    object.MarkDestroyed();
    object.activeInHierarchy_ = false;
    for (auto& component : object.components_) {
        if (component->IsAlive()) {
            MarkDestroyed(*component);
        }
    }
    for (auto& child : object.children_) {
        if (child->IsAlive()) {
            MarkDestroyed(*child);
        }
    }
}

void Runtime::Destroy(GameObject& object) {
    if (!object.IsAlive()) {
        return;
    }
    MarkDestroyed(object);
    // Only the top object is queued; RunDestroyHooks reaches its components and children from
    // there. The test above keeps it from being queued twice.
    destroyedObjects_.push_back(&object);
}

void Runtime::Destroy(GameObject& object, float delaySeconds) {
    if (delaySeconds <= 0) {
        Destroy(object);
        return;
    }
    // The delay is in game time, and due calls run only in logic frames where time moves. The
    // target is held by reference, so an object destroyed earlier is left alone.
    scheduler_.Invoke(object, "Destroy", time_.time(), DecimalSeconds(delaySeconds),
                      [this, target = Ref<GameObject>(object)] {
                          if (GameObject* alive = target.get()) {
                              Destroy(*alive);
                          }
                      });
}

void Runtime::Destroy(Component& component) {
    if (!component.IsAlive()) {
        return;
    }
    MarkDestroyed(component);
    destroyedComponents_.push_back(&component);
}

void Runtime::RunDestroyHook(Component& component) {
    // A component can be reached twice, once queued by itself and once through its destroyed
    // owner, but its hooks run once.
    if (component.destroyHookRun_) {
        return;
    }
    component.destroyHookRun_ = true;
    if (component.enabledCalled_) {
        CallOnDisable(component);
    }
    // One that never woke, such as a part of an object that was never active, gets no OnDestroy.
    if (component.awoken_) {
        Guarded(component, "OnDestroy", [&component] { component.OnDestroy(); });
    }
}

// An object's own components come before its children. By index, since a hook may add to either
// list.
void Runtime::RunDestroyHooks(GameObject& object) {
    for (std::size_t i = 0; i < object.components_.size(); ++i) {
        RunDestroyHook(*object.components_[i]);
    }
    for (std::size_t i = 0; i < object.children_.size(); ++i) {
        RunDestroyHooks(*object.children_[i]);
    }
}

void Runtime::FreeDestroyed() {
    // First every OnDestroy, which may destroy further objects, until no hook is left to run;
    // only then is anything freed, so no hook ever sees freed memory.
    std::vector<GameObject*> objects;
    std::vector<Component*> components;
    while (!destroyedObjects_.empty() || !destroyedComponents_.empty()) {
        // Moved out because the hooks below may queue more; the outer loop then takes those in
        // another round.
        auto newComponents = std::move(destroyedComponents_);
        destroyedComponents_.clear();
        for (Component* component : newComponents) {
            RunDestroyHook(*component);
            components.push_back(component);
        }
        auto newObjects = std::move(destroyedObjects_);
        destroyedObjects_.clear();
        for (GameObject* object : newObjects) {
            RunDestroyHooks(*object);
            objects.push_back(object);
        }
    }
    // Parts of a destroyed object go with it; free the rest from their living owners.
    for (Component* component : components) {
        // Reads the owner, so this loop must come before the objects are freed.
        GameObject& owner = *component->gameObject_;
        if (owner.IsAlive()) {
            std::erase_if(owner.components_,
                          [component](const auto& c) { return c.get() == component; });
        }
    }
    // Each list that loses objects is compacted once, in order: a scene's roots may be
    // thousands long, and a frame may free hundreds of them.
    std::vector<std::vector<std::unique_ptr<GameObject>>*> lists;
    for (GameObject* object : objects) {
        // An object whose parent is dead is freed along with that parent. If a child and then its
        // parent are destroyed in one frame, both are queued but only the list holding the parent
        // is compacted.
        if (object->parent_ == nullptr || object->parent_->IsAlive()) {
            lists.push_back(&object->siblingList());
        }
    }
    std::sort(lists.begin(), lists.end());
    lists.erase(std::unique(lists.begin(), lists.end()), lists.end());
    // Matched by address, so the objects that stay are not read (a cache miss each).
    std::vector<const GameObject*> freed(objects.begin(), objects.end());
    std::sort(freed.begin(), freed.end());
    for (auto* list : lists) {
        std::erase_if(*list, [&freed](const auto& o) {
            return std::binary_search(freed.begin(), freed.end(), o.get());
        });
    }
    // The callers reach this between hook passes, when it is fine to shift the entries a pass
    // would walk by index.
    CompactHookLists();
}

void Runtime::CompactHookLists() {
    // Only the lists are walked, never the world: their length is the components with hooks.
    for (int hook = 0; hook < kHookCount; ++hook) {
        HookList& list = hooks_[hook];
        if (!list.holes) {
            continue;
        }
        std::erase_if(list.items,
                      [](const HookEntry& entry) { return entry.component == nullptr; });
        for (std::size_t i = 0; i < list.items.size(); ++i) {
            // Closing a hole moves the entries after it: A, null, C becomes A, C, and the index of
            // C goes from 2 to 1. Unhook would clear the wrong slot if this were not updated.
            list.items[i].component->hookIndex_[hook] = static_cast<std::uint32_t>(i);
        }
        list.holes = false;
    }
}

}  // namespace engine
