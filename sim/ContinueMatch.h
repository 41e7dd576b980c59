#pragma once

#include <filesystem>

#include "engine/core/Runtime.h"
#include "game/SavedMatch.h"
#include "sim/MatchHost.h"

namespace skerry {

// Plays a Ready save on the host's match, just started from the journal's seed, to its last
// mark, checking every mark. False, with the save set aside and `saved` Refused, when a mark
// does not match.
bool ContinueSavedMatch(MatchHost& host, const std::filesystem::path& folder, SavedMatch& saved);

// Serves the menu's request to go on with the saved match, between frames: the game scene is
// built from the save's seed, the save's journal is played back headless to its last mark (each
// mark checked), and the match opens there, paused, with the camera over the home and its saving
// carried on. A save that does not play back is set aside, and the menu comes back saying why.
// True when there was a request.
bool ServeContinueRequest(engine::Runtime& runtime);

}  // namespace skerry
