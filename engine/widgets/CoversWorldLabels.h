#pragma once

#include "engine/core/Component.h"

namespace engine {

// Marks a widget of a screen canvas that world-space canvases with keepsOffPanels stay off:
// where one would overlap the widget's rectangle it is neither drawn nor hit.
class CoversWorldLabels : public Component {
public:
    using ListedAs = CoversWorldLabels;
};

}  // namespace engine
