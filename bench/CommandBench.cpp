// The cost of the player's commands: checking each kind, applying each kind (in cycles that
// leave the match as they found it where one exists), and replaying a 30-wave match from its
// journal headless, as resuming a long match does.

#include <benchmark/benchmark.h>

#include <unistd.h>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "config/GameConfigLoader.h"
#include "engine/core/Resources.h"
#include "game/Commands.h"
#include "game/GameManager.h"
#include "game/Journal.h"
#include "game/MatchSave.h"
#include "game/SavedMatch.h"
#include "game/UserFolder.h"
#include "sim/ContinueMatch.h"
#include "sim/Replay.h"
#include "sim/Script.h"
#include "sim/Simulation.h"

namespace {

using namespace skerry;

constexpr CellAddress kGround{0, 0, 5, 4};  // empty ground beside seed 1's home road

const GameConfigLoadResult& Loaded() {
    static const GameConfigLoadResult loaded =
        LoadGameConfigFile(engine::DefaultAssetRoot() / "config" / "game_config.json");
    return loaded;
}

// A match of seed 1, the home risen, rich enough for every command.
std::unique_ptr<Simulation> NewMatch() {
    auto sim = std::make_unique<Simulation>(Loaded().data, 1);
    sim->runtime().log().SetEchoToStderr(false);
    sim->Start();
    sim->Run(3.0);
    sim->hub().SetCoin(1 << 30);
    return sim;
}

const std::vector<std::pair<const char*, Command>>& PlayerCommands() {
    static const std::vector<std::pair<const char*, Command>> commands = {
        {"select-card", command::SelectCard{0}},
        {"tap-cell", command::TapCell{kGround}},
        {"use-card", command::UseCard{}},
        {"draw", command::Draw{}},
        {"take", command::Take{0}},
        {"destroy-selected", command::RemoveTower{}},
        {"explore", command::Explore{0, 0, 0}},
        {"press-start", command::PressStart{}},
    };
    return commands;
}

// The check alone, in the state NewMatch leaves (some accepted, some refused: both are checks).
void CheckOne(benchmark::State& state) {
    const auto& [name, command] = PlayerCommands()[static_cast<std::size_t>(state.range(0))];
    state.SetLabel(name);
    const std::unique_ptr<Simulation> sim = NewMatch();
    for (auto _ : state) {
        benchmark::DoNotOptimize(CheckCommand(sim->hub(), command));
    }
}

void Apply(Simulation& sim, Command command) {
    const CommandResult result = sim.hub().Apply(command);
    if (!result.accepted()) {
        throw std::logic_error(std::string(CommandName(command)) + ": " + result.message);
    }
}

// Cycles of commands that end where they began; items are single commands.
void ApplySelectCard(benchmark::State& state) {
    const std::unique_ptr<Simulation> sim = NewMatch();
    for (auto _ : state) {
        Apply(*sim, command::SelectCard{0});
        Apply(*sim, command::SelectCard{0});
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

void ApplyTapCell(benchmark::State& state) {
    const std::unique_ptr<Simulation> sim = NewMatch();
    for (auto _ : state) {
        Apply(*sim, command::TapCell{kGround});
        Apply(*sim, command::TapCell{kGround});
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

// Build from the hand and take the tower back: select, tap, use, tap, remove, and let the
// cell go.
void ApplyBuildAndRemove(benchmark::State& state) {
    const std::unique_ptr<Simulation> sim = NewMatch();
    for (auto _ : state) {
        Apply(*sim, command::SelectCard{0});
        Apply(*sim, command::TapCell{kGround});
        Apply(*sim, command::UseCard{});
        Apply(*sim, command::TapCell{kGround});
        Apply(*sim, command::RemoveTower{});
        Apply(*sim, command::TapCell{kGround});
        sim->runtime().Frame(0.0, 1);  // a logic frame between cycles, as in play
    }
    state.SetItemsProcessed(state.iterations() * 6);
}

// A paid draw and the card taken; the card is put away again outside the timing.
void ApplyDrawAndTake(benchmark::State& state) {
    const std::unique_ptr<Simulation> sim = NewMatch();
    for (auto _ : state) {
        Apply(*sim, command::Draw{});
        Apply(*sim, command::Take{0});
        state.PauseTiming();
        GameManager& hub = sim->hub();
        hub.SelectHandCard(hub.state().hand.front().serial);
        hub.RemoveSelectedHandCard();
        hub.SetCoin(1 << 30);
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * 2);
}

// Commands that change the match for good, each on a fresh match made outside the timing.
void ApplyOnAFreshMatch(benchmark::State& state, const Command& command) {
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<Simulation> sim = NewMatch();
        state.ResumeTiming();
        Apply(*sim, command);
        state.PauseTiming();
        sim.reset();
        state.ResumeTiming();
    }
}

void ApplyExplore(benchmark::State& state) {
    ApplyOnAFreshMatch(state, command::Explore{0, 0, 0});
}

void ApplyPressStart(benchmark::State& state) {
    ApplyOnAFreshMatch(state, command::PressStart{});
}

// A long match on seed 1: towers of every shooting kind along the home road, an island
// explored every third wave, the home healed and every tower strengthened before each wave, and
// 30 waves played to their end (about 33 minutes of game time).
std::string ThirtyWaveScript() {
    std::string script = "run 3\n";
    const int towers[][3] = {{2, 3, 1}, {3, 3, 5}, {4, 4, 0}, {5, 4, 1}, {6, 4, 2}, {8, 4, 4},
                             {1, 4, 5}, {2, 4, 6}, {3, 5, 0}, {4, 5, 1}, {5, 5, 2}, {6, 5, 4},
                             {8, 5, 5}, {1, 5, 6}, {2, 6, 1}, {3, 6, 4}, {4, 6, 5}};
    for (const auto& [type, row, col] : towers) {
        script += "build " + std::to_string(type) + " 0 0 " + std::to_string(row) + " " +
                  std::to_string(col) + "\n";
    }
    for (int wave = 0; wave < 30; ++wave) {
        if (wave % 3 == 2 && wave < 27) {
            script += "set coin 5000\nexplore 0\nrun 3\n";
        }
        script += "set hp 20\nbonus AddDamageForAllBuilt 20\npress-start\nuntil-idle\n";
    }
    return script;
}

// The 30-wave match's journal, recorded once.
const std::string& ThirtyWaveJournal() {
    static const std::string journal = [] {
        const std::filesystem::path path =
            std::filesystem::temp_directory_path() /
            ("skerry-bench-" + std::to_string(getpid()) + ".journal");
        {
            auto sim = std::make_unique<Simulation>(Loaded().data, 1);
            sim->runtime().log().SetEchoToStderr(false);
            sim->Start();
            std::string error;
            auto recorder =
                JournalRecorder::Open(sim->hub(), path.string(), Loaded().digest, error);
            if (!recorder) {
                throw std::runtime_error(error);
            }
            std::istringstream text(ThirtyWaveScript());
            std::ostringstream out;
            std::ostringstream err;
            RunScript(*sim, ParseScript(text, "thirty-waves"), "thirty-waves", "bench", out, err);
            recorder->Finish();
            if (sim->hub().state().wave < 31) {
                throw std::logic_error("the 30-wave match fell at wave " +
                                       std::to_string(sim->hub().state().wave));
            }
        }
        std::ifstream file(path);
        std::stringstream text;
        text << file.rdbuf();
        std::filesystem::remove(path);
        return text.str();
    }();
    return journal;
}

// Reading the journal, starting the match from its seed and replaying it to its last mark, with
// drawn frames of 1/60 s (as skerry-sim --replay by default) or of 1 s (the screen's work done
// once a second of game time, as a resume needs it): the match is the same either way.
void ReplayThirtyWaves(benchmark::State& state) {
    const std::string& text = ThirtyWaveJournal();
    const double frameSeconds = state.range(0) == 0 ? 1.0 / 60.0 : 1.0;
    state.SetLabel(state.range(0) == 0 ? "drawn frames of 1/60 s" : "drawn frames of 1 s");
    std::int64_t frames = 0;
    double seconds = 0.0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        std::istringstream in(text);
        std::string error;
        const std::optional<Journal> journal = ReadJournal(in, error);
        Simulation sim(Loaded().data, journal->header.seed, frameSeconds);
        sim.runtime().log().SetEchoToStderr(false);
        sim.Start();
        const ReplayResult replayed = Replay(sim, *journal);
        if (!replayed.ok) {
            state.SkipWithError(replayed.error.c_str());
            break;
        }
        frames = replayed.lastFrame;
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    state.counters["game_s"] = static_cast<double>(frames) / 60.0;
    state.counters["marks"] = static_cast<double>(frames / JournalRecorder::kMarkEveryGameFrames);
    state.counters["us_per_logic_frame"] =
        seconds * 1e6 / static_cast<double>(frames * state.iterations());
}

// What Continue does in the game: the thirty-wave match as a save in a user folder, read and
// checked, the game scene built from its seed and played back to its last mark as fast as the
// frames go, the match opened paused with its saving carried on.
void ContinueThirtyWaves(benchmark::State& state) {
    std::istringstream in(ThirtyWaveJournal());
    std::string error;
    const std::optional<Journal> journal = ReadJournal(in, error);
    std::string text;
    for (const std::string& line : JournalLines(*journal)) {
        text += line;
        text += '\n';
    }
    text += "{\"end\":" + std::to_string(JournalLines(*journal).size()) + ",\"wave\":30}\n";
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("skerry-bench-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder);
    double seconds = 0.0;
    for (auto _ : state) {
        std::ofstream(MatchSave::PathIn(folder)) << text;
        Simulation sim(Loaded().data, journal->header.seed);
        sim.runtime().log().SetEchoToStderr(false);
        sim.runtime().Get<UserFolder>() = {folder, Loaded().digest};
        const auto start = std::chrono::steady_clock::now();
        SavedMatch saved = ReadSavedMatch(folder, Loaded().digest);
        sim.runtime().Get<ContinueRequest>().journal = std::move(saved.journal);
        ServeContinueRequest(sim.runtime());
        const double took =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(took);
        seconds += took;
        if (GameManager::instance(sim.runtime()) == nullptr || !sim.hub().Paused()) {
            state.SkipWithError("the saved match did not continue");
            break;
        }
    }
    state.counters["resume_s"] = seconds / static_cast<double>(state.iterations());
    std::filesystem::remove_all(folder);
}

}  // namespace

BENCHMARK(CheckOne)->DenseRange(0, 7)->Unit(benchmark::kNanosecond);
BENCHMARK(ApplySelectCard)->Unit(benchmark::kMicrosecond);
BENCHMARK(ApplyTapCell)->Unit(benchmark::kMicrosecond);
BENCHMARK(ApplyBuildAndRemove)->Unit(benchmark::kMicrosecond);
BENCHMARK(ApplyDrawAndTake)->Unit(benchmark::kMicrosecond);
BENCHMARK(ApplyExplore)->Iterations(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(ApplyPressStart)->Iterations(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(ReplayThirtyWaves)->Arg(0)->Arg(1)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(ContinueThirtyWaves)->Iterations(3)->UseManualTime()->Unit(benchmark::kMillisecond);
