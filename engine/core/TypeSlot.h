#pragma once

#include <cstddef>

namespace engine {

std::size_t NextTypeSlot();

// A small number per C++ type, fixed for the life of the process: where the runtime keeps what it
// holds per type (its per-type objects, the enabled lists, what a component kind lacks).
template <class T>
std::size_t TypeSlot() {
    static const std::size_t slot = NextTypeSlot();
    return slot;
}

}  // namespace engine
