/*
 * Runs the main menu and decides how a match begins. Start wires the buttons and calls ShowSave,
 * which reads the saved match into _saved; that one optional then steers the rest. While it holds
 * a journal, Continue is visible and hands the journal to ContinueRequest, and the start button
 * opens the question panel instead of loading. StartNewMatch is the one path here that loads the
 * game scene.
 */
#include "ui/MainMenuScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/widgets/Button.h"
#include "game/SavedMatch.h"
#include "game/UserFolder.h"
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
    if (Btn_Continue) {
        Btn_Continue->onClick.AddListener([this] { OnClickBtnContinue(); });
    }
    if (Btn_NewMatch) {
        Btn_NewMatch->onClick.AddListener([this] { StartNewMatch(); });
    }
    if (Btn_Back) {
        Btn_Back->onClick.AddListener([this] {
            if (engine::GameObject* panel = Panel_ReplaceSave.get()) {
                panel->SetActive(false);
            }
        });
    }
    ShowSave();
}

void MainMenuScene::ShowSave() {
    const UserFolder& folder = runtime().Get<UserFolder>();
    ContinueRequest& request = runtime().Get<ContinueRequest>();
    // Taken out and cleared, so a notice left for the menu is shown once.
    std::string notice = std::move(request.notice);
    request.notice.clear();
    // Emptied first, so a save read earlier does not linger when the folder now has none.
    _saved.reset();
    if (folder.keeps()) {
        SavedMatch saved = ReadSavedMatch(folder.path, folder.configDigest);
        // Ready offers the save, and Refused replaces the notice with its own reason; in other
        // states the request's notice stands.
        if (saved.state == SavedMatch::State::Ready) {
            _saved = std::move(saved.journal);
            if (Text_Continue) {
                Text_Continue->SetText(
                    Text(runtime(), "Continue (wave {})", {std::to_string(saved.wave)}));
            }
        } else if (saved.state == SavedMatch::State::Refused) {
            notice = saved.message;
            runtime().log().Info(
                saved.detail + (saved.keptAs.empty() ? "" : "; kept as " + saved.keptAs.string()));
        }
    }
    if (Btn_Continue) {
        Btn_Continue->gameObject().SetActive(_saved.has_value());
    }
    if (Text_SaveNotice) {
        Text_SaveNotice->SetText(notice.empty() ? "" : Text(runtime(), notice));
        Text_SaveNotice->gameObject().SetActive(!notice.empty());
    }
}

void MainMenuScene::OnClickBtnContinue() {
    if (!_saved || engine::SceneLoader::IsLoading(runtime())) {
        return;
    }
    runtime().Get<ContinueRequest>().journal = std::move(_saved);
    // Moving from an optional leaves it engaged, so it is reset by hand; a second click then stops
    // at the check above.
    _saved.reset();
}

void MainMenuScene::OnClickBtnGameStart() {
    // Without the panel there is no way to ask, so the match starts at once.
    if (_saved && Panel_ReplaceSave) {
        Panel_ReplaceSave->SetActive(true);  // ask before the saved match is lost
        return;
    }
    StartNewMatch();
}

void MainMenuScene::StartNewMatch() {
    if (engine::GameObject* panel = Panel_ReplaceSave.get()) {
        panel->SetActive(false);
    }
    // Forgets only the copy in memory; the file is not touched here.
    _saved.reset();
    engine::LoaderSettings settings = GameStartLoaderSettings();
    // GameStartLoaderSettings is static and has no runtime to find the language with, so the text
    // is translated here.
    settings.loadingText = Text(runtime(), settings.loadingText);
    engine::SceneLoader::Load(runtime(), "GameScene", settings);
}

}  // namespace skerry
