#pragma once

#include <string>
#include <typeinfo>

namespace engine {

// The readable C++ name of a type, for diagnostics.
std::string TypeName(const std::type_info& type);

}  // namespace engine
