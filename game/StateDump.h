#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace skerry {

class GameManager;

// The rules' state of a match as JSON, keys in a stable order: the match state, the islands and
// outlets, the enemies, towers and projectiles, the event store, the selection, the offer and
// the random draws. Positions are those the rules use, never the drawn ones. Nothing of the
// screen is in it: the simulator's dump adds that.
nlohmann::ordered_json RulesState(const GameManager& match);

// The rules' state folded into one number, as 16 hex digits: what --hash prints and journal
// marks hold. Rewording a tip or moving the camera never changes it.
std::string StateHash(const GameManager& match);

// What is not the match's state but is told about it: its pace (`paused`, `speed`), its
// record (`stats`) and the wave waiting at the outlets (`nextWave`).
nlohmann::ordered_json PaceState(const GameManager& match);
nlohmann::ordered_json StatsState(const GameManager& match);
nlohmann::ordered_json NextWaveState(const GameManager& match);

// A float as the shortest decimal that reads back as the same float, so 0.1f dumps as 0.1.
double Tidy(float value);

}  // namespace skerry
