/*
 * Connects the panel's controls with the shared Settings in both directions. A control's listener
 * only calls a setter; Settings' OnChanged then leads to Refresh, which sets the controls from the
 * values in force. Refresh uses the setters that do not notify, so drawing a value does not count
 * as the player's input and start the round again. Only the question before leaving is state of
 * the panel itself.
 */
#include "ui/Panel_Settings.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "game/GameManager.h"
#include "ui/Settings.h"
#include "ui/SoundManager.h"

namespace skerry {

// Rounds to the nearest whole percent, so 0.856 gives "86%" where a plain cast would give 85.
std::string PercentText(float fraction) {
    return std::to_string(static_cast<int>(std::lround(fraction * 100.0f))) + "%";
}

void Panel_Settings::Awake() {
    Settings& settings = Settings::Of(runtime());
    listener_ = settings.OnChanged.AddListener([this] { Refresh(); });
    if (Btn_Close) {
        Btn_Close->onClick.AddListener([this] { onClickBtn_Close(); });
    }
    if (Btn_MainMenu) {
        Btn_MainMenu->onClick.AddListener([this] { onClickBtn_MainMenu(); });
    }
    if (Btn_Leave) {
        Btn_Leave->onClick.AddListener([this] { onClickBtn_Leave(); });
    }
    if (Btn_Stay) {
        Btn_Stay->onClick.AddListener([this] { onClickBtn_Stay(); });
    }
    if (Btn_SizeDown) {
        Btn_SizeDown->onClick.AddListener([this] { onClickBtn_Size(-1); });
    }
    if (Btn_SizeUp) {
        Btn_SizeUp->onClick.AddListener([this] { onClickBtn_Size(1); });
    }
    if (Slider_Music) {
        // The slider runs in percent and the setting in fractions: 35 is stored as 0.35, and
        // Refresh multiplies by 100 on the way back.
        Slider_Music->onValueChanged.AddListener(
            [this](float percent) { Settings::Of(runtime()).SetMusic(percent / 100.0f); });
    }
    if (Slider_Effects) {
        Slider_Effects->onValueChanged.AddListener(
            [this](float percent) { Settings::Of(runtime()).SetEffects(percent / 100.0f); });
    }
    if (Toggle_Mute) {
        Toggle_Mute->onValueChanged.AddListener([this](bool muted) {
            PlayButtonClick(runtime());
            Settings::Of(runtime()).SetMuted(muted);
        });
    }
    const auto pick = [this](Language language) {
        return [this, language](bool on) {
            // Choosing one language also turns the other toggle off. That call, with false, must
            // do nothing, or it would set the language just left.
            if (on) {
                PlayButtonClick(runtime());
                Settings::Of(runtime()).SetLanguage(language);
            }
        };
    };
    if (Toggle_English) {
        Toggle_English->onValueChanged.AddListener(pick(Language::English));
    }
    if (Toggle_Chinese) {
        Toggle_Chinese->onValueChanged.AddListener(pick(Language::Chinese));
    }
}

void Panel_Settings::OnEnable() {
    // A panel closed with the question still open would otherwise come back with it.
    if (Panel_Confirm) {
        Panel_Confirm->SetActive(false);
    }
    Refresh();
}

void Panel_Settings::OnDestroy() {
    if (listener_ != 0) {
        Settings::Of(runtime()).OnChanged.RemoveListener(listener_);
        listener_ = 0;
    }
}

void Panel_Settings::Refresh() {
    const GameSettings& values = Settings::Of(runtime()).values();
    const auto showVolume = [](engine::Slider* slider, engine::TextLabel* label, float volume) {
        if (slider != nullptr) {
            // The handle goes to the nearest whole percent; the stored volume is not changed by
            // this.
            slider->SetValueWithoutNotify(std::round(volume * 100.0f));
        }
        if (label != nullptr) {
            label->SetText(PercentText(volume));
        }
    };
    showVolume(Slider_Music.get(), Text_Music.get(), values.music);
    showVolume(Slider_Effects.get(), Text_Effects.get(), values.effects);
    if (Toggle_Mute) {
        Toggle_Mute->SetIsOnWithoutNotify(values.muted);
    }
    // The language's toggle first: its group keeps one of them on.
    const bool chinese = values.language == Language::Chinese;
    // With English in force, Toggle_English is turned on before Toggle_Chinese is turned off; the
    // other way round the group would be asked to have none on.
    for (engine::Toggle* toggle : chinese
                                      ? std::array{Toggle_Chinese.get(), Toggle_English.get()}
                                      : std::array{Toggle_English.get(), Toggle_Chinese.get()}) {
        if (toggle != nullptr) {
            toggle->SetIsOnWithoutNotify(toggle ==
                                         (chinese ? Toggle_Chinese : Toggle_English).get());
        }
    }
    if (Text_Size) {
        Text_Size->SetText(PercentText(values.uiScale));
    }
    // Sizes come from multiplying by 0.1, which floats hold inexactly. The margin lets a size a
    // hair off a limit count as the limit, and is far smaller than one step.
    constexpr float kEpsilon = 0.001f;
    if (Btn_SizeDown) {
        Btn_SizeDown->interactable = values.uiScale > GameSettings::kMinUiScale + kEpsilon;
    }
    if (Btn_SizeUp) {
        Btn_SizeUp->interactable = values.uiScale < GameSettings::kMaxUiScale - kEpsilon;
    }
}

void Panel_Settings::onClickBtn_Close() {
    PlayButtonClick(runtime());
    gameObject().SetActive(false);
}

void Panel_Settings::onClickBtn_MainMenu() {
    PlayButtonClick(runtime());
    // Only asks; onClickBtn_Leave is what loads the menu, and onClickBtn_Stay takes the question
    // away.
    if (Panel_Confirm) {
        Panel_Confirm->SetActive(true);
    }
}

void Panel_Settings::onClickBtn_Stay() {
    PlayButtonClick(runtime());
    if (Panel_Confirm) {
        Panel_Confirm->SetActive(false);
    }
}

void Panel_Settings::onClickBtn_Leave() {
    PlayButtonClick(runtime());
    if (GameManager* hub = GameManager::Require(*this, "the main menu is not loaded")) {
        hub->GoToMainMenuScene();
    }
}

// The size is first brought to the nearest tenth, then moved: from 0.84, a step up gives 8 + 1 = 9
// tenths, 0.9, and a step down gives 0.7. Working in whole tenths keeps rounding errors from
// adding up over many taps.
void Panel_Settings::onClickBtn_Size(int steps) {
    PlayButtonClick(runtime());
    Settings& settings = Settings::Of(runtime());
    // Whole steps of 10 %, whatever the size was.
    const float tenths =
        std::round(settings.values().uiScale / kSizeStep) + static_cast<float>(steps);
    settings.SetUiScale(tenths * kSizeStep);
}

}  // namespace skerry
