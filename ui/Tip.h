#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/TextLabel.h"

namespace skerry {

// One short message; removes itself after its display time.
class Tip : public engine::Component {
public:
    engine::Ref<engine::TextLabel> Text_Tip;

    void init(const std::string& tipStr, float showSec);
};

}  // namespace skerry
