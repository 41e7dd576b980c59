#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Bar.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/TextLabel.h"
#include "game/Commands.h"
#include "game/MatchState.h"

namespace skerry {

class GameManager;
class Panel_ChooseOne;
class Panel_EnemyComing;
class Panel_GameOver;
class Panel_Settings;
class Panel_Tips;
class Panel_Victory;

// The match on the screen: the home's health, the coins, the wave, the start and draw buttons
// and the panels the wave cycle opens. It reads the match's state and writes its labels when
// the match says something changed; its buttons give the match commands. A command the match
// refuses is told as a tip.
class Hud : public engine::Component {
public:
    using ListedAs = Hud;

    static constexpr float kTipSeconds = 3.0f;

    engine::Ref<engine::Bar> Bar_HP;
    engine::Ref<engine::TextLabel> Text_HP;
    engine::Ref<engine::TextLabel> Text_Coin;
    engine::Ref<engine::TextLabel> Text_Wave;
    engine::Ref<engine::Button> Btn_StartWave;
    engine::Ref<engine::Button> Btn_DrawCard;
    engine::Ref<engine::TextLabel> Text_Coin_Btn_DrawCard;  // the price of the next draw
    engine::Ref<engine::Button> Btn_Setting;
    engine::Ref<skerry::Panel_ChooseOne> Panel_ChooseOne;
    engine::Ref<skerry::Panel_GameOver> Panel_GameOver;
    engine::Ref<skerry::Panel_EnemyComing> Panel_EnemyComing;
    engine::Ref<skerry::Panel_Victory> Panel_Victory;
    engine::Ref<skerry::Panel_Settings> Panel_Settings;
    engine::Ref<skerry::Panel_Tips> Panel_Tips;

    // The labels from the match's state.
    void WriteStatus();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    void OnPhaseChanged(MatchPhase from, MatchPhase to);
    void OnVictoryStep();
    void ShowOffer();
    void TellRefusal(const CommandResult& result);

    engine::Ref<GameManager> _match;
    int _listeners[5] = {};
};

}  // namespace skerry
