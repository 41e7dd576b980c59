// skerry-soak: a long bot match, checked at every wave.
//
//   skerry-soak [--seed S] [--waves N | --minutes M] [--bot builder|sensible|...]
//
// The bot plays wave after wave on a match of the shipped configuration; the home has a thousand
// times its health and is healed before each wave (`set hp` to its maximum) so that the match
// lasts. After each wave the match's
// invariants are checked (sim/attack/Invariants.h), the runtime's objects are counted (those that
// are neither an enemy's nor a tower's, the projectiles in flight and the scheduled calls must
// come back to their level between waves) and resident memory is sampled: the peak of the later
// half of the waves must not grow beyond a small margin over the first half's. Prints the
// figures; exits 1 on a fault.

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <iostream>
#include <map>
#include <string>
#include <vector>

#include "config/GameConfigLoader.h"
#include "engine/core/Resources.h"
#include "game/GameManager.h"
#include "sim/Bot.h"
#include "sim/Simulation.h"
#include "sim/attack/Invariants.h"

using namespace skerry;

namespace {

// Later waves may hold this much more than the first ones: objects not the enemies' or the
// towers' (the hand's cards, the panels), scheduled calls, and resident memory (the allocator's
// slack).
constexpr std::size_t kObjectMargin = 64;
constexpr std::size_t kScheduledMargin = 32;
constexpr double kMemoryMargin = 0.10;  // of the first half's peak
constexpr long kMemoryMarginFloorKb = 8 * 1024;

struct Sample {
    int wave = 0;
    attack::ObjectCounts counts;
    attack::Memory memory;
};

}  // namespace

