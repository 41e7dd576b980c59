/*
 * Each frame, compares the canvas's height with its width; a square screen counts as landscape.
 * The panel is switched only on a change.
 */
#include "ui/RotateHint.h"

namespace skerry {

void RotateHint::Update() {
    const engine::Canvas* screen = Screen.get();
    engine::GameObject* panel = Panel.get();
    if (screen == nullptr || panel == nullptr) {
        return;
    }
    const glm::vec2 size = screen->screenSize();
    const bool portrait = size.y > size.x;
    if (panel->activeSelf() != portrait) {
        panel->SetActive(portrait);
    }
}

}  // namespace skerry
