#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "game/Journal.h"

namespace skerry {

// What the user's folder holds of a saved match.
struct SavedMatch {
    enum class State {
        None,     // no save
        Ready,    // read, of this version and configuration: it may be continued
        Refused,  // it cannot be continued (see message); it has been set aside
    };
    State state = State::None;
    std::optional<Journal> journal;  // when Ready
    int wave = 0;                    // when Ready: the wave the match stood at
    std::string message;             // when Refused: the one line the menu says
    std::string detail;              // when Refused: what exactly was wrong, for the log
    std::filesystem::path keptAs;    // when Refused: where the file was set aside
};

// The lines the menu says of a save that cannot be continued.
inline constexpr const char* kSaveOtherVersion =
    "This saved match was made by another version of the game and cannot be continued.";
inline constexpr const char* kSaveUnreadable =
    "This saved match cannot be read and cannot be continued.";
inline constexpr const char* kNoSavedMatch = "There is no saved match to continue.";
inline constexpr const char* kSaveDoesNotReplay =
    "This saved match does not play back as it was saved and cannot be continued.";

// The menu's request to go on with the saved match (its journal, read and ready), served by the
// app between frames: the match is built, played back to its last mark and opened paused.
// `replaying` while that happens (the match's own saving waits); `notice`, the line the menu
// says when it could not be continued.
struct ContinueRequest {
    std::optional<Journal> journal;
    bool replaying = false;
    std::string notice;
};

// Reads the save in `folder`. One that cannot be read (empty, cut, not a journal, wrong types),
// of another format version or of another configuration is set aside at once, byte for byte,
// under a name that says so ("match-cannot-continue-<time>.journal"), and Refused.
SavedMatch ReadSavedMatch(const std::filesystem::path& folder, const std::string& configDigest);

// Sets the save of `folder` aside as one that cannot be continued; where it went.
std::filesystem::path SetSaveAside(const std::filesystem::path& folder);

// The save did not play back to its marks (`why`): it is set aside, and `saved` is Refused.
void RefuseSavedMatch(const std::filesystem::path& folder, SavedMatch& saved,
                      const std::string& why);

}  // namespace skerry
