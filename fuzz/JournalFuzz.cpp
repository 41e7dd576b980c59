// The journal reader: any bytes are read as a journal; one that reads and is of the shipped
// configuration is replayed on a match of its seed, cut at kMaxFrames (its entries up to there,
// ending at the last mark before it).

#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <variant>

#include "fuzz/FuzzSupport.h"
#include "game/Journal.h"
#include "sim/Replay.h"

using namespace skerry;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::istringstream in(fuzz::WithShippedDigest(data, size));
    std::string error;
    JournalFault fault = JournalFault::None;
    std::optional<Journal> journal = ReadJournal(in, error, &fault);
    if (!journal) {
        return 0;
    }
    (void)JournalLines(*journal);
    if (!ReplayRefusal(*journal, fuzz::ShippedConfig().digest).empty()) {
        return 0;
    }
    // Keep what comes before the cut, up to its last mark.
    std::size_t keep = 0;
    for (std::size_t i = 0; i < journal->entries.size(); ++i) {
        const JournalEntry& entry = journal->entries[i];
        const std::int64_t frame = std::holds_alternative<JournalMark>(entry)
                                       ? std::get<JournalMark>(entry).frame
                                       : std::get<JournalCommand>(entry).frame;
        if (frame > fuzz::kMaxFrames) {
            break;
        }
        if (std::holds_alternative<JournalMark>(entry)) {
            keep = i + 1;
        }
    }
    if (keep == 0) {
        return 0;
    }
    journal->entries.resize(keep);
    journal->trailer.reset();
    const auto sim = fuzz::StartedMatch(journal->header.seed);
    (void)Replay(*sim, *journal);
    return 0;
}
