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

}  // namespace skerry
