/*
 * Turns the save in a folder into a SavedMatch that says there is none, that it is ready, or why
 * it is refused. ReadSavedMatch runs its checks in order, and the first to fail ends in Refuse,
 * which moves the file away through SetSaveAside and keeps the reason. RefuseSavedMatch takes the
 * same way out for a save that was read well and then failed its playback.
 */
#include "game/SavedMatch.h"

#include <ctime>
#include <sstream>
#include <system_error>

#include "engine/core/SafeFile.h"
#include "game/MatchSave.h"

namespace skerry {

namespace {

SavedMatch Refuse(const std::filesystem::path& folder, const char* message, std::string detail) {
    SavedMatch saved;
    saved.state = SavedMatch::State::Refused;
    saved.message = message;
    saved.detail = std::move(detail);
    // Empty when the rename failed: the save then still stands at its usual path.
    saved.keptAs = SetSaveAside(folder);
    return saved;
}

}  // namespace

std::filesystem::path SetSaveAside(const std::filesystem::path& folder) {
    const std::filesystem::path save = MatchSave::PathIn(folder);
    char stamp[32] = "";
    const std::time_t now = std::time(nullptr);
    std::tm parts{};
    // UTC, so the name does not hang on the machine's time zone. If the conversion fails, the
    // stamp stays empty.
    if (gmtime_r(&now, &parts) != nullptr) {
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &parts);
    }
    std::filesystem::path kept;
    // A rename can replace a file already there, so a second save refused within the same second
    // gets -2 after its stamp, a third -3.
    for (int n = 1;; ++n) {
        // Appended piece by piece: g++ 12 warns (-Wrestrict) of "literal" + std::string.
        std::string name = "match-cannot-continue-";
        name += stamp;
        if (n > 1) {
            name += '-';
            name += std::to_string(n);
        }
        name += ".journal";
        kept = folder / name;
        std::error_code status;
        // A failed check also gives false, which ends the loop instead of trying names for ever.
        if (!std::filesystem::exists(kept, status)) {
            break;
        }
    }
    std::error_code moved;
    std::filesystem::rename(save, kept, moved);
    return moved ? std::filesystem::path() : kept;
}

SavedMatch ReadSavedMatch(const std::filesystem::path& folder, const std::string& configDigest) {
    const std::filesystem::path path = MatchSave::PathIn(folder);
    std::string error;
    std::error_code status;
    // Only a certain absence counts as no save: if the path cannot be examined, exists gives false
    // with status set, and the read below decides.
    if (!std::filesystem::exists(path, status) && !status) {
        return {};  // no save
    }
    // Read as the programs read their input files: a folder, a file with a NUL byte or one
    // beyond 16 MiB is refused.
    std::istringstream noInput;
    const std::optional<std::string> text = engine::ReadInputFile(path.string(), noInput, error);
    if (!text) {
        return Refuse(folder, kSaveUnreadable, error);
    }
    if (text->empty() || text->back() != '\n') {
        return Refuse(folder, kSaveUnreadable,
                      path.string() + ": the save is cut short (it does not end its last line)");
    }
    std::istringstream in(*text);
    JournalFault fault = JournalFault::None;
    std::optional<Journal> journal = ReadJournal(in, error, &fault);
    if (!journal) {
        return Refuse(folder,
                      fault == JournalFault::OtherVersion ? kSaveOtherVersion : kSaveUnreadable,
                      path.string() + ": " + error);
    }
    if (!journal->trailer) {
        return Refuse(folder, kSaveUnreadable,
                      path.string() + ": the save is cut short (no end line)");
    }
    if (journal->header.config != configDigest) {
        return Refuse(folder, kSaveOtherVersion,
                      path.string() + ": made with another configuration (digest " +
                          journal->header.config + "; this one is " + configDigest + ")");
    }
    SavedMatch saved;
    saved.state = SavedMatch::State::Ready;
    saved.wave = journal->trailer->wave;
    saved.journal = std::move(journal);
    return saved;
}

void RefuseSavedMatch(const std::filesystem::path& folder, SavedMatch& saved,
                      const std::string& why) {
    // The whole value is replaced, so a journal that `saved` held is gone afterwards.
    saved = Refuse(folder, kSaveDoesNotReplay, MatchSave::PathIn(folder).string() + ": " + why);
}

}  // namespace skerry
