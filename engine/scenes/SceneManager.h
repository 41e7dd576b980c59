#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class Runtime;
class Scene;

// The registry of scene builders by name and the plain scene load.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    explicit SceneManager(Runtime& runtime) : runtime_(runtime) {}

    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const { return builders_.contains(name); }

    // At the end of the current frame, every loaded scene is unloaded and the named scene is
    // built in their place. An unknown name is an error line and changes nothing.
    void LoadScene(std::string_view name);
    // The same at once; for use outside a frame (start-up, tools, tests).
    Scene* LoadSceneNow(std::string_view name);
    // Builds the named scene beside the loaded ones, unloading none. It is the active scene
    // while it builds (so objects its components create land in it) and stays active only with
    // `makeActive`. An unknown name is an error line and nullptr.
    Scene* AddSceneNow(std::string_view name, bool makeActive = true);

private:
    Runtime& runtime_;
    std::map<std::string, Builder, std::less<>> builders_;
};

}  // namespace engine
