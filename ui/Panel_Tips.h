#pragma once

#include <string>

#include "engine/core/Component.h"

namespace skerry {

// The container under which tips appear; several can be on screen at once.
class Panel_Tips : public engine::Component {
public:
    void AddTip(const std::string& tipStr, float showSec);
};

}  // namespace skerry
