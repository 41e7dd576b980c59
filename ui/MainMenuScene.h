#pragma once

#include "engine/core/Component.h"
#include "engine/scenes/SceneLoader.h"

namespace skerry {

// Where the menu scene keeps its start button, for the menu to bind it.
inline constexpr const char* kMainMenuStartButtonPath = "Canvas_MainMenu/Btn_GameStart";

// The main menu: starts the game scene behind the loading screen.
class MainMenuScene : public engine::Component {
public:
    // Loads "GameScene" through the loader with the menu's settings.
    void OnClickBtnGameStart();

    // Fade in over a quarter second, build the game with the screen black, let the bar run up
    // at 5 per second, hold a quarter second, fade out over 0.2 s; the menu is unloaded.
    static engine::LoaderSettings GameStartLoaderSettings();

protected:
    void Start() override;
};

}  // namespace skerry
