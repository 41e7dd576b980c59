#include "sim/ContinueMatch.h"

#include "sim/Replay.h"

namespace skerry {

bool ContinueSavedMatch(MatchHost& host, const std::filesystem::path& folder, SavedMatch& saved) {
    if (saved.state != SavedMatch::State::Ready || !saved.journal) {
        return false;
    }
    const ReplayResult replayed = Replay(host, *saved.journal);
    if (!replayed.ok) {
        RefuseSavedMatch(folder, saved, replayed.error);
    }
    return replayed.ok;
}

}  // namespace skerry
