/*
 * Shows a hand card's state: selection lifts its background, while its use button is switched
 * separately.
 */
#include "ui/HandCardBase.h"

namespace skerry {

void HandCardBase::Show(bool selected, bool usable) {
    _selected = selected;
    if (Btn_Use && Btn_Use->gameObject().activeSelf() != usable) {
        Btn_Use->gameObject().SetActive(usable);
    }
    if (CardBG) {
        // Set outright, not added, so repeated calls do not lift it further.
        CardBG->transform().localPosition =
            selected ? glm::vec3(0.0f, SelectedOffsetY, 0.0f) : glm::vec3(0.0f);
    }
}

void HandCardBase::HideUseButton() {
    if (Btn_Use) {
        Btn_Use->gameObject().SetActive(false);
    }
}

}  // namespace skerry
