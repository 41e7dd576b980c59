#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/core/TypeSlot.h"

namespace engine {

class Runtime;
class Scene;

// A scene object: name, tag, active flag, parent and ordered children, a transform and attached
// components. The scene owns its root objects; an object owns its components and children.
// A destroyed object is absent at once (it no longer shows among its parent's children) and is
// freed at the end of the frame.
class GameObject : public Object {
public:
    // Present children in order; tolerant of children being destroyed or appended meanwhile.
    class ChildRange {
    public:
        class Iterator {
        public:
            Iterator(const std::vector<std::unique_ptr<GameObject>>* list, std::size_t index)
                : list_(list), index_(index) {
                Skip();
            }
            GameObject* operator*() const { return (*list_)[index_].get(); }
            Iterator& operator++() {
                ++index_;
                Skip();
                return *this;
            }
            bool operator==(const Iterator& other) const {
                return AtEnd() == other.AtEnd() && (AtEnd() || index_ == other.index_);
            }

        private:
            bool AtEnd() const { return index_ >= list_->size(); }
            void Skip() {
                while (!AtEnd() && !(*list_)[index_]->IsAlive()) {
                    ++index_;
                }
            }
            const std::vector<std::unique_ptr<GameObject>>* list_;
            std::size_t index_;
        };

        explicit ChildRange(const std::vector<std::unique_ptr<GameObject>>& list) : list_(list) {}
        Iterator begin() const { return Iterator(&list_, 0); }
        Iterator end() const { return Iterator(&list_, list_.size()); }

    private:
        const std::vector<std::unique_ptr<GameObject>>& list_;
    };

    ~GameObject() override;

    const std::string& name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    // Render layer, 0 to 31: cameras and passes draw the layers of their masks.
    int layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer < 0 ? 0 : (layer > 31 ? 31 : layer); }

    bool activeSelf() const { return activeSelf_; }
    bool activeInHierarchy() const { return activeInHierarchy_; }
    void SetActive(bool active);

    Transform& transform() { return transform_; }
    const Transform& transform() const { return transform_; }
    Scene& scene() const { return *scene_; }
    Runtime& runtime() const;

    GameObject* parent() const { return parent_; }
    // Moves the object under a new parent (nullptr: a root of its scene) as the last child.
    // With worldPositionStays the world position, rotation and scale are kept.
    void SetParent(GameObject* parent, bool worldPositionStays = true);
    ChildRange children() const { return ChildRange(children_); }
    int childCount() const;
    GameObject* GetChild(int index) const;
    // Finds a descendant by a path of names separated by '/', such as "Panel/Btn_OK".
    GameObject* FindChild(std::string_view path) const;
    void SetAsFirstSibling();
    void SetAsLastSibling();
    int GetSiblingIndex() const;
    // A new empty child object, last among the children.
    GameObject& CreateChild(std::string name);

    template <class T, class... Args>
    T& AddComponent(Args&&... args) {
        auto component = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *component;
        Component& base = added;
        base.typeSlot_ = TypeSlot<T>();
        if constexpr (requires { typename T::ListedAs; }) {
            base.listType_ = TypeSlot<typename T::ListedAs>();
        }
        Attach(std::move(component));
        return added;
    }

    template <class T>
    T* GetComponent() const {
        for (const auto& component : components_) {
            if (component->IsAlive()) {
                if (auto* found = dynamic_cast<T*>(component.get())) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponents() const {
        std::vector<T*> found;
        for (const auto& component : components_) {
            if (component->IsAlive()) {
                if (auto* match = dynamic_cast<T*>(component.get())) {
                    found.push_back(match);
                }
            }
        }
        return found;
    }

    // Searches this object and then its descendants, depth first in child order.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (T* own = GetComponent<T>()) {
            return own;
        }
        for (GameObject* child : children()) {
            if (T* found = child->GetComponentInChildren<T>(includeInactive)) {
                return found;
            }
        }
        return nullptr;
    }

    template <class T>
    std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
        std::vector<T*> found;
        CollectInChildren(found, includeInactive);
        return found;
    }

private:
    friend class Runtime;
    friend class Scene;

    GameObject(Scene& scene, std::string name);

    template <class T>
    void CollectInChildren(std::vector<T*>& found, bool includeInactive) const {
        if (!includeInactive && !activeInHierarchy_) {
            return;
        }
        for (T* own : GetComponents<T>()) {
            found.push_back(own);
        }
        for (GameObject* child : children()) {
            child->CollectInChildren(found, includeInactive);
        }
    }

    void Attach(std::unique_ptr<Component> component);
    std::vector<std::unique_ptr<GameObject>>& siblingList();
    void RefreshActiveInHierarchy();
    void SetSceneRecursive(Scene& scene);

    std::string name_;
    std::string tag_;
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = false;
    Scene* scene_;
    GameObject* parent_ = nullptr;
    std::vector<std::unique_ptr<GameObject>> children_;
    std::vector<std::unique_ptr<Component>> components_;
    Transform transform_;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_->GetComponent<T>();
}

template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
    return gameObject_->GetComponentInChildren<T>(includeInactive);
}

}  // namespace engine
