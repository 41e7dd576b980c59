#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace skerry {

class Simulation;

// A player of the simulator's own: it plays a match only through the player's commands
// (select a card, tap a cell, use, draw, take, explore, start), deciding each turn from the
// match's state, so what it plays is a journal like a person's.
//
//   idle      only starts each wave
//   builder   places every tower card at the free ground cell whose reach covers the most road,
//             uses event cards at once, draws whenever it can pay (taking the offer's most
//             valuable tower, or an event worth more than a new tower: a bonus by the share it
//             adds to the towers it strengthens, health once the home has lost two fifths),
//             never explores
//   explorer  the builder that explores whenever it can pay for an island
//   sensible  the builder that explores once a wave when it can pay for the island and a draw
//             after it, the home has three quarters of its health or more, the last wave took
//             none of it, and its towers could take the wave the exploration would bring (twice
//             the waiting one, by one exit more, at 800 health a tower)
enum class BotKind { Idle, Builder, Explorer, Sensible };

std::optional<BotKind> BotByName(std::string_view name);
const char* BotName(BotKind kind);
// The names, in the order above, for messages.
std::vector<std::string> BotNames();

// What one wave was, for the balance report.
struct BotWave {
    int wave = 0;
    std::int64_t coinsEarned = 0;  // during the turn before it and the wave
    std::int64_t coinsSpent = 0;
    int coinsHeld = 0;         // when the wave set off
    int drawPrice = 0;         // then
    double enemyHealth = 0.0;  // of the enemies that set off
    double towerDamage = 0.0;  // dealt during the wave, by every tower
    float homeLost = 0.0f;
    // Tower kind: how many stood through the wave, their damage in it, and the share of
    // others' damage that their slow added (slowing totems).
    struct Kind {
        int count = 0;
        double damage = 0.0;
        double helped = 0.0;
    };
    std::map<int, Kind> towers;
    bool drawAffordable = false;  // the turn before it could pay for a draw
    int largestOffer = 0;         // the most cards an offer of that turn held
};

struct BotResult {
    int wave = 0;       // the wave the match stands at when the bot stops
    bool lost = false;  // the home fell
    int explored = 0;   // islands the bot explored
    int built = 0;      // towers it built
    int draws = 0;      // cards it drew
    std::vector<BotWave> waves;
};

// Plays a started match with `kind` between waves and through them, until the home falls or
// `lastWave` has been cleared (the match at wave lastWave + 1). Deterministic for a seed.
BotResult PlayBot(Simulation& sim, BotKind kind, int lastWave);

// The result as JSON lines: one per wave, then {"end": wave, "lost": ...}.
std::string BotReportLines(const BotResult& result, BotKind kind, std::uint32_t seed);

}  // namespace skerry
