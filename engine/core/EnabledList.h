#pragma once

#include <cstddef>
#include <iterator>
#include <vector>

namespace engine {

class Component;

// The enabled components of one kind, for systems that walk them every frame (renderers,
// raycasts, camera brains) without searching the scenes. The runtime adds a component just before
// its OnEnable and removes it just after its OnDisable; removal is a swap with the last entry,
// so the order is not meaningful: callers that need one sort by their own key.
class EnabledList {
public:
    const std::vector<Component*>& items() const { return items_; }

    void Add(Component& item, std::size_t& slot) {
        slot = items_.size();
        items_.push_back(&item);
        slots_.push_back(&slot);
    }

    void Remove(std::size_t& slot) {
        const std::size_t index = slot;
        items_[index] = items_.back();
        slots_[index] = slots_.back();
        *slots_[index] = index;
        items_.pop_back();
        slots_.pop_back();
    }

private:
    std::vector<Component*> items_;
    std::vector<std::size_t*> slots_;
};

// An enabled list seen as the kind it holds.
template <class T>
class EnabledView {
public:
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T*;

        Iterator() = default;
        explicit Iterator(std::vector<Component*>::const_iterator at) : at_(at) {}
        T* operator*() const { return static_cast<T*>(*at_); }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++at_;
            return before;
        }
        bool operator==(const Iterator&) const = default;

    private:
        std::vector<Component*>::const_iterator at_;
    };

    explicit EnabledView(const std::vector<Component*>& items) : items_(&items) {}
    Iterator begin() const { return Iterator(items_->begin()); }
    Iterator end() const { return Iterator(items_->end()); }
    std::size_t size() const { return items_->size(); }
    bool empty() const { return items_->empty(); }
    T* operator[](std::size_t index) const { return static_cast<T*>((*items_)[index]); }

private:
    const std::vector<Component*>* items_;
};

}  // namespace engine
