/*
 * Resumes a saved match by playing its journal again instead of loading stored state.
 * ServeContinueRequest takes the journal out of the runtime's ContinueRequest, starts the game
 * scene from the journal's seed and wraps the runtime in a fast host, on which ContinueSavedMatch
 * runs Replay. A mismatch or an exception ends in RefuseSavedMatch and the menu scene; success
 * hands the journal to a keeper and leaves the match paused. The seed has to be set before the
 * scene loads, and `replaying` stays true through both the load and the playback.
 */
#include "sim/ContinueMatch.h"

#include <algorithm>
#include <stdexcept>

#include "engine/scenes/SceneManager.h"
#include "game/GameManager.h"
#include "game/MatchSave.h"
#include "game/MatchSeed.h"
#include "game/UserFolder.h"
#include "input/InputManager.h"
#include "sim/Replay.h"
#include "sim/Simulation.h"
#include "ui/Hud.h"
#include "ui/MatchKeeper.h"
#include "ui/Panel_Victory.h"

namespace skerry {

bool ContinueSavedMatch(MatchHost& host, const std::filesystem::path& folder, SavedMatch& saved) {
    // A save that is not Ready, or has no journal, is turned down here without being refused, so
    // `saved` stays as it was.
    if (saved.state != SavedMatch::State::Ready || !saved.journal) {
        return false;
    }
    const ReplayResult replayed = Replay(host, *saved.journal);
    if (!replayed.ok) {
        RefuseSavedMatch(folder, saved, replayed.error);
    }
    return replayed.ok;
}

namespace {

// Plays logic frames as fast as they go: one drawn frame of every frame asked, nothing drawn.
class FastForwardHost : public MatchHost {
public:
    explicit FastForwardHost(engine::Runtime& runtime) : runtime_(runtime) {}

    engine::Runtime& runtime() override { return runtime_; }
    GameManager& hub() override {
        GameManager* hub = GameManager::instance(runtime_);
        if (hub == nullptr) {
            throw std::runtime_error("the game scene is not running");
        }
        return *hub;
    }
    std::int64_t PlayLogicFrames(std::int64_t frames, const std::function<bool()>& stop) override {
        std::int64_t played = 0;
        constexpr std::int64_t kChunk = 1 << 20;
        while (played < frames) {
            // Frame takes an int, so long stretches are split: 3,000,000 frames run as 1,048,576
            // twice and then 902,848.
            const auto chunk = static_cast<int>(std::min(frames - played, kChunk));
            const int ran = runtime_.Frame(static_cast<double>(chunk) / 60.0, chunk, stop);
            played += ran;
            // Fewer frames than asked means the run was cut short, as by `stop`; asking again
            // would play past that point, or loop forever on a count of 0.
            if (ran < chunk) {
                break;
            }
        }
        return played;
    }
    void PlayHeld(double) override {}
    nlohmann::ordered_json Dump() override { return FullDump(hub(), {}); }

private:
    engine::Runtime& runtime_;
};

}  // namespace

bool ServeContinueRequest(engine::Runtime& runtime) {
    ContinueRequest& request = runtime.Get<ContinueRequest>();
    if (!request.journal) {
        return false;
    }
    SavedMatch saved;
    saved.state = SavedMatch::State::Ready;
    saved.journal = std::move(request.journal);
    // Moving out of an optional leaves it engaged, so the reset is what makes the next call see no
    // request.
    request.journal.reset();
    const UserFolder& folder = runtime.Get<UserFolder>();
    engine::SceneManager& scenes = runtime.Get<engine::SceneManager>();

    runtime.Get<MatchSeed>().value = saved.journal->header.seed;
    request.replaying = true;
    scenes.LoadSceneNow("GameScene");
    runtime.RunPendingStarts();
    FastForwardHost host(runtime);
    bool continued = false;
    try {
        continued = ContinueSavedMatch(host, folder.path, saved);
    } catch (const std::exception& error) {
        // An exception on the way, such as hub() finding no match, takes the same path as a mark
        // that does not match.
        RefuseSavedMatch(folder.path, saved, error.what());
    }
    request.replaying = false;
    if (!continued) {
        runtime.log().Info(saved.detail +
                           (saved.keptAs.empty() ? "" : "; kept as " + saved.keptAs.string()));
        request.notice = saved.message;
        scenes.LoadSceneNow("MainMenuScene");
        runtime.RunPendingStarts();
        return true;
    }
    GameManager& hub = host.hub();
    for (MatchKeeper* keeper : runtime.All<MatchKeeper>()) {
        // Only the first keeper adopts the save, so two never carry on the same one.
        keeper->Adopt(MatchSave::Begin(hub, folder.path, folder.configDigest, &*saved.journal));
        break;
    }
    for (InputManager* input : runtime.All<InputManager>()) {
        input->ClearSelectionDisplay();
        input->CameraToTop();
    }
    // What the screen showed on the way and the player had closed (a cleared wave's panel once
    // the next wave walks) is not shown again.
    for (Hud* hud : runtime.All<Hud>()) {
        // In the Idle phase the panel is left as the replay set it.
        if (Panel_Victory* victory = hud->Panel_Victory.get();
            victory != nullptr && hub.GetPhase() != MatchPhase::Idle) {
            victory->gameObject().SetActive(false);
        }
    }
    hub.Apply(command::Pause{});
    return true;
}

}  // namespace skerry
