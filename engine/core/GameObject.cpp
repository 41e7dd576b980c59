/*
 * Keeps the object tree consistent: reparenting, sibling order, child lookup and the active state
 * handed down from parent to child. An object is owned by exactly one list, its parent's children_
 * or its scene's roots_, and siblingList() picks that list from parent_ and scene_. Destroyed
 * objects can still sit in these lists, so counts and lookups skip them, while moves work on the
 * raw list. Changes of active state go through RefreshActiveInHierarchy, which tells the runtime.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : name_(std::move(name)), scene_(&scene), transform_(*this) {}

GameObject::~GameObject() = default;

Runtime& GameObject::runtime() const {
    return scene_->runtime();
}

void GameObject::SetActive(bool active) {
    // A destroyed object only stores the flag; no activation hook runs for it.
    if (active == activeSelf_ || !IsAlive()) {
        activeSelf_ = active;
        return;
    }
    activeSelf_ = active;
    RefreshActiveInHierarchy();
}

void GameObject::RefreshActiveInHierarchy() {
    const bool parentActive = parent_ == nullptr || parent_->activeInHierarchy_;
    const bool now = IsAlive() && activeSelf_ && parentActive;
    // Children depend on this object only through activeInHierarchy_, so when it is unchanged the
    // walk stops here.
    if (now == activeInHierarchy_) {
        return;
    }
    // Set before the hooks and the recursion, because the children read this flag as their
    // parentActive.
    activeInHierarchy_ = now;
    if (now) {
        runtime().OnActivated(*this);
    } else {
        runtime().OnDeactivated(*this);
    }
    // By index: an activation hook may add children.
    for (std::size_t i = 0; i < children_.size(); ++i) {
        children_[i]->RefreshActiveInHierarchy();
    }
}

std::vector<std::unique_ptr<GameObject>>& GameObject::siblingList() {
    return parent_ != nullptr ? parent_->children_ : scene_->roots_;
}

void GameObject::SetSceneRecursive(Scene& scene) {
    scene_ = &scene;
    // Descendants hold their own scene_ pointer and reach the runtime through it, so the whole
    // subtree must switch.
    for (auto& child : children_) {
        child->SetSceneRecursive(scene);
    }
}

void GameObject::SetParent(GameObject* parent, bool worldPositionStays) {
    if (parent == parent_ || !IsAlive()) {
        return;
    }
    // Climbs from the new parent to its root; meeting this object, also when parent is the object
    // itself, would close a cycle.
    for (const GameObject* up = parent; up != nullptr; up = up->parent_) {
        if (up == this) {
            runtime().log().Error("SetParent: \"" + name_ +
                                  "\" cannot become a child of its own descendant \"" +
                                  parent->name_ + "\"");
            return;
        }
    }
    // Read while the old parent is still linked, since these values are restored after the move.
    const glm::vec3 worldPosition = transform_.position();
    const glm::quat worldRotation = transform_.rotation();
    const glm::vec3 worldScale = transform_.lossyScale();

    auto& from = siblingList();
    const auto it = std::find_if(from.begin(), from.end(),
                                 [this](const auto& sibling) { return sibling.get() == this; });
    // Ownership is held here between the two lists; erasing the entry without moving it out first
    // would delete this object.
    std::unique_ptr<GameObject> self = std::move(*it);
    from.erase(it);

    parent_ = parent;
    if (parent != nullptr && parent->scene_ != scene_) {
        SetSceneRecursive(*parent->scene_);
    }
    // parent_ has changed, so the same call now yields the destination list. A null parent leads
    // to the roots of the current scene.
    siblingList().push_back(std::move(self));

    if (worldPositionStays) {
        transform_.SetPosition(worldPosition);
        transform_.SetRotation(worldRotation);
        const glm::vec3 parentScale =
            parent != nullptr ? parent->transform_.lossyScale() : glm::vec3(1.0f);
        for (int axis = 0; axis < 3; ++axis) {
            // World scale 6 under a parent scale of 2 gives local scale 3. An axis where the
            // parent's scale is 0 cannot be divided and takes the world scale.
            transform_.localScale[axis] =
                parentScale[axis] != 0.0f ? worldScale[axis] / parentScale[axis] : worldScale[axis];
        }
    }
    RefreshActiveInHierarchy();
}

int GameObject::childCount() const {
    return static_cast<int>(std::count_if(children_.begin(), children_.end(),
                                          [](const auto& child) { return child->IsAlive(); }));
}

// Counts present children only; a negative or too large index gives nullptr.
GameObject* GameObject::GetChild(int index) const {
    int seen = 0;
    for (GameObject* child : children()) {
        if (seen++ == index) {
            return child;
        }
    }
    return nullptr;
}

// Descends one name per pass, taking the first present child that matches, without backtracking to
// a later one of the same name. An empty path returns this object.
GameObject* GameObject::FindChild(std::string_view path) const {
    const GameObject* current = this;
    while (!path.empty()) {
        const std::size_t slash = path.find('/');
        const std::string_view part = path.substr(0, slash);
        const GameObject* next = nullptr;
        for (GameObject* child : current->children()) {
            if (child->name_ == part) {
                next = child;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return const_cast<GameObject*>(current);
}

void GameObject::SetAsFirstSibling() {
    auto& list = siblingList();
    const auto it = std::find_if(list.begin(), list.end(),
                                 [this](const auto& sibling) { return sibling.get() == this; });
    // Rotating keeps the order of the others: moving C in A, B, C gives C, A, B.
    std::rotate(list.begin(), it, it + 1);
}

void GameObject::SetAsLastSibling() {
    auto& list = siblingList();
    const auto it = std::find_if(list.begin(), list.end(),
                                 [this](const auto& sibling) { return sibling.get() == this; });
    std::rotate(it, it + 1, list.end());
}

// Counts the present siblings ahead of this object, so with A, a destroyed B and C, the index of C
// is 1, as GetChild numbers them.
int GameObject::GetSiblingIndex() const {
    const auto& list = parent_ != nullptr ? parent_->children_ : scene_->roots_;
    int index = 0;
    for (const auto& sibling : list) {
        if (sibling.get() == this) {
            return index;
        }
        if (sibling->IsAlive()) {
            ++index;
        }
    }
    return -1;
}

GameObject& GameObject::CreateChild(std::string name) {
    return scene_->CreateObject(std::move(name), this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    Component& attached = *component;
    // The owner must be set before registration, so the runtime receives a component that already
    // knows its object.
    attached.gameObject_ = this;
    components_.push_back(std::move(component));
    runtime().RegisterComponent(attached);
}

}  // namespace engine
