/*
 * Keeps a widget's tint and press scale in line with its state. ApplyState runs when the press
 * changes, on enabling and in each LateUpdate, so direct writes to `interactable` or the colours
 * show without a call. The pair shrunk_ and restingScale_ remembers whether the press scale is
 * applied and what to go back to.
 */
#include "engine/widgets/Selectable.h"

#include "engine/core/GameObject.h"

namespace engine {

void Selectable::Awake() {
    if (!targetGraphic) {
        targetGraphic = GetComponent<Graphic>();
    }
}

// The press is dropped too, so the widget does not come back pressed when it is enabled again.
void Selectable::OnDisable() {
    pressed_ = false;
    ApplyScale(false);
}

Selectable::State Selectable::currentState() const {
    if (!IsInteractable()) {
        return State::Disabled;
    }
    return pressed_ ? State::Pressed : State::Normal;
}

void Selectable::SetPressed(bool pressed) {
    if (pressed == pressed_) {
        return;
    }
    pressed_ = pressed;
    ApplyState();
}

void Selectable::ApplyState() {
    const State state = currentState();
    if (Graphic* graphic = targetGraphic.get()) {
        switch (state) {
            case State::Normal:
                graphic->SetStateTint(normalColor);
                break;
            case State::Pressed:
                graphic->SetStateTint(pressedColor);
                break;
            case State::Disabled:
                graphic->SetStateTint(disabledColor);
                break;
        }
    }
    ApplyScale(state == State::Pressed);
}

void Selectable::ApplyScale(bool shrunk) {
    // ApplyState repeats every frame; without this check a held press would shrink the object
    // again each time and save the shrunken scale as the resting one.
    if (shrunk == shrunk_) {
        return;
    }
    Transform& t = transform();
    if (shrunk) {
        restingScale_ = t.localScale;
        t.localScale = restingScale_ * pressedScale;
    } else {
        // A localScale written by other code during the press is overwritten here.
        t.localScale = restingScale_;
    }
    shrunk_ = shrunk;
}

Rect Selectable::restingScreenRect() const {
    const RectTransform* rect = GetComponent<RectTransform>();
    if (rect == nullptr) {
        return Rect{};
    }
    const Rect shown = rect->screenRect();
    if (!shrunk_ || pressedScale == 0.0f) {
        return shown;
    }
    // The press scales about the pivot; undo it there.
    const glm::vec2 size(shown.width, shown.height);
    const glm::vec2 pivotPoint = shown.min() + rect->pivot * size;
    // With pressedScale 0.9 and pivot 0.5, a shown width of 90 at x 5 has its pivot at 50, so the
    // resting width is 100 at x 0.
    const glm::vec2 resting = size / pressedScale;
    const glm::vec2 min = pivotPoint - rect->pivot * resting;
    return Rect{min.x, min.y, resting.x, resting.y};
}

}  // namespace engine
