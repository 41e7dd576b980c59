#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/TextLabel.h"

namespace skerry {

class GameManager;

// Whether the game pauses a match by itself (a player's session does; a match played by
// commands, as a script or a replay, never does: it must stay the match its commands make).
struct AutoPause {
    bool enabled = true;
};

// The match's pace on the HUD: the pause button (two bars while the match runs, a triangle
// while it is paused), the speed button that cycles 1x, 2x and 3x and shows the speed, and the
// "Paused: tap to go on" banner shown while paused, whose tap goes on. The match pauses by
// itself when the window loses focus, the app goes to the background, the page is hidden or
// the screen turns upright; only a tap goes on again.
//
// Pause, resume and speed are commands applied at once (a pause given in a drawn frame holds
// the match before its next logic frame), so they are journaled and replay where they were.
class PaceControls : public engine::Component {
public:
    using ListedAs = PaceControls;

    engine::Ref<engine::Button> Btn_Pause;
    engine::Ref<engine::GameObject> Icon_Pause;   // shown while the match runs
    engine::Ref<engine::GameObject> Icon_Resume;  // shown while it is paused
    engine::Ref<engine::Button> Btn_Speed;
    engine::Ref<engine::TextLabel> Text_Speed;
    engine::Ref<engine::Button> Panel_Paused;    // the banner; it takes only its own taps
    engine::Ref<engine::GameObject> Dim_Paused;  // a shade over the world while paused
    engine::Ref<engine::Canvas> Screen;          // whose screen size tells an upright screen

    // What the buttons do.
    void TogglePause();
    void CycleSpeed();
    void GoOn();
    // Shows the pace as it stands, in the player's language.
    void Show();

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void PauseByItself();

    engine::Ref<GameManager> _match;
    int _paceListener = -1;
    int _phaseListener = -1;
    int _focusListener = -1;
    bool _upright = false;
};

}  // namespace skerry
