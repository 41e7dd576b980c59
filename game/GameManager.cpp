/*
 * Keeps a match's health, coins and wave number, and writes each change to the HUD as it happens.
 * Entering ENEMY_MOVING swaps the start button for the wave text; returning to IDLE schedules
 * __OnVictory__, which raises the wave number, swaps them back and has the next enemies generated.
 * Health at zero leads to GAME_OVER, which stops game time until a Start sets it running again.
 * References to other parts are tested before use, so a scene may leave some unset.
 */
#include "game/GameManager.h"

#include <algorithm>
#include <string>

#include "cards/Panel_ChooseOne.h"
#include "enemies/EnemyBase.h"
#include "enemies/EnemyManager.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeName.h"
#include "engine/scenes/SceneManager.h"
#include "engine/widgets/Button.h"
#include "input/InputManager.h"
#include "ui/Panel_GameOver.h"
#include "ui/Panel_Victory.h"
#include "world/IslandManager.h"

namespace skerry {

namespace {

template <class T>
void SetShown(const engine::Ref<T>& target, bool shown) {
    if (T* alive = target.get()) {
        alive->gameObject().SetActive(shown);
    }
}

// An unset or destroyed target counts as not shown.
template <class T>
bool IsShown(const engine::Ref<T>& target) {
    const T* alive = target.get();
    return alive != nullptr && alive->gameObject().activeSelf();
}

}  // namespace

const char* GameStateName(GameState state) {
    switch (state) {
        case GameState::IDLE:
            return "IDLE";
        case GameState::ENEMY_MOVING:
            return "ENEMY_MOVING";
        case GameState::GAME_OVER:
            return "GAME_OVER";
    }
    // Reached only by a value outside the enumerators, such as a cast integer.
    return "UNKNOWN";
}

namespace {

// Where a runtime keeps its hub.
struct HubSlot {
    engine::Ref<GameManager> _instance;
};

}  // namespace

GameManager* GameManager::instance(const engine::Runtime& runtime) {
    const HubSlot* slot = runtime.Find<HubSlot>();
    return slot != nullptr ? slot->_instance.get() : nullptr;
}

GameManager* GameManager::Require(const engine::Component& part, std::string_view skipped) {
    GameManager* hub = instance(part.runtime());
    if (hub == nullptr) {
        part.runtime().log().Error(engine::TypeName(typeid(part)) + " on \"" +
                                   part.gameObject().name() + "\": no game hub in this scene; " +
                                   std::string(skipped));
    }
    return hub;
}

void GameManager::Awake() {
    engine::Ref<GameManager>& registered = runtime().Get<HubSlot>()._instance;
    // A second hub waking while the first is alive does not replace it; once the first is
    // destroyed, the next to wake can register.
    if (!registered) {
        registered = this;
    }
}

void GameManager::Start() {
    // The time scale belongs to the runtime, not the hub, so a match that ended in GAME_OVER would
    // otherwise leave the next one frozen at 0.
    runtime().time().SetTimeScale(1.0f);
    // Assigned directly, because going through SetGameState from another state would schedule the
    // victory step.
    _gameState = GameState::IDLE;
    if (Bar_HP) {
        Bar_HP->SetMinValue(0.0f);
        // The range is set before SetHP below writes the first value into the bar.
        Bar_HP->SetMaxValue(HPMax);
    }
    SetHP(HPMax);
    SetWave(1);
    SetCoin(0);
    if (InputManager) {
        InputManager->AddTowerHandCard(1);
    }
    SetShown(Text_Wave, false);
    SetShown(Panel_ChooseOne, false);
    SetShown(Panel_GameOver, false);
}

void GameManager::OnDestroy() {
    // A victory step still pending would otherwise call into a destroyed hub.
    CancelInvoke();
}

// The side effects belong to the change of state, so setting the current state again does nothing;
// a repeated IDLE does not schedule a second victory step.
void GameManager::SetGameState(GameState state) {
    if (state != _gameState) {
        switch (state) {
            case GameState::ENEMY_MOVING:
                if (IslandManager) {
                    IslandManager->HideAllCanExtendBtnIslandList();
                }
                if (InputManager && IsShown(InputManager->Btn_StartWave)) {
                    SetShown(InputManager->Btn_StartWave, false);
                }
                if (!IsShown(Text_Wave)) {
                    SetShown(Text_Wave, true);
                }
                break;
            case GameState::IDLE:
                // The state is already IDLE during the delay; the wave number and the button
                // change only when the call runs.
                Invoke(kVictoryCall, kVictoryDelaySeconds, [this] { __OnVictory__(); });
                break;
            case GameState::GAME_OVER:
                runtime().time().SetTimeScale(0.0f);
                break;
        }
    }
    _gameState = state;
}

// Keeps health between 0 and HPMax: with a maximum of 20, 25 is stored as 20 and -3 as 0. Zero or
// less also shows the game over panel and ends the match.
void GameManager::SetHP(float value) {
    _hp = value;
    if (value <= 0.0f) {
        _hp = 0.0f;
        SetShown(Panel_GameOver, true);
        SetGameState(GameState::GAME_OVER);
        runtime().log().Info("游戏结束");
    } else if (value > HPMax) {
        _hp = HPMax;
    }
    if (Bar_HP) {
        Bar_HP->SetValue(_hp);
    }
    WriteHPText();
}

void GameManager::WriteHPText() {
    if (Text_HP) {
        Text_HP->SetText(engine::FormatNumber(_hp) + "/" + engine::FormatNumber(HPMax));
    }
}

void GameManager::SetCoin(int value) {
    // Spending more than is held leaves 0, so callers must check the price beforehand.
    _coin = std::max(0, value);
    if (Text_Coin) {
        Text_Coin->SetText(std::to_string(_coin));
    }
}

void GameManager::SetWave(int value) {
    _wave = std::max(0, value);
    WriteWaveTexts();
}

void GameManager::WriteWaveTexts() {
    if (Text_Wave) {
        Text_Wave->SetText("Wave: " + std::to_string(_wave));
    }
    if (!InputManager || !InputManager->Btn_StartWave) {
        return;
    }
    // The button is hidden while a wave runs and the wave number rises before it is shown
    // again, so its label is looked up among hidden children too.
    if (auto* label =
            InputManager->Btn_StartWave->GetComponentInChildren<engine::TextLabel>(true)) {
        label->SetText("Wave  " + std::to_string(_wave) + "\nStart!!!");
    }
}

void GameManager::DamageUserHome(const EnemyBase& enemy) {
    if (const auto* row = enemy.ConfigData()) {
        SetHP(_hp - static_cast<float>(row->Damage));
    }
}

// Raises the maximum and the current health by the same amount: 15 of 20 with 5 added becomes 20
// of 25. HPMax has to grow first, or SetHP would cap the new health at the old maximum.
void GameManager::AddHPMax(float value) {
    HPMax += value;
    SetHP(_hp + value);
    if (Bar_HP) {
        Bar_HP->SetMaxValue(HPMax);
        // SetHP wrote this value while the bar still had its old maximum, so it is written again.
        Bar_HP->SetValue(_hp);
    }
    WriteHPText();
}

void GameManager::OnOnceDrawCardSuccess() {
    // The count starts at 1 and multiplies the price step, so the draw after this one costs 50
    // more, even if no panel is set.
    ++_drawCardCount;
    if (Panel_ChooseOne) {
        SetShown(Panel_ChooseOne, true);
        Panel_ChooseOne->refresh();
    }
}

void GameManager::OnOnceChooseOneSuccess() {
    SetShown(Panel_ChooseOne, false);
    if (InputManager) {
        InputManager->RefreshSelectedNode();
    }
}

void GameManager::GoToMainMenuScene() {
    runtime().Get<engine::SceneManager>().LoadScene("MainMenuScene");
}

void GameManager::__OnVictory__() {
    if (Panel_Victory) {
        SetShown(Panel_Victory, true);
        Panel_Victory->Refresh();
    }
    SetWave(_wave + 1);
    if (IslandManager) {
        IslandManager->ShowAllCanExtendBtnIslandList();
    }
    if (InputManager && InputManager->Btn_StartWave && !IsShown(InputManager->Btn_StartWave)) {
        SetShown(InputManager->Btn_StartWave, true);
    }
    if (IsShown(Text_Wave)) {
        SetShown(Text_Wave, false);
    }
    if (EnemyManager) {
        EnemyManager->GenerateAllWaitEnemy();
    }
}

}  // namespace skerry
