/*
 * Binds the screen to the match. Awake finds the match, subscribes to five of its events and wires
 * the buttons; from then on the events write the labels and open or close panels, while the start
 * and draw buttons submit commands and the settings button opens its panel directly. Results come
 * back through the command event, where refusals and advice become tips. Without a match Awake
 * stops before any wiring, so no button answers.
 */
#include "ui/Hud.h"

#include <string>

#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/GameManager.h"
#include "ui/Panel_ChooseOne.h"
#include "ui/Panel_EnemyComing.h"
#include "ui/Panel_GameOver.h"
#include "ui/Panel_Settings.h"
#include "ui/Panel_Tips.h"
#include "ui/Panel_Victory.h"
#include "ui/SoundManager.h"
#include "ui/Texts.h"

namespace skerry {

namespace {

// Calls SetActive only on a real change, and does nothing for a reference that is unset or whose
// object is gone.
template <class T>
void SetShown(const engine::Ref<T>& target, bool shown) {
    if (T* alive = target.get(); alive != nullptr && alive->gameObject().activeSelf() != shown) {
        alive->gameObject().SetActive(shown);
    }
}

}  // namespace

void Hud::Awake() {
    _match = GameManager::instance(runtime());
    GameManager* match = _match.get();
    if (match == nullptr) {
        runtime().log().Error("Hud on \"" + gameObject().name() +
                              "\": no game hub in this scene; the HUD shows nothing");
        return;
    }
    // The slot numbers pair with those in OnDestroy: each handle must go back to the event that
    // gave it.
    _listeners[0] = match->OnStatusChanged.AddListener([this] { WriteStatus(); });
    _listeners[1] = match->OnPhaseChanged.AddListener(
        [this](MatchPhase from, MatchPhase to) { OnPhaseChanged(from, to); });
    _listeners[2] = match->OnVictoryStep.AddListener([this] { OnVictoryStep(); });
    _listeners[3] = match->OnOfferChanged.AddListener([this] { ShowOffer(); });
    _listeners[4] = match->OnCommandApplied.AddListener(
        [this](const Command& command, const CommandResult& result, std::int64_t) {
            // Debug commands give no tips, whatever their result.
            if (!IsDebugCommand(command)) {
                TellRefusal(result);
            }
        });
    if (Btn_StartWave) {
        Btn_StartWave->onClick.AddListener([this] {
            PlayButtonClick(runtime());
            if (GameManager* live = _match.get()) {
                live->Submit(command::PressStart{});
            }
        });
    }
    if (Btn_DrawCard) {
        Btn_DrawCard->onClick.AddListener([this] {
            PlayButtonClick(runtime());
            if (GameManager* live = _match.get()) {
                live->Submit(command::Draw{});
            }
        });
    }
    if (Btn_Setting) {
        Btn_Setting->onClick.AddListener([this] {
            PlayButtonClick(runtime());
            SetShown(Panel_Settings, true);
        });
    }
    // The starting look, whatever the scene was saved with; OnPhaseChanged and ShowOffer bring
    // these up when they are due.
    SetShown(Text_Wave, false);
    SetShown(Panel_ChooseOne, false);
    SetShown(Panel_GameOver, false);
}

void Hud::OnDestroy() {
    if (GameManager* match = _match.get()) {
        match->OnStatusChanged.RemoveListener(_listeners[0]);
        match->OnPhaseChanged.RemoveListener(_listeners[1]);
        match->OnVictoryStep.RemoveListener(_listeners[2]);
        match->OnOfferChanged.RemoveListener(_listeners[3]);
        match->OnCommandApplied.RemoveListener(_listeners[4]);
    }
}

// Writes the labels from the state as it stands, each only if it is bound, so it can be run at any
// time; HudRelabel uses it too after a language change.
void Hud::WriteStatus() {
    const GameManager* match = _match.get();
    if (match == nullptr) {
        return;
    }
    const MatchState& state = match->state();
    if (Bar_HP) {
        // The limits go in first, so the new health is set against the current maximum.
        Bar_HP->SetMinValue(0.0f);
        Bar_HP->SetMaxValue(state.hpMax);
        Bar_HP->SetValue(state.hp);
    }
    if (Text_HP) {
        Text_HP->SetText(engine::FormatNumber(state.hp) + "/" + engine::FormatNumber(state.hpMax));
    }
    if (Text_Coin) {
        Text_Coin->SetText(std::to_string(state.coin));
    }
    if (Text_Wave) {
        Text_Wave->SetText(Text(runtime(), "Wave: {}", {std::to_string(state.wave)}));
    }
    // The button is hidden while a wave runs and the wave number rises before it is shown
    // again, so its label is looked up among hidden children too.
    if (Btn_StartWave) {
        if (auto* label = Btn_StartWave->GetComponentInChildren<engine::TextLabel>(true)) {
            label->SetText(Text(runtime(), "Wave  {}\nStart!!!", {std::to_string(state.wave)}));
        }
    }
    if (Text_Coin_Btn_DrawCard) {
        // Not "-" + std::to_string(…), which g++ 12 warns about (-Wrestrict) when optimizing.
        std::string price = "-";
        // A price of 15 reads "-15".
        price += std::to_string(match->GetDrawCardNeedCoin());
        Text_Coin_Btn_DrawCard->SetText(price);
    }
}

void Hud::OnPhaseChanged(MatchPhase, MatchPhase to) {
    switch (to) {
        case MatchPhase::WaveStarting:
            // The qualifier is needed: inside Hud the bare name Panel_EnemyComing finds the
            // member, not the class.
            if (skerry::Panel_EnemyComing* coming = Panel_EnemyComing.get()) {
                coming->gameObject().SetActive(true);
                coming->Refresh(GameManager::kStartWaveDelaySeconds);
            }
            break;
        case MatchPhase::EnemyMoving:
            // The start button and the wave label take turns: this swaps them for the running
            // wave, and OnVictoryStep swaps them back.
            SetShown(Btn_StartWave, false);
            SetShown(Text_Wave, true);
            break;
        case MatchPhase::GameOver:
            SetShown(Panel_Victory, false);  // the match's end says all there is to say
            SetShown(Panel_GameOver, true);
            break;
        // Nothing to do for these two: the victory panel and the start button wait for
        // OnVictoryStep.
        case MatchPhase::Idle:
        case MatchPhase::VictoryPending:
            break;
    }
}

void Hud::OnVictoryStep() {
    if (skerry::Panel_Victory* victory = Panel_Victory.get()) {
        victory->gameObject().SetActive(true);
        victory->Refresh();
    }
    SetShown(Btn_StartWave, true);
    SetShown(Text_Wave, false);
}

// Runs at each change of the offer, so it both opens and closes the panel: a closed offer hides it
// and leaves its contents alone.
void Hud::ShowOffer() {
    const GameManager* match = _match.get();
    skerry::Panel_ChooseOne* panel = Panel_ChooseOne.get();
    if (match == nullptr || panel == nullptr) {
        return;
    }
    const MatchState& state = match->state();
    SetShown(Panel_ChooseOne, state.offerOpen);
    if (state.offerOpen && match->Prefabs) {
        panel->Show(state.offer, *match->Prefabs, [this](int index) {
            if (GameManager* live = _match.get()) {
                live->Submit(command::Take{index});
            }
        });
    }
}

// Silent for an accepted command without advice and for an address error. An accepted command that
// carries advice still gives a tip. The message serves as the key that Text turns into the
// player's language.
void Hud::TellRefusal(const CommandResult& result) {
    if ((result.accepted() && result.advice == Advice::None) || IsAddressError(result.refusal)) {
        return;
    }
    if (skerry::Panel_Tips* tips = Panel_Tips.get()) {
        tips->AddTip(Text(runtime(), result.message), kTipSeconds);
    }
}

}  // namespace skerry
