#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"

namespace engine {

// A button: its click listeners run when it is clicked while interactable and shown.
class Button : public Component {
public:
    Event<> onClick;
    bool interactable = true;

    // A click as the event system delivers it; ignored when the button cannot be pressed.
    void Click();
    bool CanBeClicked() const { return interactable && isActiveAndEnabled(); }
};

}  // namespace engine
