#pragma once

#include <filesystem>

#include "game/SavedMatch.h"
#include "sim/MatchHost.h"

namespace skerry {

// Plays a Ready save on the host's match, just started from the journal's seed, to its last
// mark, checking every mark. False, with the save set aside and `saved` Refused, when a mark
// does not match.
bool ContinueSavedMatch(MatchHost& host, const std::filesystem::path& folder, SavedMatch& saved);

}  // namespace skerry
