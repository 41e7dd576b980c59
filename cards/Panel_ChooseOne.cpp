#include "cards/Panel_ChooseOne.h"

#include "engine/core/Runtime.h"

namespace skerry {

void Panel_ChooseOne::refresh() {
    _existTowerCardIDList.clear();
    _existEventDataIDList.clear();
    if (engine::GameObject* panel = Panel.get()) {
        for (engine::GameObject* card : panel->children()) {
            runtime().Destroy(*card);
        }
    }
}

}  // namespace skerry
