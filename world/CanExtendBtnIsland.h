#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/TextLabel.h"

namespace skerry {

// An explore button standing in the empty square beyond an outlet.
class CanExtendBtnIsland : public engine::Component {
public:
    engine::Ref<engine::Button> Btn_Explore;
    engine::Ref<engine::TextLabel> Text_Cost;
};

}  // namespace skerry
