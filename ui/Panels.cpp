/*
 * Holds the behaviour of the small HUD panels and of the tips. Each panel with buttons binds them
 * in Start, skipping unset ones, and its handlers either deactivate the panel or go to the main
 * menu through one shared helper. The wave announcement and the tips end by themselves after a
 * delay given by the caller.
 */
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/GameManager.h"
#include "ui/Panel_EnemyComing.h"
#include "ui/Panel_GameOver.h"
#include "ui/Panel_Settings.h"
#include "ui/Panel_Tips.h"
#include "ui/Panel_Victory.h"

namespace skerry {

namespace {

// Does nothing when there is no game manager.
void GoToMainMenu() {
    if (GameManager* hub = GameManager::instance()) {
        hub->GoToMainMenuScene();
    }
}

}  // namespace

void Panel_Victory::Start() {
    if (Btn_OK) {
        Btn_OK->onClick.AddListener([this] { onClickBtn_OK(); });
    }
}

void Panel_Victory::onClickBtn_OK() {
    gameObject().SetActive(false);
}

void Panel_GameOver::Start() {
    if (Btn_GoMainMenuScene) {
        Btn_GoMainMenuScene->onClick.AddListener([this] { OnClickBtn_GoMainMenuScene(); });
    }
}

void Panel_GameOver::OnClickBtn_GoMainMenuScene() {
    GoToMainMenu();
}

// The delay runs from this call, so the panel should be visible by then.
void Panel_EnemyComing::Refresh(float showSec) {
    Invoke(kHideCall, showSec, [this] { __hideSelf__(); });
}

void Panel_EnemyComing::__hideSelf__() {
    gameObject().SetActive(false);
}

void Panel_Settings::Start() {
    if (Btn_Close) {
        Btn_Close->onClick.AddListener([this] { onClickBtn_Close(); });
    }
    if (Btn_MainMenu) {
        Btn_MainMenu->onClick.AddListener([this] { onClickBtn_MainMenu(); });
    }
}

void Panel_Settings::onClickBtn_Close() {
    gameObject().SetActive(false);
}

void Panel_Settings::onClickBtn_MainMenu() {
    GoToMainMenu();
}

void Tip::init(const std::string& tipStr, float showSec) {
    if (Text_Tip) {
        Text_Tip->SetText(tipStr);
    }
    // Destroys the whole object, not just this component, so the text goes with it.
    runtime().Destroy(gameObject(), showSec);
}

void Panel_Tips::AddTip(const std::string& tipStr, float showSec) {
    const GameManager* hub = GameManager::instance();
    engine::GameObject* tip =
        runtime().Instantiate(hub ? hub->PrefabDatabase.Tip : nullptr, &gameObject());
    if (tip == nullptr) {
        return;
    }
    // Replaces whatever local scale the instance came with, so each tip has scale 1 relative to
    // the container.
    tip->transform().localScale = glm::vec3(1.0f);
    if (auto* component = tip->GetComponent<Tip>()) {
        component->init(tipStr, showSec);
    }
}

}  // namespace skerry
