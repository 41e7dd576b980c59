// The game in a browser: the page's canvas, WebGL 2, touch and Web Audio, one frame per
// animation frame of the page. The page (index.html) shows a loading indicator until the game
// says its menu is drawn, and the browser tests ask the game what is on screen through
// skerry_probe.

#include <emscripten/emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <iostream>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "config/GameConfigLoader.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Resources.h"
#include "engine/core/SafeFile.h"
#include "engine/platform/web/WebAudioDevice.h"
#include "engine/platform/web/WebWindow.h"
#include "game/SavedMatch.h"
#include "game/UserFolder.h"
#include "prefabs/MainMenuScenePrefab.h"
#include "sim/ContinueMatch.h"
#include "ui/MainMenuScene.h"
#include "ui/MatchKeeper.h"
#include "ui/SettingsFile.h"
#include "web/PlayProbe.h"

namespace {

struct WebGame {
    std::unique_ptr<skerry::GameSession> session;
    std::string configDigest;
    engine::WebWindow* window = nullptr;
    double lastFrame = 0.0;
    int frames = 0;
    bool told = false;
};

WebGame* game = nullptr;

EM_JS(void, TellPage, (const char* what, const char* text), {
    const handler = Module[UTF8ToString(what)];
    if (handler) {
        handler(UTF8ToString(text));
    }
});

void Fail(const std::string& message) {
    std::cerr << "skerry: " << message << "\n";
    TellPage("onGameError", message.c_str());
}

void Frame() {
    if (game->window->contextLost()) {
        return;
    }
    const double now = emscripten_get_now();
    // A page hidden for a while resumes with one ordinary frame, not a jump.
    const double since = game->frames == 0 ? 1000.0 / 60.0 : now - game->lastFrame;
    const double seconds = std::min(0.1, since / 1000.0);
    game->lastFrame = now;
    game->session->Step(seconds);
    skerry::ServeContinueRequest(game->session->runtime());
    skerry::NoteFrame(emscripten_get_now() - now, since);
    ++game->frames;
    if (!game->told && game->frames >= 2) {
        game->told = true;
        TellPage("onGameReady", "");
    }
}

// --seed N and --scene NAME, from the page's address (index.html passes them on).
bool ReadArguments(int argc, char** argv, skerry::SessionSettings& settings) {
    const std::vector<std::string> args(argv + 1, argv + argc);
    for (std::size_t i = 0; i < args.size(); ++i) {
        const bool hasValue = i + 1 < args.size();
        if (args[i] == "--seed" && hasValue) {
            char* end = nullptr;
            const unsigned long seed = std::strtoul(args[i + 1].c_str(), &end, 10);
            if (end == args[i + 1].c_str() || *end != '\0') {
                Fail("the seed \"" + args[i + 1] + "\" is not a whole number");
                return false;
            }
            settings.seed = static_cast<std::uint32_t>(seed);
            ++i;
        } else if (args[i] == "--scene" && hasValue) {
            settings.scene = args[++i];
        } else {
            Fail("unknown argument \"" + args[i] + "\" (the page takes seed and scene)");
            return false;
        }
    }
    return true;
}

}  // namespace

// The user folder: /user, kept in the page's persistent storage (IndexedDB). It is read before
// the game keeps anything in it; every write is copied back.
EM_JS(void, MountUserFolder, (), {
    try {
        FS.mkdir('/user');
        FS.mount(IDBFS, {}, '/user');
        FS.syncfs(
            true, function(error) {
                Module.ccall('skerry_storage_ready', null, ['number'], [error ? 0 : 1]);
            });
    } catch (error) {
        Module.ccall('skerry_storage_ready', null, ['number'], [0]);
    }
});
EM_JS(void, StoreUserFolder, (), {
    FS.syncfs(
        false, function(error) {
            if (error && !Module.storageRefusedTold) {
                Module.storageRefusedTold = true;
                console.warn('skerry: the storage of the page refused the saved match');
            }
        });
});

void AfterSafeWrite() {
    StoreUserFolder();
}

extern "C" {

// The page's storage is read (ok) or refused: the game keeps its match, settings and records
// there from now on, or plays on and says once that the match cannot be kept.
EMSCRIPTEN_KEEPALIVE void skerry_storage_ready(int ok) {
    if (game == nullptr || !game->session) {
        return;
    }
    engine::Runtime& runtime = game->session->runtime();
    if (ok != 0) {
        runtime.Get<skerry::UserFolder>() = {"/user", game->configDigest};
        engine::SetAfterSafeWrite(AfterSafeWrite);
        skerry::LoadAndKeepUserSettings(runtime);
    } else {
        runtime.Get<skerry::ContinueRequest>().notice = skerry::MatchKeeper::kCannotKeepTip;
    }
    for (skerry::MainMenuScene* menu : runtime.All<skerry::MainMenuScene>()) {
        menu->ShowSave();
    }
}

// JSON of what a player sees; see web/PlayProbe.h. The text stays valid until the next call.
EMSCRIPTEN_KEEPALIVE const char* skerry_probe(const char* query) {
    static std::string answer;
    answer = game != nullptr && game->session
                 ? skerry::ProbeJson(*game->session, game->window->pixelsPerCssPixel(), query)
                 : "null";
    return answer.c_str();
}

}  // extern "C"

int main(int argc, char** argv) {
    skerry::SessionSettings settings;
    settings.seed = static_cast<std::uint32_t>(std::time(nullptr));
    settings.scene = skerry::kMainMenuSceneName;
    if (!ReadArguments(argc, argv, settings)) {
        return 2;
    }
    const auto configPath = engine::DefaultAssetRoot() / "config" / "game_config.json";
    const skerry::GameConfigLoadResult config = skerry::LoadGameConfigFile(configPath);
    if (!config.ok()) {
        Fail(config.error);
        return 1;
    }
    std::string error;
    std::unique_ptr<engine::WebWindow> window = engine::WebWindow::Create("#canvas", error);
    if (!window) {
        Fail(error);
        return 1;
    }
    game = new WebGame();
    game->window = window.get();
    engine::AudioSystem::Instance().SetDeviceFactory(
        [] { return std::make_unique<engine::WebAudioDevice>(); });
    game->session = skerry::GameSession::Open(config.data, settings, std::move(window), error);
    if (!game->session) {
        Fail(error);
        return 1;
    }
    game->configDigest = config.digest;
    MountUserFolder();
    // The browser calls Frame once per animation frame; main returns to it now and the game
    // lives on in `game`.
    emscripten_set_main_loop(Frame, 0, false);
    return 0;
}
