/*
 * Each frame, shows the hint exactly when no child of the card container is both alive and active,
 * calling SetActive only on a change.
 */
#include "ui/HandHint.h"

namespace skerry {

void HandHint::Update() {
    engine::GameObject* hint = Hint.get();
    const engine::GameObject* cards = Cards.get();
    if (hint == nullptr || cards == nullptr) {
        return;
    }
    bool empty = true;
    for (const engine::GameObject* card : cards->children()) {
        empty = empty && !(card->IsAlive() && card->activeSelf());
    }
    if (hint->activeSelf() != empty) {
        hint->SetActive(empty);
    }
}

}  // namespace skerry
