#pragma once

#include <cstddef>
#include <vector>

namespace engine {

// The enabled components of one kind, for systems that walk them every frame (renderers,
// raycasts, camera brains) without searching the scenes. A component adds itself in OnEnable
// and removes itself in OnDisable; it keeps its slot, so removal is a swap with the last entry.
// The order is therefore not meaningful: callers that need one sort by their own key.
template <class T>
class EnabledList {
public:
    const std::vector<T*>& items() const { return items_; }

    void Add(T& item, std::size_t& slot) {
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
    std::vector<T*> items_;
    std::vector<std::size_t*> slots_;
};

}  // namespace engine
