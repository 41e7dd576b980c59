#pragma once

#include "engine/core/Runtime.h"

namespace skerry {

// Serves the menu's request to go on with the saved match, between frames: the game scene is
// built from the save's seed, the save's journal is played back headless to its last mark (each
// mark checked), and the match opens there, paused, with the camera over the home and its saving
// carried on. A save that does not play back is set aside, and the menu comes back saying why.
// True when there was a request.
bool ServeContinueRequest(engine::Runtime& runtime);

}  // namespace skerry
