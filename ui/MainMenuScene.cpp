#include "ui/MainMenuScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/widgets/Button.h"
#include "ui/Texts.h"

namespace skerry {

engine::LoaderSettings MainMenuScene::GameStartLoaderSettings() {
    engine::LoaderSettings settings;
    settings.loadingScreenScene.clear();  // the loader's own
    settings.backgroundPriorityHigh = true;
    settings.secureLoad = true;
    settings.interpolatedProgress = true;
    settings.delayBeforeEntryFade = 0.0f;
    settings.entryFadeDuration = 0.25f;
    settings.delayAfterEntryFade = 0.1f;
    settings.delayBeforeExitFade = 0.25f;
    settings.exitFadeDuration = 0.2f;
    settings.progressBarSpeed = 5.0f;
    settings.fadeMode = engine::FadeMode::FadeInThenOut;
    settings.unloadPreviousScenes = true;
    return settings;
}

void MainMenuScene::Start() {
    // A match that ended in a game over left the game stopped.
    runtime().time().SetTimeScale(1.0f);
    if (engine::GameObject* found = gameObject().scene().Find(kMainMenuStartButtonPath)) {
        if (auto* button = found->GetComponent<engine::Button>()) {
            button->onClick.AddListener([this] { OnClickBtnGameStart(); });
        }
    }
}

void MainMenuScene::OnClickBtnGameStart() {
    engine::LoaderSettings settings = GameStartLoaderSettings();
    settings.loadingText = Text(runtime(), settings.loadingText);
    engine::SceneLoader::Load(runtime(), "GameScene", settings);
}

}  // namespace skerry
