#include "ui/Panel_GameOver.h"

#include "game/GameManager.h"

namespace skerry {

void Panel_GameOver::Start() {
    if (Btn_GoMainMenuScene) {
        Btn_GoMainMenuScene->onClick.AddListener([this] { OnClickBtn_GoMainMenuScene(); });
    }
}

void Panel_GameOver::OnClickBtn_GoMainMenuScene() {
    if (GameManager* hub = GameManager::instance()) {
        hub->GoToMainMenuScene();
    }
}

}  // namespace skerry
