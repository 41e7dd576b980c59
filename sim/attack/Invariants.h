#pragma once

// What the attacks (the monkey and the soak) check of a running match after every step.

#include <cstddef>
#include <map>
#include <string>

namespace skerry {

class Simulation;
struct GameConfigData;

namespace attack {

// A projectile may fly this much longer than the flight it was given (LateGameTest's margin).
inline constexpr double kFlightMargin = 1.5;

// The first broken invariant of the match, or empty: the home's health within [0, hpMax], coins
// of 0 or more, every enemy's health within [0, its maximum], at most one tower per cell, every
// card of the hand and of the offer a row of `config`, no projectile older than its flight.
std::string BrokenInvariant(Simulation& sim, const GameConfigData& config);

// What the runtime holds, for the soak: scene objects (every object of every scene, children
// included), enemies, projectiles in flight and scheduled calls still pending.
struct ObjectCounts {
    std::size_t objects = 0;
    std::size_t enemies = 0;
    std::size_t projectiles = 0;
    std::size_t scheduled = 0;
    // The objects that are neither an enemy's, a tower's nor a hand card's (their objects and
    // all below them): the world, the screen and whatever else stands; between waves it keeps
    // its level.
    std::size_t others = 0;
    std::size_t towers = 0;
    std::size_t handCards = 0;
};
ObjectCounts CountObjects(Simulation& sim);
std::string Describe(const ObjectCounts& counts);
// The scene objects by name (digits dropped), each under its parent's name: what grew.
std::map<std::string, std::size_t> ObjectCensus(Simulation& sim);

// Resident memory of this process from /proc/self/status, in kB: the peak (VmHWM) and now
// (VmRSS); 0 where it cannot be read.
struct Memory {
    long peakKb = 0;
    long residentKb = 0;
};
Memory ReadMemory();

}  // namespace attack
}  // namespace skerry
