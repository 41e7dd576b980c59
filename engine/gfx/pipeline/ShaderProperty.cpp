/*
 * Hands out ids for names from one process-wide table: a map finds the id, a deque finds the name,
 * and one mutex guards both.
 */
#include "engine/gfx/pipeline/ShaderProperty.h"

#include <deque>
#include <map>
#include <mutex>

namespace engine {
namespace {

struct Registry {
    std::mutex mutex;
    std::map<std::string, int, std::less<>> ids;
    std::deque<std::string> names;  // id - 1 to name; a deque keeps returned references valid
};

Registry& registry() {
    // Built on first call, so static initialisers elsewhere may already ask for ids.
    static Registry instance;
    return instance;
}

}  // namespace

int ShaderProperty::PropertyToID(std::string_view name) {
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    if (const auto found = r.ids.find(name); found != r.ids.end()) {
        return found->second;
    }
    r.names.emplace_back(name);
    // Taken after the push, so the first name gets id 1 and sits at index 0.
    const int id = static_cast<int>(r.names.size());
    r.ids.emplace(r.names.back(), id);
    return id;
}

const std::string& ShaderProperty::NameOf(int id) {
    static const std::string kNone;
    Registry& r = registry();
    const std::lock_guard lock(r.mutex);
    if (id < 1 || id > static_cast<int>(r.names.size())) {
        return kNone;
    }
    return r.names[static_cast<std::size_t>(id - 1)];
}

}  // namespace engine
