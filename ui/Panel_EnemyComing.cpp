/*
 * Schedules the announcement's own hiding, under one key, showSec after each Refresh.
 */
#include "ui/Panel_EnemyComing.h"

#include "engine/core/GameObject.h"

namespace skerry {

void Panel_EnemyComing::Refresh(float showSec) {
    Invoke(kHideCall, showSec, [this] { HideSelf(); });
}

void Panel_EnemyComing::HideSelf() {
    gameObject().SetActive(false);
}

}  // namespace skerry
