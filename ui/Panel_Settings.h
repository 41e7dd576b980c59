#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Button.h"

namespace skerry {

// The settings panel. Opening it does not pause the match.
class Panel_Settings : public engine::Component {
public:
    engine::Ref<engine::Button> Btn_Close;
    engine::Ref<engine::Button> Btn_MainMenu;

    void onClickBtn_Close();
    void onClickBtn_MainMenu();

protected:
    void Start() override;
};

}  // namespace skerry
