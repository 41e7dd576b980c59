#pragma once

#include "engine/core/Component.h"
#include "engine/scenes/SceneLoader.h"

#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/TextLabel.h"
#include "game/Journal.h"

namespace skerry {

// Where the menu scene keeps its start button, for the menu to bind it.
inline constexpr const char* kMainMenuStartButtonPath = "Canvas_MainMenu/Btn_GameStart";

// The main menu: starts the game scene behind the loading screen. When the user folder holds a
// saved match, "Continue (wave N)" stands above Start, and Start asks before it replaces the
// saved match; a save that cannot be continued is set aside and the menu says why in one line.
class MainMenuScene : public engine::Component {
public:
    using ListedAs = MainMenuScene;

    engine::Ref<engine::Button> Btn_Continue;
    engine::Ref<engine::TextLabel> Text_Continue;
    engine::Ref<engine::TextLabel> Text_SaveNotice;
    engine::Ref<engine::GameObject> Panel_ReplaceSave;  // the question before a new match
    engine::Ref<engine::Button> Btn_NewMatch;
    engine::Ref<engine::Button> Btn_Back;

    // Start: a new match at once, or the question first when a match is saved.
    void OnClickBtnGameStart();
    // A new match, replacing any save (the question's answer).
    void StartNewMatch();
    // Asks the app to go on with the saved match.
    void OnClickBtnContinue();
    // Reads the user folder's save again and shows what it allows.
    void ShowSave();

    // Fade in over a quarter second, build the game with the screen black, let the bar run up
    // at 5 per second, hold a quarter second, fade out over 0.2 s; the menu is unloaded.
    static engine::LoaderSettings GameStartLoaderSettings();

protected:
    void Start() override;

private:
    std::optional<Journal> _saved;
};

}  // namespace skerry
