#include "engine/scenes/SceneManager.h"

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

void SceneManager::Register(std::string name, Builder builder) {
    builders_[std::move(name)] = std::move(builder);
}

void SceneManager::LoadScene(std::string_view name) {
    if (!Has(name)) {
        runtime_.log().Error("Scenes: no scene named \"" + std::string(name) + "\"");
        return;
    }
    // The lambda owns a copy of the name, since the caller's view may be gone by the end of the
    // frame.
    runtime_.PostEndOfFrame([this, target = std::string(name)] { LoadSceneNow(target); });
}

Scene* SceneManager::LoadSceneNow(std::string_view name) {
    if (!Has(name)) {
        runtime_.log().Error("Scenes: no scene named \"" + std::string(name) + "\"");
        return nullptr;
    }
    for (Scene* scene : runtime_.scenes()) {
        runtime_.UnloadScene(*scene);
    }
    return AddSceneNow(name);
}

Scene* SceneManager::AddSceneNow(std::string_view name, bool makeActive) {
    const auto found = builders_.find(name);
    if (found == builders_.end()) {
        runtime_.log().Error("Scenes: no scene named \"" + std::string(name) + "\"");
        return nullptr;
    }
    Scene* previous = runtime_.activeScene();
    Scene& scene = runtime_.CreateScene(found->first);
    runtime_.SetActiveScene(scene);
    {
        Runtime::ConstructionScope scope(runtime_);
        found->second(scene);
    }
    // Its parts start at once, at the game time it was built: a scene loaded between frames
    // is ready before the next logic frame, whenever the screen draws that.
    runtime_.RunPendingStarts();
    if (!makeActive && previous != nullptr) {
        runtime_.SetActiveScene(*previous);
    }
    return &scene;
}

}  // namespace engine
