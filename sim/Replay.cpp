/*
 * Plays a journal's entries in order on a host's match and checks that the match comes out the
 * same. Each entry first brings the match to its own frame; a command is then applied through the
 * hub, while a mark compares the hash of the state with the recorded one. The first failure ends
 * the replay with its message in the result.
 */
#include "sim/Replay.h"

#include "engine/core/Overloaded.h"
#include "game/GameManager.h"
#include "game/StateDump.h"

namespace skerry {

// An empty string means the digests agree. Replay does not ask this itself.
std::string ReplayRefusal(const Journal& journal, const std::string& configDigest) {
    if (journal.header.config != configDigest) {
        return "the journal was recorded with another configuration (digest " +
               journal.header.config + "; this one is " + configDigest + ")";
    }
    return {};
}

ReplayResult Replay(MatchHost& host, const Journal& journal) {
    ReplayResult result;
    // The frames the match stands at: the journal's frames count from the match's start.
    const auto advanceTo = [&host](std::int64_t frame) {
        // Turns an absolute frame into a distance: an entry at 600 with the match at 450 plays 150
        // frames. An entry at the current frame plays none, so commands sharing a frame apply in
        // journal order.
        const std::int64_t now = host.runtime().time().logicFrameCount();
        if (frame > now) {
            host.PlayLogicFrames(frame - now);
        }
    };
    for (const JournalEntry& entry : journal.entries) {
        const std::string failure = std::visit(
            engine::Overloaded{[&](const JournalCommand& command) -> std::string {
                                   advanceTo(command.frame);
                                   const CommandResult applied = host.hub().Apply(command.command);
                                   // Other refusals do not end the replay; if one makes the match
                                   // differ, the hash at a later mark can show it.
                                   if (IsAddressError(applied.refusal)) {
                                       return "frame " + std::to_string(command.frame) + ": " +
                                              CommandName(command.command) +
                                              " does not fit this match (" + applied.message + ")";
                                   }
                                   return {};
                               },
                               [&](const JournalMark& mark) -> std::string {
                                   advanceTo(mark.frame);
                                   const std::string found = StateHash(host.hub());
                                   // Counted before the comparison, so a mismatch at the third
                                   // mark reports three checked and that mark's frame as the last.
                                   ++result.marksChecked;
                                   result.lastFrame = mark.frame;
                                   if (found != mark.hash) {
                                       return "mismatch at frame " + std::to_string(mark.frame) +
                                              ": expected " + mark.hash + ", found " + found;
                                   }
                                   return {};
                               }},
            entry);
        if (!failure.empty()) {
            result.error = failure;
            return result;
        }
    }
    result.ok = true;
    return result;
}

}  // namespace skerry
