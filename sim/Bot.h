#pragma once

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
//             valuable card), never explores
//   explorer  the builder that explores whenever it can pay for an island
//   sensible  the builder that explores once a wave when it can pay for the island and a draw
//             after it and the home has three quarters of its health or more
enum class BotKind { Idle, Builder, Explorer, Sensible };

std::optional<BotKind> BotByName(std::string_view name);
const char* BotName(BotKind kind);
// The names, in the order above, for messages.
std::vector<std::string> BotNames();

struct BotResult {
    int wave = 0;       // the wave the match stands at when the bot stops
    bool lost = false;  // the home fell
    int explored = 0;   // islands the bot explored
    int built = 0;      // towers it built
    int draws = 0;      // cards it drew
};

// Plays a started match with `kind` between waves and through them, until the home falls or
// `lastWave` has been cleared (the match at wave lastWave + 1). Deterministic for a seed.
BotResult PlayBot(Simulation& sim, BotKind kind, int lastWave);

}  // namespace skerry
