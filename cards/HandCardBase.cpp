/*
 * Switches a hand card between lifted with its use button shown and resting with it hidden;
 * HideUseButton touches neither the selected flag nor the face.
 */
#include "cards/HandCardBase.h"

namespace skerry {

void HandCardBase::SetSelected(bool selected) {
    _selected = selected;
    if (Btn_Use) {
        Btn_Use->gameObject().SetActive(selected);
    }
    if (CardBG) {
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
