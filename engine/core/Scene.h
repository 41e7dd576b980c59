#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

class Runtime;

// A loaded scene: owns its root objects.
class Scene {
public:
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    const std::string& name() const { return name_; }
    Runtime& runtime() const { return runtime_; }

    // A new object, last among the roots or among the parent's children.
    GameObject& CreateObject(std::string name, GameObject* parent = nullptr);
    GameObject::ChildRange rootObjects() const { return GameObject::ChildRange(roots_); }
    // Finds an object by a path of names from a root, such as "Canvas_HUD/Text_Coin".
    GameObject* Find(std::string_view path) const;

private:
    friend class Runtime;
    friend class GameObject;

    Scene(Runtime& runtime, std::string name) : runtime_(runtime), name_(std::move(name)) {}

    Runtime& runtime_;
    std::string name_;
    std::vector<std::unique_ptr<GameObject>> roots_;
};

}  // namespace engine
