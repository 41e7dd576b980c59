/*
 * Binds the OK button at start, if set; a click plays the click sound and deactivates the panel.
 */
#include "ui/Panel_Victory.h"

#include "engine/core/GameObject.h"
#include "ui/SoundManager.h"

namespace skerry {

void Panel_Victory::Start() {
    if (Btn_OK) {
        Btn_OK->onClick.AddListener([this] { onClickBtn_OK(); });
    }
}

void Panel_Victory::onClickBtn_OK() {
    PlayButtonClick(runtime());
    gameObject().SetActive(false);
}

}  // namespace skerry
