#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Button.h"

namespace skerry {

// Shown after each cleared wave; its OK button hides it.
class Panel_Victory : public engine::Component {
public:
    engine::Ref<engine::Button> Btn_OK;

    // The panel shows no wave-specific content.
    void Refresh() {}
    void onClickBtn_OK();

protected:
    void Start() override;
};

}  // namespace skerry
