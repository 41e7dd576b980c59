/*
 * Binds its two buttons at start, each only if set. Both handlers play the click sound first;
 * closing then deactivates the panel without destroying it, and the other asks the game manager
 * for the main menu.
 */
#include "ui/Panel_Settings.h"

#include "engine/core/GameObject.h"
#include "game/GameManager.h"
#include "ui/SoundManager.h"

namespace skerry {

void Panel_Settings::Start() {
    if (Btn_Close) {
        Btn_Close->onClick.AddListener([this] { onClickBtn_Close(); });
    }
    if (Btn_MainMenu) {
        Btn_MainMenu->onClick.AddListener([this] { onClickBtn_MainMenu(); });
    }
}

void Panel_Settings::onClickBtn_Close() {
    PlayButtonClick(runtime());
    gameObject().SetActive(false);
}

void Panel_Settings::onClickBtn_MainMenu() {
    PlayButtonClick(runtime());
    if (GameManager* hub = GameManager::Require(*this, "the main menu is not loaded")) {
        hub->GoToMainMenuScene();
    }
}

}  // namespace skerry