int main(int argc, char** argv) {
    std::uint32_t seed = 1;
    int waves = 200;
    double minutes = 0;
    BotKind kind = BotKind::Builder;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (i + 1 >= argc) {
            std::cerr << "skerry-soak: " << name << " needs a value\n";
            return 2;
        }
        const std::string value = argv[++i];
        if (name == "--seed") {
            seed = static_cast<std::uint32_t>(std::stoul(value));
        } else if (name == "--waves") {
            waves = std::stoi(value);
        } else if (name == "--minutes") {
            minutes = std::stod(value);
            waves = 1 << 30;
        } else if (name == "--bot" && BotByName(value)) {
            kind = *BotByName(value);
        } else {
            std::cerr << "usage: skerry-soak [--seed S] [--waves N | --minutes M] [--bot NAME]\n";
            return 2;
        }
    }
    const GameConfigLoadResult config =
        LoadGameConfigFile(engine::DefaultAssetRoot() / "config" / "game_config.json");
    if (!config.ok()) {
        std::cerr << "skerry-soak: " << config.error << "\n";
        return 1;
    }
    const auto started = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };

    Simulation sim(config.data, seed);
    sim.runtime().log().SetEchoToStderr(false);
    sim.Start();
    GameManager& hub = sim.hub();
    // The home is made to last: a thousand times its health, healed before every wave (the
    // bot's towers do not hold the late waves alone).
    hub.AddHPMax(hub.GetHPMax() * 999.0f);
    std::vector<Sample> samples;
    std::map<std::string, std::size_t> census;  // a quarter of the way
    long built = 0;
    long draws = 0;
    double enemyHealth = 0;
    double towerDamage = 0;
    const auto fail = [&](const std::string& why) {
        std::cout << "soak: FAIL at wave " << hub.GetWave() << " (seed " << seed << ", bot "
                  << BotName(kind) << "): " << why << "\n";
        if (!samples.empty()) {
            std::cout << "soak: at the last wave: " << attack::Describe(samples.back().counts)
                      << "\n";
        }
        return 1;
    };
    while (hub.GetWave() <= waves && (minutes <= 0 || elapsed() < minutes * 60)) {
        const int wave = hub.GetWave();
        sim.Do(command::SetHp{hub.GetHPMax()});
        const BotResult played = PlayBot(sim, kind, wave);
        built += played.built;
        draws += played.draws;
        for (const BotWave& w : played.waves) {
            enemyHealth += w.enemyHealth;
            towerDamage += w.towerDamage;
        }
        if (played.lost || hub.GetGameState() == GameState::GAME_OVER) {
            return fail("the home fell though it was healed before the wave");
        }
        if (hub.GetWave() != wave + 1) {
            return fail("wave " + std::to_string(wave) + " did not end (the match stands at " +
                        std::to_string(hub.GetWave()) + ")");
        }
        if (const std::string broken = attack::BrokenInvariant(sim, *config.data);
            !broken.empty()) {
            return fail(broken);
        }
        samples.push_back({wave, attack::CountObjects(sim), attack::ReadMemory()});
        if (samples.size() == static_cast<std::size_t>(std::max(1, waves / 4))) {
            census = attack::ObjectCensus(sim);
        }
    }
    if (samples.size() < 4) {
        return fail("too few waves played to compare");
    }
    const std::size_t half = samples.size() / 2;
    Sample first;  // the first half's most
    Sample later;  // the later half's most
    for (std::size_t i = 0; i < samples.size(); ++i) {
        Sample& most = i < half ? first : later;
        const Sample& s = samples[i];
        most.counts.others = std::max(most.counts.others, s.counts.others);
        most.counts.projectiles = std::max(most.counts.projectiles, s.counts.projectiles);
        most.counts.scheduled = std::max(most.counts.scheduled, s.counts.scheduled);
        most.counts.objects = std::max(most.counts.objects, s.counts.objects);
        most.counts.enemies = std::max(most.counts.enemies, s.counts.enemies);
        most.counts.towers = std::max(most.counts.towers, s.counts.towers);
        most.counts.handCards = std::max(most.counts.handCards, s.counts.handCards);
        most.memory.peakKb = std::max(most.memory.peakKb, s.memory.peakKb);
        most.memory.residentKb = std::max(most.memory.residentKb, s.memory.residentKb);
    }
    const Sample& last = samples.back();
    std::printf(
        "soak: seed %u, bot %s: %zu waves (to wave %d) in %.1f s, %.0f s of game time, %ld "
        "towers built, %ld cards drawn, %.0f enemy health sent, %.0f dealt by towers\n",
        seed, BotName(kind), samples.size(), last.wave, elapsed(),
        static_cast<double>(sim.runtime().time().gameFrameCount()) / 60.0, built, draws,
        enemyHealth, towerDamage);
    std::printf("soak: between waves, first half at most: %s\n",
                attack::Describe(first.counts).c_str());
    std::printf("soak: between waves, later half at most: %s\n",
                attack::Describe(later.counts).c_str());
    std::printf(
        "soak: resident memory: first half peak %.1f MB, later half peak %.1f MB (%.1f MB "
        "resident at the end)\n",
        first.memory.peakKb / 1024.0, later.memory.peakKb / 1024.0,
        last.memory.residentKb / 1024.0);
    if (later.counts.others > first.counts.others + kObjectMargin) {
        for (const auto& [name, count] : attack::ObjectCensus(sim)) {
            if (count > census[name]) {
                std::printf("soak:   %s: %zu at wave %d, %zu at the end\n", name.c_str(),
                            census[name], std::max(1, waves / 4), count);
            }
        }
        return fail("objects that are neither an enemy's, a tower's nor a hand card's grew from " +
                    std::to_string(first.counts.others) + " to " +
                    std::to_string(later.counts.others));
    }
    if (later.counts.scheduled > first.counts.scheduled + kScheduledMargin) {
        return fail("scheduled calls grew from " + std::to_string(first.counts.scheduled) + " to " +
                    std::to_string(later.counts.scheduled));
    }
    if (later.counts.projectiles > first.counts.projectiles + kObjectMargin) {
        return fail("projectiles left in flight between waves grew from " +
                    std::to_string(first.counts.projectiles) + " to " +
                    std::to_string(later.counts.projectiles));
    }
    const long allowed =
        first.memory.peakKb +
        std::max(kMemoryMarginFloorKb, static_cast<long>(first.memory.peakKb * kMemoryMargin));
    if (first.memory.peakKb > 0 &&
        std::max(later.memory.peakKb, later.memory.residentKb) > allowed) {
        return fail("resident memory grew from a peak of " + std::to_string(first.memory.peakKb) +
                    " kB in the first half to " +
                    std::to_string(std::max(later.memory.peakKb, later.memory.residentKb)) +
                    " kB in the later half (" + std::to_string(allowed) + " kB allowed)");
    }
    std::printf("soak: ok\n");
    return 0;
}
