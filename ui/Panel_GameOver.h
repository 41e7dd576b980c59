#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/TextLabel.h"
#include "ui/GameSettings.h"

namespace skerry {

class GameManager;

// Shown when the home falls; its only way out is back to the main menu. It tells what the match
// was: the wave reached, the best wave since the game started, the time played, the kills and
// the coins, and by tower kind the towers built, their kills and their damage.
class Panel_GameOver : public engine::Component {
public:
    engine::Ref<engine::Button> Btn_GoMainMenuScene;
    // The summary: captions and values in two columns.
    engine::Ref<engine::TextLabel> Text_Captions;
    engine::Ref<engine::TextLabel> Text_Values;
    // The towers by kind, a column each.
    engine::Ref<engine::TextLabel> Text_TowerKinds;
    engine::Ref<engine::TextLabel> Text_TowerBuilt;
    engine::Ref<engine::TextLabel> Text_TowerKills;
    engine::Ref<engine::TextLabel> Text_TowerDamage;
    engine::Ref<engine::TextLabel> Text_NewBest;  // shown when this match set the best wave

    void OnClickBtn_GoMainMenuScene();
    // Counts the match that just ended into the records (once per match) and keeps them.
    void CountMatch(const GameManager& match);
    // Writes the match's figures.
    void Refresh(const GameManager& match);

    // "6:05", "1:02:03": game seconds as the panel writes them.
    static std::string Clock(double seconds);
    // Whole numbers with thin groups: "12,345".
    static std::string Grouped(long long value);

protected:
    void Start() override;
    void OnEnable() override;

private:
    bool _counted = false;
};

}  // namespace skerry
