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
#include "game/Commands.h"
#include "sim/MatchHost.h"

namespace skerry {

class GameManager;

// A headless match: the real game scene, its screen included but never drawn, driven by
// commands and logic frames. Tests, benchmarks and the simulator all play through it.
class Simulation : public MatchHost {
public:
    // Drawn frames last `frameSeconds`, each spread by up to ±`frameJitter`; whatever the
    // frames, the match advances in logic frames of 1/60 s (VirtualFrameClock).
    Simulation(std::shared_ptr<const GameConfigData> config, std::uint32_t seed,
               double frameSeconds = 1.0 / 60.0, double frameJitter = 0.0);

    // The match's scene goes first, while the log's collector still stands.
    ~Simulation() override;

    engine::Runtime& runtime() override { return runtime_; }
    GameManager& hub() override;
    GameManager& hub() const;
    double frameSeconds() const { return clock_.frameSeconds(); }

    // Loads the game scene and starts the match (no game time passes).
    void Start();
    // Advances the match by round(seconds × 60) logic frames, drawing frames on the way.
    void Run(double seconds);
    std::int64_t PlayLogicFrames(std::int64_t frames,
                                 const std::function<bool()>& stop = {}) override;
    void PlayHeld(double seconds) override;

    // A command, checked and applied at once (the queue given before it first).
    CommandResult Do(Command command);
    // Presses the explore button beyond outlet `index` (0-based): std::runtime_error naming
    // what is missing when there is no such outlet; a refusal (too few coins) is returned.
    CommandResult Explore(std::size_t index);

    // The whole state as JSON, keys in a stable order: the rules' state with the screen's keys
    // (hud, panels, tips, camera, buttons) and the log.
    nlohmann::ordered_json Dump() override;
    // The rules' state folded into one number, as 16 hex digits.
    std::string Hash();
    const std::vector<std::string>& logLines() const { return logLines_; }

private:
    engine::Runtime runtime_;
    engine::Log::SinkId logSink_;
    std::vector<std::string> logLines_;
    VirtualFrameClock clock_;
};

// The whole state of a running match as the simulator dumps it: the rules' state with the
// screen's keys (hud, panels, tips, camera, buttons) where they stand, then `log`.
nlohmann::ordered_json FullDump(const GameManager& match, const std::vector<std::string>& log);

// Until-idle: plays until the wave under way (or pending) is cleared and its victory step has
// run, the match is over, or `maxGameSeconds` of game time have passed. Returns why it stopped
// early (empty when the wave was cleared or none was under way).
std::string PlayUntilIdle(MatchHost& host, double maxGameSeconds);

}  // namespace skerry
