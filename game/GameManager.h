#pragma once

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Bar.h"
#include "engine/widgets/TextLabel.h"
#include "game/GameState.h"
#include "game/PrefabDatabase.h"

namespace skerry {

class BuilderTowerManager;
class EnemyBase;
class EnemyManager;
class EventManager;
class GameConfigDataManager;
class InputManager;
class IslandManager;
class Panel_ChooseOne;
class Panel_EnemyComing;
class Panel_GameOver;
class Panel_Settings;
class Panel_Tips;
class Panel_Victory;
class SoundManager;

// The hub of a match: its state, the home's health, the coins, the wave number and the draw
// counter. Every other part of the game reaches the managers and the HUD through it, and changes
// the match state only through its setters, which keep the HUD in step and drive the wave cycle.
class GameManager : public engine::Component {
public:
    static constexpr const char* kVictoryCall = "__OnVictory__";
    static constexpr float kVictoryDelaySeconds = 0.6f;
    static constexpr int kDrawCardPriceStep = 50;

    // Set on the hub's scene object when the scene is built.
    skerry::PrefabDatabase PrefabDatabase;
    float HPMax = 20.0f;
    engine::Ref<engine::Bar> Bar_HP;
    engine::Ref<engine::TextLabel> Text_HP;
    engine::Ref<engine::TextLabel> Text_Coin;
    engine::Ref<engine::TextLabel> Text_Wave;
    engine::Ref<skerry::Panel_ChooseOne> Panel_ChooseOne;
    engine::Ref<skerry::Panel_GameOver> Panel_GameOver;
    engine::Ref<skerry::Panel_EnemyComing> Panel_EnemyComing;
    engine::Ref<skerry::Panel_Victory> Panel_Victory;
    engine::Ref<skerry::Panel_Settings> Panel_Settings;
    engine::Ref<skerry::Panel_Tips> Panel_Tips;
    engine::Ref<skerry::InputManager> InputManager;
    engine::Ref<skerry::EnemyManager> EnemyManager;
    engine::Ref<skerry::BuilderTowerManager> BuilderTowerManager;
    engine::Ref<skerry::IslandManager> IslandManager;
    engine::Ref<skerry::GameConfigDataManager> GameConfigDataManager;
    engine::Ref<skerry::EventManager> EventManager;
    engine::Ref<skerry::SoundManager> SoundManager;

    // The registered hub of the runtime's match, or nullptr when there is none or it has been
    // destroyed. The first hub to wake in a runtime registers itself.
    static GameManager* instance(const engine::Runtime& runtime);
    // The hub for a part that cannot do its work without one: nullptr, with an error line naming
    // the part and what it leaves undone (`skipped`), when there is none.
    static GameManager* Require(const engine::Component& part, std::string_view skipped);

    skerry::GameState GetGameState() const { return _gameState; }
    void SetGameState(skerry::GameState state);
    float GetHP() const { return _hp; }
    void SetHP(float value);
    int GetCoin() const { return _coin; }
    void SetCoin(int value);
    int GetWave() const { return _wave; }
    void SetWave(int value);
    // The price of the next card draw: 50, 100, 150, ...
    int GetDrawCardNeedCoin() const { return _drawCardCount * kDrawCardPriceStep; }

    void DamageUserHome(const EnemyBase& enemy);
    void AddHPMax(float value);
    void OnOnceDrawCardSuccess();
    void OnOnceChooseOneSuccess();
    void GoToMainMenuScene();
    // The victory step after a cleared wave; runs only as the delayed call of its name.
    void __OnVictory__();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void WriteHPText();
    void WriteWaveTexts();

    skerry::GameState _gameState = skerry::GameState::IDLE;
    float _hp = 0.0f;
    int _coin = 0;
    int _wave = 0;
    int _drawCardCount = 1;
};

}  // namespace skerry
