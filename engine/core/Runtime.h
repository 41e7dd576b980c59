#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Resources.h"
#include "engine/core/Scheduler.h"
#include "engine/core/Template.h"
#include "engine/core/Time.h"
#include "engine/platform/PointerInput.h"

namespace engine {

class Component;
class GameObject;
class Scene;
class SceneManager;

// Runs the loaded scenes: the object lifecycle, the frame loop, game time, the scheduler, the
// random sources, the log and the resources. One frame, in order:
//   1. input (the platform's hook);
//   2. fixed steps while the accumulated game time lasts: Start of new components, then
//      FixedUpdate of every active component in creation order;
//   3. Start of new components, then Update;
//   4. the delayed and repeating calls that are due;
//   5. LateUpdate, then the destroyed objects are freed (OnDestroy first), then drawing.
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
    // The pointer as the platform last reported it; the window feeds it at the start of a frame
    // (tests and headless runs apply events to it themselves).
    PointerInput& input() { return input_; }
    SceneManager& sceneManager() { return *sceneManager_; }

    Scene& CreateScene(std::string name);
    // Destroys every object of the scene (OnDestroy included) and drops the scene: at once
    // outside a frame, at the end of the frame when called from inside one.
    void UnloadScene(Scene& scene);
    Scene* activeScene() const { return activeScene_; }
    void SetActiveScene(Scene& scene) { activeScene_ = &scene; }
    std::vector<Scene*> scenes() const;

    // One whole frame of `frameSeconds` real time.
    void Frame(double frameSeconds);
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
    // Called at the start of every fixed step, before any component's part of it: the renderer
    // keeps the poses of the step before, to draw moving objects between the last two steps.
    int AddFixedStepListener(std::function<void()> listener);
    void RemoveFixedStepListener(int id);
    void SetDrawStep(std::function<void()> step) { drawStep_ = std::move(step); }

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

    void RegisterComponent(Component& component);
    void OnActivated(GameObject& object);
    void OnDeactivated(GameObject& object);
    void OnEnabledChanged(Component& component);
    void WakeAndQueue(Component& component);
    void MarkDestroyed(GameObject& object);
    void MarkDestroyed(Component& component);
    void FreeDestroyed();
    void RunDestroyHooks(GameObject& object);
    void RunDestroyHook(Component& component);
    void CompactComponents();
    template <class Hook>
    void ForEachActive(Hook hook, const char* hookName);
    void Guarded(Component& component, const char* hookName, const std::function<void()>& call);

    Time time_;
    Log log_;
    Scheduler scheduler_;
    Random random_;
    Random cosmeticRandom_;
    Resources resources_;
    PointerInput input_;
    std::unique_ptr<SceneManager> sceneManager_;

    std::vector<std::unique_ptr<Scene>> scenes_;
    Scene* activeScene_ = nullptr;

    std::vector<Component*> components_;  // creation order; null once destroyed
    bool componentsRemoved_ = false;
    std::vector<Ref<Component>> startQueue_;
    std::vector<Ref<Component>> pendingAwake_;
    int constructionDepth_ = 0;
    bool inFrame_ = false;

    std::vector<GameObject*> destroyedObjects_;
    std::vector<Component*> destroyedComponents_;
    std::vector<std::function<void()>> endOfFrameTasks_;

    std::function<void()> inputStep_;
    std::vector<std::pair<int, std::function<void()>>> fixedStepListeners_;
    int nextListenerId_ = 1;
    std::function<void()> drawStep_;
};

}  // namespace engine
