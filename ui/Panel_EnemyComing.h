#pragma once

#include "engine/core/Component.h"

namespace skerry {

// The wave announcement, shown for a moment when a wave is started.
class Panel_EnemyComing : public engine::Component {
public:
    // The scheduler key of the hiding.
    static constexpr const char* kHideCall = "__hideSelf__";

    // The caller shows the panel first; it hides itself after showSec seconds of game time.
    void Refresh(float showSec);
    void HideSelf();
};

}  // namespace skerry
