#pragma once

#include <string>
#include <string_view>

namespace engine {

// Shader property names as small integer ids: a temporary image is named by the id of its
// property name. Ids are stable for the life of the process and never reused.
class ShaderProperty {
public:
    // The id of `name`, made on first use. Ids start at 1.
    static int PropertyToID(std::string_view name);
    // The name behind an id; empty for an id never handed out.
    static const std::string& NameOf(int id);
};

}  // namespace engine
