#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "world/CanExtendBtnIsland.h"

namespace skerry {

// The owner of the world of islands, its outlets and their explore buttons.
class IslandManager : public engine::Component {
public:
    int IslandRowCount = 7;
    int IslandColCount = 7;

    void ShowAllCanExtendBtnIslandList() { SetButtonsShown(true); }
    void HideAllCanExtendBtnIslandList() { SetButtonsShown(false); }

    const std::vector<engine::Ref<CanExtendBtnIsland>>& AllCanExtendBtnIslandList() const {
        return _allCanExtendBtnIslandList;
    }

protected:
    std::vector<engine::Ref<CanExtendBtnIsland>> _allCanExtendBtnIslandList;

private:
    void SetButtonsShown(bool shown) {
        for (const auto& button : _allCanExtendBtnIslandList) {
            if (CanExtendBtnIsland* alive = button.get()) {
                alive->gameObject().SetActive(shown);
            }
        }
    }
};

}  // namespace skerry
