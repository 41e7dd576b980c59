/*
 * Opens the desktop's SDL window and hands it to the general Open, which builds the rest of the
 * session.
 */
#include "app/GameSession.h"
#include "engine/audio/AudioSystem.h"
#include "engine/platform/sdl/SdlAudioDevice.h"
#include "engine/platform/sdl/SdlWindow.h"

namespace skerry {

std::unique_ptr<GameSession> GameSession::Open(std::shared_ptr<const GameConfigData> config,
                                               const SessionSettings& settings,
                                               std::string& error) {
    engine::WindowSettings window;
    window.width = settings.width;
    window.height = settings.height;
    window.hidden = settings.hidden;
    window.vsync = settings.vsync;
    std::unique_ptr<engine::SdlWindow> opened = engine::SdlWindow::Create(window, error);
    if (!opened) {
        return nullptr;
    }
    // Set only once there is a window, but before the session opens, so the factory is in place
    // when the first scene loads.
    engine::AudioSystem::Instance().SetDeviceFactory(
        [] { return std::make_unique<engine::SdlAudioDevice>(); });
    return Open(std::move(config), settings, std::move(opened), error);
}

}  // namespace skerry
