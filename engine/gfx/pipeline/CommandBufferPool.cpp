/*
 * Lends out command lists from one process-wide pool and takes them back for reuse. Get prefers
 * the list released last and makes a new one only when none is free; Release empties a list before
 * it can be lent again. The pool has no lock, so calls must not overlap between threads.
 */
#include "engine/gfx/pipeline/CommandBufferPool.h"

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include "engine/gfx/pipeline/CommandBuffer.h"

namespace engine {
namespace {

struct Pool {
    std::vector<std::unique_ptr<CommandBuffer>> all;
    // A subset of all, without duplicates. The pointers stay good as all grows, because each list
    // is allocated on its own.
    std::vector<CommandBuffer*> free;
};

Pool& pool() {
    static Pool instance;
    return instance;
}

}  // namespace

CommandBuffer* CommandBufferPool::Get(std::string name) {
    Pool& p = pool();
    CommandBuffer* buffer = nullptr;
    if (!p.free.empty()) {
        buffer = p.free.back();
        p.free.pop_back();
    } else {
        buffer = p.all.emplace_back(std::make_unique<CommandBuffer>()).get();
    }
    buffer->name = std::move(name);
    return buffer;
}

void CommandBufferPool::Release(CommandBuffer* buffer) {
    Pool& p = pool();
    // Compares addresses only, so a foreign pointer is never dereferenced.
    const bool owned = std::any_of(p.all.begin(), p.all.end(),
                                   [buffer](const auto& held) { return held.get() == buffer; });
    if (buffer == nullptr || !owned ||
        std::find(p.free.begin(), p.free.end(), buffer) != p.free.end()) {
        return;
    }
    buffer->Clear();
    p.free.push_back(buffer);
}

int CommandBufferPool::createdCount() {
    return static_cast<int>(pool().all.size());
}

int CommandBufferPool::inUseCount() {
    return static_cast<int>(pool().all.size() - pool().free.size());
}

}  // namespace engine
