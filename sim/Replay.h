#pragma once

#include <cstdint>
#include <string>

#include "game/Journal.h"
#include "sim/MatchHost.h"

namespace skerry {

struct ReplayResult {
    bool ok = false;
    std::string error;  // what went wrong, naming the frame
    std::int64_t lastFrame = 0;
    int marksChecked = 0;
};

// Why a journal cannot be replayed on this configuration: another configuration digest. Empty
// when it can.
std::string ReplayRefusal(const Journal& journal, const std::string& configDigest);

// Replays a journal on a match just started from its seed: every command at its frame, and
// every mark checked against the state's hash; it ends at the last mark. A mark that differs, or
// a command that names what the match does not have, ends it with the frame and what differs.
ReplayResult Replay(MatchHost& host, const Journal& journal);

}  // namespace skerry
