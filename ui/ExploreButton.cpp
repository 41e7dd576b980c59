#include "ui/ExploreButton.h"

#include <string>

#include "engine/core/GameObject.h"

namespace skerry {

void ExploreButton::init(IslandOutletDataRef islandOutletData) {
    _islandOutletData = std::move(islandOutletData);
}

void ExploreButton::ShowCost(int price) {
    if (Text_Cost) {
        Text_Cost->SetText(std::to_string(price));
    }
}

void ExploreButton::SetShown(bool shown) {
    if (gameObject().activeSelf() != shown) {
        gameObject().SetActive(shown);
    }
}

}  // namespace skerry
