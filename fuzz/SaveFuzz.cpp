// The save reader, as the continue path reads it: any bytes stand as the user folder's saved
// match; ReadSavedMatch reads it (setting aside what it refuses) and a Ready save is continued
// on a match of its seed, as `skerry-sim --continue` does, when it ends within kMaxFrames.

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <variant>

#include "fuzz/FuzzSupport.h"
#include "game/MatchSave.h"
#include "game/SavedMatch.h"
#include "sim/ContinueMatch.h"

using namespace skerry;

namespace {

const std::filesystem::path& Folder() {
    static const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("skerry-fuzz-save-" + std::to_string(getpid()));
    return folder;
}

std::int64_t LastFrame(const Journal& journal) {
    std::int64_t last = 0;
    for (const JournalEntry& entry : journal.entries) {
        last = std::holds_alternative<JournalMark>(entry) ? std::get<JournalMark>(entry).frame
                                                          : std::get<JournalCommand>(entry).frame;
    }
    return last;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::filesystem::path& folder = Folder();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    {
        std::ofstream file(MatchSave::PathIn(folder), std::ios::binary);
        file << fuzz::WithShippedDigest(data, size);
    }
    SavedMatch saved = ReadSavedMatch(folder, fuzz::ShippedConfig().digest);
    if (saved.state == SavedMatch::State::Ready && saved.journal &&
        LastFrame(*saved.journal) <= fuzz::kMaxFrames) {
        const auto sim = fuzz::StartedMatch(saved.journal->header.seed);
        (void)ContinueSavedMatch(*sim, folder, saved);
    }
    std::filesystem::remove_all(folder);
    return 0;
}
