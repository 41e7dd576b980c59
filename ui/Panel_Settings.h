#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Slider.h"
#include "engine/widgets/TextLabel.h"
#include "engine/widgets/Toggle.h"

namespace skerry {

// The settings panel: the music's and the effects' volumes (0 to 100 %) with a mute that keeps
// them, the language, the interface's size in steps of 10 % (80 to 150 %), back to the game, and
// the main menu after a question. Every change applies at once and stays for the rest of the
// run (Settings). Opening it does not pause the match.
class Panel_Settings : public engine::Component {
public:
    static constexpr float kSizeStep = 0.1f;

    engine::Ref<engine::Button> Btn_Close;
    engine::Ref<engine::Button> Btn_MainMenu;
    engine::Ref<engine::Slider> Slider_Music;   // 0 to 100
    engine::Ref<engine::TextLabel> Text_Music;  // its percentage
    engine::Ref<engine::Slider> Slider_Effects;
    engine::Ref<engine::TextLabel> Text_Effects;
    engine::Ref<engine::Toggle> Toggle_Mute;
    engine::Ref<engine::Toggle> Toggle_English;  // with Toggle_Chinese, one of a group
    engine::Ref<engine::Toggle> Toggle_Chinese;
    engine::Ref<engine::Button> Btn_SizeDown;
    engine::Ref<engine::Button> Btn_SizeUp;
    engine::Ref<engine::TextLabel> Text_Size;
    // The question before leaving: "Leave this match? It will be lost."
    engine::Ref<engine::GameObject> Panel_Confirm;
    engine::Ref<engine::Button> Btn_Leave;
    engine::Ref<engine::Button> Btn_Stay;

    void onClickBtn_Close();
    // Asks first: the match is lost only by leaving.
    void onClickBtn_MainMenu();
    void onClickBtn_Leave();
    void onClickBtn_Stay();
    // Smaller or larger by a step.
    void onClickBtn_Size(int steps);

    // The controls from the settings in force.
    void Refresh();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    int listener_ = 0;
};

// "85%": a fraction as a whole percentage.
std::string PercentText(float fraction);

}  // namespace skerry
