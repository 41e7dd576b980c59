#include "app/GameSession.h"

#include "engine/scenes/SceneManager.h"
#include "prefabs/GameRendering.h"
#include "prefabs/GameScene.h"
#include "prefabs/MainMenuScenePrefab.h"
#include "prefabs/ShowcaseScene.h"

namespace skerry {

std::unique_ptr<GameSession> GameSession::Open(std::shared_ptr<const GameConfigData> config,
                                               const SessionSettings& settings,
                                               std::string& error) {
    std::unique_ptr<GameSession> session(new GameSession());
    engine::WindowSettings window;
    window.width = settings.width;
    window.height = settings.height;
    window.hidden = settings.hidden;
    window.vsync = settings.vsync;
    session->window_ = engine::SdlWindow::Create(window, error);
    if (!session->window_) {
        return nullptr;
    }
    session->runtime_ = std::make_unique<engine::Runtime>(settings.seed);
    engine::Runtime& runtime = *session->runtime_;
    RegisterGame(runtime, std::move(config));
    RegisterMainMenuScene(runtime);
    RegisterShowcaseScene(runtime);

    session->renderer_ = std::make_unique<engine::Renderer>(runtime);
    if (!session->renderer_->Initialize(error)) {
        error = "the renderer cannot start: " + error;
        return nullptr;
    }
    AddGameRenderFeatures(*session->renderer_);

    if (runtime.sceneManager().LoadSceneNow(settings.scene) == nullptr) {
        error = "the scene " + settings.scene + " cannot be loaded";
        return nullptr;
    }
    runtime.RunPendingStarts();
    return session;
}

GameSession::~GameSession() {
    // The scenes go before the renderer and the window, while the GL context still exists.
    renderer_.reset();
    runtime_.reset();
}

void GameSession::Step(double frameSeconds) {
    window_->PumpEvents(runtime_->input());
    runtime_->Frame(frameSeconds);
    renderer_->Render(window_->width(), window_->height());
}

}  // namespace skerry
