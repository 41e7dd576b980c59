#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Graphic.h"
#include "engine/widgets/RectTransform.h"

namespace engine {

// What the pointer can press and click: the base of Button and Toggle. The event system presses
// the nearest selectable above the graphic that was hit and clicks it when the press is released
// over it.
//
// The state shows on `targetGraphic` (by default the graphic on the same object) as a tint
// multiplied with its colour: normalColor, pressedColor while held under the pointer,
// disabledColor when not interactable. A pressed selectable also scales its object by
// `pressedScale` about its pivot, and back on release.
class Selectable : public Component {
public:
    enum class State { Normal, Pressed, Disabled };

    bool interactable = true;
    Ref<Graphic> targetGraphic;
    glm::vec4 normalColor{1.0f};
    glm::vec4 pressedColor{0.78f, 0.78f, 0.78f, 1.0f};
    glm::vec4 disabledColor{0.78f, 0.78f, 0.78f, 0.5f};
    float pressedScale = 1.0f;

    bool IsInteractable() const { return interactable && isActiveAndEnabled(); }
    bool isPressed() const { return pressed_; }
    State currentState() const;

    // Called by the event system: held under the pointer or not.
    void SetPressed(bool pressed);
    // A click as the event system delivers it; ignored when not interactable.
    virtual void Click() = 0;

    // The screen rectangle as laid out at rest, without the press's scale, so a press near the
    // edge does not slide off the shrunken widget.
    Rect restingScreenRect() const;

    // Shows the current state on the target graphic and the object's scale.
    void ApplyState();

protected:
    void Awake() override;
    void OnEnable() override { ApplyState(); }
    void LateUpdate() override { ApplyState(); }
    void OnDisable() override;

private:
    void ApplyScale(bool shrunk);

    bool pressed_ = false;
    bool shrunk_ = false;
    glm::vec3 restingScale_{1.0f};
};

}  // namespace engine
