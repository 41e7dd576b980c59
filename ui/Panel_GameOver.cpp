/*
 * Binds the button at start, if it is set; a click plays the click sound, then asks the game
 * manager for the main menu.
 */
#include "ui/Panel_GameOver.h"

#include "game/GameManager.h"
#include "ui/SoundManager.h"

namespace skerry {

void Panel_GameOver::Start() {
    if (Btn_GoMainMenuScene) {
        Btn_GoMainMenuScene->onClick.AddListener([this] { OnClickBtn_GoMainMenuScene(); });
    }
}

void Panel_GameOver::OnClickBtn_GoMainMenuScene() {
    PlayButtonClick(runtime());
    if (GameManager* hub = GameManager::Require(*this, "the main menu is not loaded")) {
        hub->GoToMainMenuScene();
    }
}

}  // namespace skerry
