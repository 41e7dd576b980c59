#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Button.h"

namespace skerry {

// Shown when the home falls; its only way out is back to the main menu.
class Panel_GameOver : public engine::Component {
public:
    engine::Ref<engine::Button> Btn_GoMainMenuScene;

    void OnClickBtn_GoMainMenuScene();

protected:
    void Start() override;
};

}  // namespace skerry
