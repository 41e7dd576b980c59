#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "config/GameConfigData.h"

namespace skerry {

struct GameConfigLoadResult {
    std::shared_ptr<const GameConfigData> data;  // set on success
    std::string error;                           // one clear message on failure
    // A digest of the tables' content (not of the file's layout): journals record it, so a
    // match is only replayed on the configuration it was played on.
    std::string digest;
    bool ok() const { return data != nullptr; }
};

// Reads and checks the configuration file. Any fault refuses the whole file: the message names
// the file, and where it applies the table, the row and the column.
GameConfigLoadResult LoadGameConfigFile(const std::filesystem::path& file);

// The same checks on text already in memory; sourceName starts every message.
GameConfigLoadResult ParseGameConfig(std::string_view jsonText, std::string_view sourceName);

// What each column accepts, as the checks above apply it: a Markdown document with one table
// per configuration table (docs/config-columns.md is this text; a test keeps it so).
std::string DescribeConfigColumns();

// How an event's NumMin and NumMax are used, by the event's ID (cards/EventCatalogue.cpp draws
// and applies the value; a test holds the two together). Unknown IDs give Unused.
enum class EventNumberUse {
    Damage,        // added to towers' damage (per hit, or per second for beam and flame)
    Range,         // added to towers' range
    RateFactor,    // a multiplier of towers' base rate of fire
    SplashRadius,  // the radius of the projectiles' splash
    Coins,         // whole coins: per enemy of the next wave, or at every wave start
    PriceShare,    // a share of the exploration price
    Health,        // whole health points of the home
    Unused,        // the value is fixed by the game, or there is none
};
EventNumberUse EventNumberUseOf(int eventId);

}  // namespace skerry
