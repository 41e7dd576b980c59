/*
 * Turns button taps, a lost focus and an upright screen into pace commands for the match, and
 * draws the pace the match reports. The methods that act only apply a command; Show alone draws
 * the result, called by the match's pace and phase events and once by Start. Awake hooks up the
 * listeners only after it has found the hub. The match may go first, so each later use tests the
 * reference again.
 */
#include "ui/PaceControls.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/PointerInput.h"
#include "game/GameManager.h"
#include "ui/SoundManager.h"
#include "ui/Texts.h"

namespace skerry {

void PaceControls::Awake() {
    _match = GameManager::instance(runtime());
    GameManager* match = _match.get();
    if (match == nullptr) {
        runtime().log().Error("PaceControls on \"" + gameObject().name() +
                              "\": no game hub in this scene; nothing pauses");
        return;
    }
    _paceListener = match->OnPaceChanged.AddListener([this] { Show(); });
    _phaseListener = match->OnPhaseChanged.AddListener([this](MatchPhase, MatchPhase) { Show(); });
    _focusListener =
        runtime().Get<engine::PointerInput>().FocusLost.AddListener([this] { PauseByItself(); });
    if (Btn_Pause) {
        Btn_Pause->onClick.AddListener([this] {
            PlayButtonClick(runtime());
            TogglePause();
        });
    }
    if (Btn_Speed) {
        Btn_Speed->onClick.AddListener([this] {
            PlayButtonClick(runtime());
            CycleSpeed();
        });
    }
    if (Panel_Paused) {
        Panel_Paused->onClick.AddListener([this] {
            PlayButtonClick(runtime());
            GoOn();
        });
    }
}

void PaceControls::Start() {
    // Above the dialogs and their shades, so the pause stays in reach beside the settings.
    for (engine::Component* part : {static_cast<engine::Component*>(Btn_Speed.get()),
                                    static_cast<engine::Component*>(Btn_Pause.get()),
                                    static_cast<engine::Component*>(Panel_Paused.get())}) {
        // The banner is moved last, so among siblings it ends above the two buttons.
        if (part != nullptr) {
            part->gameObject().SetAsLastSibling();
        }
    }
    // The events tell only of changes, so the first state is drawn here.
    Show();
}

void PaceControls::OnDestroy() {
    if (GameManager* match = _match.get()) {
        match->OnPaceChanged.RemoveListener(_paceListener);
        match->OnPhaseChanged.RemoveListener(_phaseListener);
    }
    // The pointer input belongs to the runtime, not the match, and its listener holds this object,
    // so it is removed even when the match is already gone.
    runtime().Get<engine::PointerInput>().FocusLost.RemoveListener(_focusListener);
}

void PaceControls::TogglePause() {
    if (GameManager* match = _match.get()) {
        if (match->Paused()) {
            match->Apply(command::Resume{});
        } else {
            match->Apply(command::Pause{});
        }
    }
}

void PaceControls::CycleSpeed() {
    if (GameManager* match = _match.get()) {
        // Wraps round: with a top speed of 3, speed 1 gives 1 % 3 + 1 = 2, and speed 3 gives 0 + 1
        // = 1.
        match->Apply(command::SetSpeed{match->Speed() % engine::Time::kMaxSpeed + 1});
    }
}

void PaceControls::GoOn() {
    GameManager* match = _match.get();
    // Unlike TogglePause this never pauses, and while the screen is upright a tap leaves the match
    // waiting.
    if (match != nullptr && match->Paused() && !_upright) {
        match->Apply(command::Resume{});
    }
}

void PaceControls::PauseByItself() {
    GameManager* match = _match.get();
    if (match != nullptr && !match->Paused() && match->GetPhase() != MatchPhase::GameOver &&
        runtime().Get<AutoPause>().enabled) {
        match->Apply(command::Pause{true});
    }
}

void PaceControls::Update() {
    // An upright screen covers the match with its hint: the match waits behind it.
    if (const engine::Canvas* screen = Screen.get()) {
        const glm::vec2 size = screen->screenSize();
        const bool upright = size.y > size.x;
        // Only the turn to upright pauses, not each upright frame. _upright starts false, so a
        // screen that is upright from the start counts as a turn; a square one counts as wide.
        if (upright && !_upright) {
            PauseByItself();
        }
        _upright = upright;
    }
}

void PaceControls::Show() {
    const GameManager* match = _match.get();
    if (match == nullptr) {
        return;
    }
    const bool paused = match->Paused();
    const bool over = match->GetPhase() == MatchPhase::GameOver;
    if (engine::GameObject* icon = Icon_Pause.get()) {
        icon->SetActive(!paused);
    }
    if (engine::GameObject* icon = Icon_Resume.get()) {
        icon->SetActive(paused);
    }
    // A match can end while paused; the banner and the shade then stay away.
    if (Panel_Paused) {
        Panel_Paused->gameObject().SetActive(paused && !over);
    }
    if (engine::GameObject* dim = Dim_Paused.get()) {
        dim->SetActive(paused && !over);
    }
    if (Text_Speed) {
        Text_Speed->SetText(Text(runtime(), "{}x", {std::to_string(match->Speed())}));
    }
    // A match that is over has no pace left to set.
    for (const engine::Ref<engine::Button>* button : {&Btn_Pause, &Btn_Speed}) {
        if (*button) {
            (*button)->gameObject().SetActive(!over);
        }
    }
}

}  // namespace skerry
