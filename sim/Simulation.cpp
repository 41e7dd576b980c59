/*
 * Runs a match without a window: the game scene lives in a Runtime of its own, and a virtual clock
 * decides how many logic frames pass in each drawn frame. Start has to load the scene before
 * commands, dumps or hashes can reach the match through hub(). Those calls apply the queued
 * commands first, so they agree on the state they see. FullDump merges the rules' state with what
 * the screen's components show, and PlayUntilIdle works on whatever MatchHost it is given.
 */
#include "sim/Simulation.h"

#include <cmath>
#include <stdexcept>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/scenes/SceneManager.h"
#include "engine/widgets/Bar.h"
#include "engine/widgets/TextLabel.h"
#include "game/GameManager.h"
#include "game/MatchSeed.h"
#include "game/StateDump.h"
#include "input/InputManager.h"
#include "prefabs/GameScene.h"
#include "ui/ExploreButton.h"
#include "ui/ExploreButtons.h"
#include "ui/Hud.h"
#include "ui/Panel_ChooseOne.h"
#include "ui/Panel_EnemyComing.h"
#include "ui/Panel_GameOver.h"
#include "ui/Panel_Settings.h"
#include "ui/Panel_Tips.h"
#include "ui/Panel_Victory.h"
#include "world/IslandManager.h"

