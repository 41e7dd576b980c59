#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/GameConfigData.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

namespace skerry {

class GameManager;

// A headless match: the real game scene driven with a fixed frame time. Tests, benchmarks and
// the simulator all play through it.
class Simulation {
public:
    // Drawn frames last `frameSeconds`, each spread by up to ±`frameJitter` (a seeded draw of
    // its own, never the game's random source), and never less than a millisecond. Whatever
    // the frames, the match advances in logic frames of 1/60 s.
    Simulation(std::shared_ptr<const GameConfigData> config, std::uint32_t seed,
               double frameSeconds = 1.0 / 60.0, double frameJitter = 0.0);

    engine::Runtime& runtime() { return runtime_; }
    GameManager& hub() const;
    double frameSeconds() const { return frameSeconds_; }

    // Loads the game scene and starts the match (no game time passes).
    void Start();
    // Advances the match by round(seconds × 60) logic frames, drawing frames on the way; the
    // last drawn frame is cut short where needed.
    void Run(double seconds);
    // Plays `frames` logic frames in drawn frames, or fewer when `stop` (asked after each
    // logic frame) answers true. Returns the logic frames played.
    std::int64_t PlayLogicFrames(std::int64_t frames, const std::function<bool()>& stop = {});
    // Presses the explore button standing in the empty square beyond outlet `index` (0-based),
    // shown or not, at the usual price. Throws std::runtime_error naming what is missing.
    void Explore(std::size_t index);
    // What the start-wave button finally does, at once: the waiting enemies set off. Nothing
    // happens, and the reason is returned, while a wave is under way (or its victory step has
    // not run yet) or after the game over; empty when the wave started.
    std::string StartWave();
    // The start-wave button pressed, as a tap on it would: refused (the reason returned) when
    // the button is hidden.
    std::string PressStart();
    // The player's taps, each as its control's handler would act, at once: a refusal (why
    // nothing happened) is returned when the control is hidden; empty when it acted.
    std::string TapCell(int islandRow, int islandCol, int row, int col);
    std::string SelectCard(int index);
    std::string UseCard();
    std::string Draw();
    std::string Take(int index);
    std::string DestroySelected();
    // Debug: stores event `id` with `num` in the match's event store.
    void SetEvent(int id, float num);
    // Plays whole frames until the wave under way is cleared and its victory step has run, the
    // match is over, or `maxGameSeconds` of game time have passed. Returns why it stopped early
    // (empty when the wave was cleared or none was under way).
    std::string UntilIdle(double maxGameSeconds);
    // A tower of type `type` on cell (row, col) of the island at (islandRow, islandCol), where a
    // player could build one: std::runtime_error naming what is wrong for an unknown type, a
    // missing island or cell, a cell that is not ground or one that has a tower already.
    void Build(int type, int islandRow, int islandCol, int row, int col);
    // Removes the tower on a cell, if it has one (std::runtime_error for a missing cell).
    void Destroy(int islandRow, int islandCol, int row, int col);
    // A bonus operation of the tower builder by name with its arguments (a tower type first
    // for the "ForBuilt" ones, then the number); std::runtime_error for a wrong name or count.
    void Bonus(const std::string& operation, const std::vector<double>& arguments);

    // The whole match state as JSON, keys in a stable order.
    nlohmann::ordered_json Dump() const;
    // The match state folded into one number (the dump without the log), as 16 hex digits.
    std::string Hash() const;
    const std::vector<std::string>& logLines() const { return logLines_; }

private:
    engine::Runtime runtime_;
    engine::Log::SinkId logSink_;
    std::vector<std::string> logLines_;
    double NextFrameSeconds();

    double frameSeconds_;
    double frameJitter_;
    std::uint64_t jitterState_;
    double owedSeconds_ = 0;  // real time owed toward the next logic frame
};

// FNV-1a, 64 bits: the state hash.
std::uint64_t HashText(const std::string& text);

}  // namespace skerry
