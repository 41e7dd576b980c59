#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/TextLabel.h"
#include "world/IslandOutletData.h"

namespace skerry {

// An explore button standing in the empty square beyond an outlet, with the price of exploring.
class ExploreButton : public engine::Component {
public:
    engine::Ref<engine::Button> Btn_Explore;
    engine::Ref<engine::TextLabel> Text_Cost;

    const IslandOutletDataRef& IslandOutletData() const { return _islandOutletData; }
    // The square of the world grid it stands in: its outlet's neighbour.
    const RowColDataRef& Square() const { return _islandOutletData->CanExtendToIslandRowColData; }

    // Binds the button to its outlet.
    void init(IslandOutletDataRef islandOutletData);
    void ShowCost(int price);
    // Dimmed while the coins do not cover the price; a tap still asks, and is told why not.
    void ShowAffordable(bool affordable);
    void SetShown(bool shown);

private:
    IslandOutletDataRef _islandOutletData;
};

}  // namespace skerry
