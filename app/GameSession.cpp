/*
 * Builds a game in dependency order, then runs it one drawn frame at a time. Open fills the
 * session step by step, from the window through the runtime and the GL objects to the first scene,
 * and a step that fails drops the half-built session through the destructor. Both forms of Step
 * put the same BeginFrame and EndFrame around the runtime's frame, so input and layout come before
 * the logic and drawing after it.
 */
#include "app/GameSession.h"

#include "engine/audio/AudioSystem.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/CameraBrain.h"
#include "engine/platform/PointerInput.h"
#include "engine/scenes/SceneManager.h"
#include "engine/widgets/UiLayout.h"
#include "game/MatchSeed.h"
#include "prefabs/CardPictureScene.h"
#include "prefabs/GameRendering.h"
#include "prefabs/GameScene.h"
#include "prefabs/MainMenuScenePrefab.h"
#include "prefabs/ShowcaseScene.h"

namespace skerry {

std::unique_ptr<GameSession> GameSession::Open(std::shared_ptr<const GameConfigData> config,
                                               const SessionSettings& settings,
                                               std::unique_ptr<engine::Window> window,
                                               std::string& error) {
    if (!window) {
        error = "there is no window to play in";
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it. From here on an early
    // return destroys whatever has been built so far.
    std::unique_ptr<GameSession> session(new GameSession());
    session->window_ = std::move(window);
    session->runtime_ = std::make_unique<engine::Runtime>(settings.seed);
    engine::Runtime& runtime = *session->runtime_;
    // The seed is in place before a scene is loaded, so the first scene can already read it.
    runtime.Get<MatchSeed>().value = settings.seed;
    RegisterGame(runtime, std::move(config));
    RegisterMainMenuScene(runtime);
    RegisterShowcaseScene(runtime);
    RegisterCardPictureScenes(runtime);

    session->device_ = std::make_unique<engine::gl::GlDevice>(runtime.log());
    session->backend2D_ = std::make_unique<engine::gl::GlBackend2D>();
    session->renderer_ = std::make_unique<engine::Renderer>(runtime, *session->device_);
    session->ui_ = std::make_unique<engine::UiRenderer>(*session->backend2D_);
    // The || stops at the first failure, so the message wrapped below comes from the part that
    // failed.
    if (!session->renderer_->Initialize(error) || !session->ui_->Initialize(error)) {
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

// After a failed Open some members are still null, and reset on an empty unique_ptr does nothing.
// window_ is the first member declared, so it is destroyed last, after this body has ended.
GameSession::~GameSession() {
    // The renderer goes first: it takes its fixed-step listener off the runtime. The drawing
    // objects free their GL objects next, while the window's context still exists; then the
    // scenes, and the window last.
    renderer_.reset();
    ui_.reset();
    backend2D_.reset();
    device_.reset();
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
        // A camera with a brain wins wherever it stands in the list: with A plain and B driven, B
        // is returned although A came first. With no brain at all A is returned, and with no
        // enabled game camera, null.
        if (camera->GetComponent<engine::CameraBrain>() != nullptr) {
            return camera;
        }
        first = first != nullptr ? first : camera;
    }
    return first;
}

}  // namespace

void GameSession::Step(double frameSeconds) {
    BeginFrame();
    runtime_->Frame(frameSeconds);
    EndFrame();
}

int GameSession::Step(double frameSeconds, int logicFrames, const std::function<bool()>& stop) {
    BeginFrame();
    const int ran = runtime_->Frame(frameSeconds, logicFrames, stop);
    EndFrame();
    return ran;
}

void GameSession::BeginFrame() {
    // Events are read before the runtime's frame, so its logic works with this frame's pointer
    // input.
    window_->PumpEvents(runtime_->Get<engine::PointerInput>());
    const glm::vec2 screen(static_cast<float>(window_->width()),
                           static_cast<float>(window_->height()));
    engine::UiLayout::UpdateCanvases(*runtime_, screen,
                                     engine::UiLayout::SafeAreaFor(screen, window_->safeInsets()),
                                     MainCamera(*runtime_));
}

void GameSession::EndFrame() {
    renderer_->Render(window_->width(), window_->height());
    ui_->Draw(*runtime_, window_->width(), window_->height());
}

}  // namespace skerry