namespace skerry {

namespace {

// A label that is gone still yields both keys, with visible false, so the dump keeps its shape.
nlohmann::ordered_json LabelState(const engine::Ref<engine::TextLabel>& label) {
    const engine::TextLabel* alive = label.get();
    return {{"text", alive ? alive->text() : ""},
            {"visible", alive != nullptr && alive->gameObject().activeInHierarchy()}};
}

template <class T>
bool Visible(const engine::Ref<T>& target) {
    const T* alive = target.get();
    return alive != nullptr && alive->gameObject().activeInHierarchy();
}

// Gives the first live component of the type, or null when the runtime has none; callers must
// allow for null.
template <class T>
T* First(const engine::Runtime& runtime) {
    for (T* found : runtime.All<T>()) {
        return found;
    }
    return nullptr;
}

// The screen's part of the dump: the HUD's labels, the panels, the tips, the live camera and
// the explore buttons.
void DumpScreen(const engine::Runtime& runtime, const IslandManager* islands,
                nlohmann::ordered_json& hud, nlohmann::ordered_json& panels,
                nlohmann::ordered_json& tips, nlohmann::ordered_json& camera,
                nlohmann::ordered_json& buttons) {
    const Hud* shown = First<Hud>(runtime);
    const InputManager* input = First<InputManager>(runtime);
    hud["Text_HP"] = LabelState(shown ? shown->Text_HP : nullptr);
    hud["Text_Coin"] = LabelState(shown ? shown->Text_Coin : nullptr);
    hud["Text_Wave"] = LabelState(shown ? shown->Text_Wave : nullptr);
    const engine::Bar* bar = shown != nullptr ? shown->Bar_HP.get() : nullptr;
    hud["Bar_HP"] = {{"min", Tidy(bar ? bar->minValue() : 0.0f)},
                     {"max", Tidy(bar ? bar->maxValue() : 0.0f)},
                     {"value", Tidy(bar ? bar->value() : 0.0f)}};
    const auto objectShown = [](const engine::Ref<engine::GameObject>& object) {
        return object && object->activeInHierarchy();
    };
    // The last two panels hang on the InputManager and the others on the Hud, so one of the two
    // may be missing while the rest is still reported.
    panels = {{"Panel_ChooseOne", shown != nullptr && Visible(shown->Panel_ChooseOne)},
              {"Panel_GameOver", shown != nullptr && Visible(shown->Panel_GameOver)},
              {"Panel_Victory", shown != nullptr && Visible(shown->Panel_Victory)},
              {"Panel_EnemyComing", shown != nullptr && Visible(shown->Panel_EnemyComing)},
              {"Panel_Settings", shown != nullptr && Visible(shown->Panel_Settings)},
              {"Panel_Handcard", input != nullptr && objectShown(input->Panel_Handcard)},
              {"Panel_TowerInfo", input != nullptr && objectShown(input->Panel_TowerInfo)}};
    // Made an array explicitly: with no tips the dump then holds [] and not null.
    tips = nlohmann::ordered_json::array();
    if (const Panel_Tips* panel = shown != nullptr ? shown->Panel_Tips.get() : nullptr) {
        for (const engine::GameObject* tip : panel->gameObject().children()) {
            const auto* text =
                tip->IsAlive() ? tip->GetComponentInChildren<engine::TextLabel>() : nullptr;
            if (text != nullptr) {
                tips.push_back(text->text());
            }
        }
    }
    if (input != nullptr) {
        // With no active view, camera stays as the caller passed it, which from FullDump is null.
        if (const engine::VirtualCamera* view = input->ActiveView()) {
            camera = {{"active", view->gameObject().name()}, {"fov", Tidy(view->fieldOfView)}};
        }
    }
    buttons = nlohmann::ordered_json::array();
    const ExploreButtons* all = First<ExploreButtons>(runtime);
    if (all != nullptr && islands != nullptr) {
        for (const auto& ref : all->Buttons()) {
            const ExploreButton* button = ref.get();
            if (button == nullptr) {
                continue;
            }
            const IslandOutletDataRef& outlet = button->IslandOutletData();
            const engine::TextLabel* cost = button->Text_Cost.get();
            // Stays null for a button without an outlet; otherwise the two integers make an array,
            // [row, col].
            nlohmann::ordered_json square;
            if (outlet != nullptr) {
                square = {outlet->CanExtendToIslandRowColData->RowIndex,
                          outlet->CanExtendToIslandRowColData->ColIndex};
            }
            buttons.push_back({{"neighbour", square},
                               {"cost", cost != nullptr ? cost->text() : ""},
                               {"visible", button->gameObject().activeInHierarchy()}});
        }
    }
}

}  // namespace

Simulation::Simulation(std::shared_ptr<const GameConfigData> config, std::uint32_t seed,
                       double frameSeconds, double frameJitter)
    : runtime_(seed), clock_(frameSeconds, frameJitter, seed) {
    // Attached before the game is registered so that lines logged from then on are kept. Each line
    // is copied, because the view need not outlive the call.
    logSink_ = runtime_.log().AddSink(
        [this](engine::LogLevel, std::string_view line) { logLines_.emplace_back(line); });
    // A headless match makes no sound and opens no audio device.
    engine::AudioSystem::Instance().RunSilently();
    runtime_.Get<MatchSeed>().value = seed;
    RegisterGame(runtime_, std::move(config));
}

// The sink writes into logLines_, which is destroyed before runtime_ because members go in reverse
// order of declaration. Removing it here keeps a line logged during the runtime's own destruction
// from reaching a vector that no longer exists.
Simulation::~Simulation() {
    for (engine::Scene* scene : runtime_.scenes()) {
        runtime_.UnloadScene(*scene);
    }
    runtime_.log().RemoveSink(logSink_);
}

// Throws before Start has loaded the scene, so callers need no null check.
GameManager& Simulation::hub() const {
    GameManager* hub = GameManager::instance(runtime_);
    if (hub == nullptr) {
        throw std::runtime_error("the game scene is not running");
    }
    return *hub;
}

GameManager& Simulation::hub() {
    // The cast picks the const overload; without it this function would call itself without end.
    return static_cast<const Simulation&>(*this).hub();
}

void Simulation::Start() {
    runtime_.Get<engine::SceneManager>().LoadSceneNow(kGameSceneName);
    // Runs the starts the load left waiting, so the match is ready before a first frame is played.
    runtime_.RunPendingStarts();
}

void Simulation::Run(double seconds) {
    PlayLogicFrames(static_cast<std::int64_t>(
        std::nearbyint(std::max(0.0, seconds) * engine::Time::logicFramesPerSecond)));
}

std::int64_t Simulation::PlayLogicFrames(std::int64_t frames, const std::function<bool()>& stop) {
    return clock_.Play(
        frames,
        [this](double seconds, int logicFrames, const std::function<bool()>& stopAfter) {
            return runtime_.Frame(seconds, logicFrames, stopAfter);
        },
        stop, [this] { return runtime_.time().speed(); });
}

// Passes 0 logic frames whatever the clock suggests: drawn frames run, but the match does not
// advance.
void Simulation::PlayHeld(double seconds) {
    clock_.PlayHeld(seconds, [this](double frame, int, const std::function<bool()>&) {
        return runtime_.Frame(frame, 0);
    });
}

CommandResult Simulation::Do(Command command) {
    GameManager& match = hub();
    match.ApplyPending();
    return match.Apply(std::move(command));
}

CommandResult Simulation::Explore(std::size_t index) {
    const CommandResult result = Do(command::Explore{0, 0, static_cast<int>(index)});
    // Only an address error becomes an exception; the caller must look at the result for other
    // refusals.
    if (IsAddressError(result.refusal)) {
        throw std::runtime_error("explore: " + result.message);
    }
    return result;
}

nlohmann::ordered_json Simulation::Dump() {
    GameManager& match = hub();
    // This makes a dump more than a read: commands still queued change the match here.
    match.ApplyPending();
    return FullDump(match, logLines_);
}

// Copies the rules' keys in order and slips the other keys in after certain of them: after
// timeScale come paused and speed. These anchors are matched by name, so renaming "hand" in
// RulesState would silently drop hud, panels, tips and camera. Queued commands are not applied
// here; that is the caller's task.
nlohmann::ordered_json FullDump(const GameManager& match, const std::vector<std::string>& log) {
    const nlohmann::ordered_json rules = RulesState(match);
    nlohmann::ordered_json hud;
    nlohmann::ordered_json panels;
    nlohmann::ordered_json tips;
    nlohmann::ordered_json camera;
    nlohmann::ordered_json buttons;
    DumpScreen(match.runtime(), match.IslandManager.get(), hud, panels, tips, camera, buttons);
    // The screen's keys stand where they always have: after the hand, and after the outlets.
    nlohmann::ordered_json dump;
    const nlohmann::ordered_json pace = PaceState(match);
    for (const auto& [key, value] : rules.items()) {
        dump[key] = value;
        if (key == "timeScale") {
            dump["paused"] = pace["paused"];
            dump["speed"] = pace["speed"];
        } else if (key == "hand") {
            dump["hud"] = hud;
            dump["panels"] = panels;
            dump["tips"] = tips;
            dump["camera"] = camera;
        } else if (key == "outlets") {
            dump["buttons"] = buttons;
            dump["nextWave"] = NextWaveState(match);
        }
    }
    dump["stats"] = StatsState(match);
    dump["log"] = log;
    return dump;
}

std::string Simulation::Hash() {
    GameManager& match = hub();
    // As in Dump, so that a hash and a dump taken together describe one state.
    match.ApplyPending();
    return StateHash(match);
}

std::string PlayUntilIdle(MatchHost& host, double maxGameSeconds) {
    GameManager& match = host.hub();
    match.ApplyPending();
    // Tested before the pause, so a match that is both over and paused is reported as over.
    if (match.GetPhase() == MatchPhase::GameOver) {
        return "the match is over";
    }
    if (match.Paused()) {
        return "the match is paused; resume it first";
    }
    const engine::Time& time = host.runtime().time();
    // Covers a pending start, walking enemies and a victory step still to run. Idle and GameOver
    // both end the wait, so the code after it has to tell them apart.
    auto busy = [&match] {
        const MatchPhase phase = match.GetPhase();
        return phase == MatchPhase::WaveStarting || phase == MatchPhase::EnemyMoving ||
               phase == MatchPhase::VictoryPending;
    };
    if (busy()) {
        // With the time scale at 0 the wave cannot progress, so playing on would just use up the
        // limit.
        if (!time.running()) {
            return "the game is paused (time scale 0)";
        }
        // Counted in logic frames, so the limit is game time at any speed: 600 s is 36000 frames.
        const auto limit = static_cast<std::int64_t>(
            std::nearbyint(std::max(0.0, maxGameSeconds) * engine::Time::logicFramesPerSecond));
        host.PlayLogicFrames(limit, [&] { return !busy() || !time.running(); });
    }
    // A lost match is no longer busy and would otherwise return empty, as if the wave had been
    // cleared.
    if (match.GetPhase() == MatchPhase::GameOver) {
        return "the match ended before the wave was cleared";
    }
    if (busy()) {
        return engine::FormatNumber(static_cast<float>(maxGameSeconds)) +
               " s of game time passed with the wave still under way";
    }
    return {};
}

}  // namespace skerry
