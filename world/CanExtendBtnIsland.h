#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/TextLabel.h"
#include "world/IslandOutletData.h"

namespace skerry {

// An explore button standing in the empty square beyond an outlet. Pressed with enough coins,
// it makes a new island there whose entry faces the outlet's exit cell.
class CanExtendBtnIsland : public engine::Component {
public:
    static constexpr const char* kNotEnoughCoinsTip = "Not enough coins.";
    static constexpr float kTipSeconds = 3.0f;

    engine::Ref<engine::Button> Btn_Explore;
    engine::Ref<engine::TextLabel> Text_Cost;

    const IslandOutletDataRef& IslandOutletData() const { return _islandOutletData; }

    // Binds the button to its outlet, shows the current price and hides the button.
    void init(IslandOutletDataRef islandOutletData);
    // Shows the current price.
    void ShowCost();
    // Shown only from wave 2 on.
    void Show();
    void Hide();
    void onClickBtnExtend();

private:
    IslandOutletDataRef _islandOutletData;
    bool _listening = false;
};

}  // namespace skerry
