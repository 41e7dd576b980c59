#pragma once

#include <filesystem>
#include <string>

namespace skerry {

// Where the game keeps what outlives a run (the saved match, the settings and the records): the
// runtime's, set by the app from --user-dir or the platform's per-user folder. Empty keeps
// nothing (the simulator without --user-dir, the tests).
struct UserFolder {
    std::filesystem::path path;
    std::string configDigest;  // the configuration's, as saves record it
    bool keeps() const { return !path.empty(); }
};

}  // namespace skerry
