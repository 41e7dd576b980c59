/*
 * Ties a button to an island outlet and passes price, dimming and visibility on to its widgets.
 */
#include "ui/ExploreButton.h"

#include <string>

#include "engine/core/GameObject.h"
#include "ui/AffordDimmer.h"

namespace skerry {

void ExploreButton::init(IslandOutletDataRef islandOutletData) {
    _islandOutletData = std::move(islandOutletData);
}

void ExploreButton::ShowCost(int price) {
    if (Text_Cost) {
        Text_Cost->SetText(std::to_string(price));
    }
}

void ExploreButton::ShowAffordable(bool affordable) {
    if (Btn_Explore) {
        // The qualifier is needed: inside the class the plain name finds the member, which takes
        // only a bool.
        skerry::ShowAffordable(*Btn_Explore, affordable);
    }
}

void ExploreButton::SetShown(bool shown) {
    if (gameObject().activeSelf() != shown) {
        gameObject().SetActive(shown);
    }
}

}  // namespace skerry
