#pragma once

#include "engine/core/Event.h"
#include "engine/widgets/Selectable.h"

namespace engine {

// A button: its click listeners run when it is clicked while interactable and shown. Pressed, it
// darkens and shrinks a little under the finger.
class Button : public Selectable {
public:
    Button() { pressedScale = 0.96f; }

    Event<> onClick;

    // A click as the event system delivers it; ignored when the button cannot be pressed.
    void Click() override;
    bool CanBeClicked() const { return IsInteractable(); }
};

}  // namespace engine
