#pragma once

#include <filesystem>

namespace skerry {

// Where the game keeps what outlives a run (the saved match, the settings and the records): the
// runtime's, set by the app from --user-dir or the platform's per-user folder. Empty keeps
// nothing (the simulator without --user-dir, the tests).
struct UserFolder {
    std::filesystem::path path;
    bool keeps() const { return !path.empty(); }
};

}  // namespace skerry
