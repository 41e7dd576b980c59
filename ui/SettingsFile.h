#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "ui/GameSettings.h"

namespace engine {
class Runtime;
}

namespace skerry {

// The settings file, `settings.json` in the user's folder: a small versioned JSON object with
// the settings and the records, written whole and safely (a temporary file renamed over it).
//   {"settings":"skerry","version":1,"music":0.8,"effects":1,"muted":false,"language":"zh",
//    "uiScale":1.2,"records":{"bestWave":31,"matchesPlayed":12,"enemiesKilled":5230}}
struct SettingsFile {
    static constexpr const char* kFileName = "settings.json";
    static constexpr int kVersion = 1;

    GameSettings settings;
    PlayRecords records;

    std::string Text() const;
    // Nothing, with what is wrong in `error`, for a file that is not this format.
    static std::optional<SettingsFile> Parse(const std::string& text, std::string& error);
};

// The tip of a settings write that failed.
inline constexpr const char* kCannotKeepSettingsTip = "The settings cannot be kept on this device.";

// Reads the user folder's settings file into the runtime's settings and records. A missing file
// keeps the defaults; a bad one too, with a log line naming what is wrong. Then keeps the file
// up to date: every change of a setting is written. A failed write is logged once and told once
// as a tip on the match's tips panel (in the menu, at the next failed write in a match); play
// goes on, and a write that works again lets the next failure be told again.
void LoadAndKeepUserSettings(engine::Runtime& runtime);
// Writes the runtime's settings and records now (after a match's records changed).
bool SaveUserSettings(engine::Runtime& runtime);

}  // namespace skerry
