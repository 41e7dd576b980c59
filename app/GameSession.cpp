#include "app/GameSession.h"

#include "engine/gfx/Camera.h"
#include "engine/gfx/CameraBrain.h"
#include "engine/platform/PointerInput.h"
#include "engine/scenes/SceneManager.h"
#include "engine/widgets/UiLayout.h"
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

    if (runtime.Get<engine::SceneManager>().LoadSceneNow(settings.scene) == nullptr) {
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

namespace {

// The camera the player looks through: the game camera driven by a camera brain, else the first.
const engine::Camera* MainCamera(engine::Runtime& runtime) {
    const engine::Camera* first = nullptr;
    for (const engine::Camera* camera : runtime.All<engine::Camera>()) {
        if (camera->cameraType != engine::CameraType::Game || !camera->isActiveAndEnabled()) {
            continue;
        }
        if (camera->GetComponent<engine::CameraBrain>() != nullptr) {
            return camera;
        }
        first = first != nullptr ? first : camera;
    }
    return first;
}

}  // namespace

void GameSession::Step(double frameSeconds) {
    window_->PumpEvents(runtime_->Get<engine::PointerInput>());
    const glm::vec2 screen(static_cast<float>(window_->width()),
                           static_cast<float>(window_->height()));
    engine::UiLayout::UpdateCanvases(
        *runtime_, screen, engine::Rect{0.0f, 0.0f, screen.x, screen.y}, MainCamera(*runtime_));
    runtime_->Frame(frameSeconds);
    renderer_->Render(window_->width(), window_->height());
}

}  // namespace skerry
