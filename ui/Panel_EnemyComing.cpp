/*
 * Hides the panel through a named delayed call that deactivates the panel's own object.
 */
#include "ui/Panel_EnemyComing.h"

#include "engine/core/GameObject.h"

namespace skerry {

void Panel_EnemyComing::Refresh(float showSec) {
    Invoke(kHideCall, showSec, [this] { __hideSelf__(); });
}

void Panel_EnemyComing::__hideSelf__() {
    gameObject().SetActive(false);
}

}  // namespace skerry
