#pragma once

#include <string>

namespace engine {

class CommandBuffer;

// Command lists for passes that need one every frame: a released list is cleared and handed out
// again instead of a new one being made. The pool owns its lists for the life of the process.
class CommandBufferPool {
public:
    static CommandBuffer* Get(std::string name);
    // Takes back a list from Get; null, foreign and already released lists are ignored.
    static void Release(CommandBuffer* buffer);

    static int createdCount();
    static int inUseCount();
};

}  // namespace engine
