/*
 * Builds and searches a scene's object tree. A new object goes into exactly one owning list, the
 * scene's roots or its parent's children, and path lookups start from those roots.
 */
#include "engine/core/Scene.h"

#include "engine/core/Runtime.h"

namespace engine {

Scene::~Scene() = default;

GameObject& Scene::CreateObject(std::string name, GameObject* parent) {
    // The parent's scene wins over this one, so a child belongs to its parent's scene.
    Scene& owner = parent != nullptr ? parent->scene() : *this;
    std::unique_ptr<GameObject> object(new GameObject(owner, std::move(name)));
    GameObject& created = *object;
    if (parent != nullptr) {
        created.parent_ = parent;
        created.activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(std::move(object));
    } else {
        created.activeInHierarchy_ = true;
        roots_.push_back(std::move(object));
    }
    return created;
}

GameObject* Scene::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view rootName = path.substr(0, slash);
    for (GameObject* root : rootObjects()) {
        // Only the first root with a matching name is searched, even if the rest of the path fails
        // under it.
        if (root->name() == rootName) {
            return slash == std::string_view::npos ? root : root->FindChild(path.substr(slash + 1));
        }
    }
    return nullptr;
}

}  // namespace engine
