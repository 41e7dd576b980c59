/*
 * Runs the click listeners, but only while the button is interactable.
 */
#include "engine/widgets/Button.h"

namespace engine {

void Button::Click() {
    if (CanBeClicked()) {
        onClick.Invoke();
    }
}

}  // namespace engine
