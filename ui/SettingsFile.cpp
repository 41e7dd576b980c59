/*
 * Carries the settings and play records between the runtime and a JSON file in the user's folder.
 * LoadAndKeepUserSettings reads and parses the file, applies it, then listens to
 * Settings::OnChanged so that each later change runs SaveUserSettings. Records raise no such
 * event, so whoever changes them has to call SaveUserSettings. The failure flags are kept per
 * runtime in SettingsKeeping, and a folder that does not keep files turns both loading and saving
 * into no-ops.
 */
#include "ui/SettingsFile.h"

#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/core/Runtime.h"
#include "engine/core/SafeFile.h"
#include "game/UserFolder.h"
#include "ui/Hud.h"
#include "ui/Panel_Tips.h"
#include "ui/Settings.h"
#include "ui/Texts.h"

namespace skerry {

namespace {

// The runtime's file keeping: whether it listens, and whether the failing writes since the last
// one that worked were logged and told to the player as a tip.
struct SettingsKeeping {
    // Stops a second load from adding a second listener, which would write the file twice for each
    // change.
    bool listening = false;
    bool loggedFailure = false;
    bool toldFailure = false;
};

// The tip of a failed settings write, on the tips panel of the match on screen; false when no
// match shows tips (the menu): it is told at the next failed write in a match.
bool TellCannotKeep(engine::Runtime& runtime) {
    bool told = false;
    for (Hud* hud : runtime.All<Hud>()) {
        if (Panel_Tips* tips = hud->Panel_Tips.get()) {
            tips->AddTip(Text(runtime, kCannotKeepSettingsTip), Hud::kTipSeconds);
            told = true;
        }
    }
    return told;
}

}  // namespace

// Writes the keys that Parse reads, so the two must change together. The ordered JSON type keeps
// them in the order assigned here instead of sorting them by name. A float is widened to double:
// 0.8f comes out as 0.800000011920929 and reads back as the same float.
std::string SettingsFile::Text() const {
    nlohmann::ordered_json file;
    file["settings"] = "skerry";
    file["version"] = kVersion;
    file["music"] = settings.music;
    file["effects"] = settings.effects;
    file["muted"] = settings.muted;
    file["language"] = settings.language == Language::Chinese ? "zh" : "en";
    file["uiScale"] = settings.uiScale;
    file["records"] = {{"bestWave", records.bestWave},
                       {"matchesPlayed", records.matchesPlayed},
                       {"enemiesKilled", records.enemiesKilled}};
    return file.dump(2) + "\n";
}

std::optional<SettingsFile> SettingsFile::Parse(const std::string& text, std::string& error) {
    // With exceptions turned off, malformed text gives a discarded value instead of a throw. The
    // object check has to come before value(), which throws on anything that is not an object.
    const nlohmann::json file = nlohmann::json::parse(text, nullptr, false);
    if (file.is_discarded() || !file.is_object() || file.value("settings", "") != "skerry") {
        error = "not a settings file of Skerry";
        return std::nullopt;
    }
    // A missing version is refused, and so is 1.0, which JSON parsing holds as a float and not an
    // integer.
    if (!file.contains("version") || !file["version"].is_number_integer() ||
        file["version"].get<int>() != kVersion) {
        error = "a settings file of another version (this game reads version " +
                std::to_string(kVersion) + ")";
        return std::nullopt;
    }
    SettingsFile read;
    // Reads one optional number into a field, converting to that field's own type. The contains()
    // test must come first, because operator[] on a const object needs the key to exist. Ranges
    // are not checked here: a music of 3 passes and becomes 1 in Settings::Apply.
    const auto number = [&](const nlohmann::json& object, const char* key, auto& into) {
        if (!object.contains(key)) {
            return true;  // a value not written keeps its default
        }
        const nlohmann::json& value = object[key];
        if (!value.is_number() || !std::isfinite(value.get<double>())) {
            error = std::string("\"") + key + "\" must be a number";
            return false;
        }
        into = value.get<std::decay_t<decltype(into)>>();
        return true;
    };
    if (!number(file, "music", read.settings.music) ||
        !number(file, "effects", read.settings.effects) ||
        !number(file, "uiScale", read.settings.uiScale)) {
        return std::nullopt;
    }
    if (file.contains("muted")) {
        if (!file["muted"].is_boolean()) {
            error = "\"muted\" must be true or false";
            return std::nullopt;
        }
        read.settings.muted = file["muted"].get<bool>();
    }
    if (file.contains("language")) {
        const nlohmann::json& language = file["language"];
        // A value that is not a string compares unequal to both, so a number or null ends here as
        // well.
        if (language != "en" && language != "zh") {
            error = "\"language\" must be \"en\" or \"zh\"";
            return std::nullopt;
        }
        read.settings.language = language == "zh" ? Language::Chinese : Language::English;
    }
    if (file.contains("records")) {
        const nlohmann::json& records = file["records"];
        if (!records.is_object() || !number(records, "bestWave", read.records.bestWave) ||
            !number(records, "matchesPlayed", read.records.matchesPlayed) ||
            !number(records, "enemiesKilled", read.records.enemiesKilled)) {
            // The number reader has already named the faulty key in `error`; only records that are
            // no object at all, such as 5, get this general message. This relies on `error` being
            // empty when Parse is called.
            if (error.empty()) {
                error = "\"records\" must be an object of numbers";
            }
            return std::nullopt;
        }
        // Records are assigned to the runtime without clamping, so negative ones are refused here.
        if (read.records.bestWave < 0 || read.records.matchesPlayed < 0 ||
            read.records.enemiesKilled < 0) {
            error = "a record cannot be below 0";
            return std::nullopt;
        }
    }
    return read;
}

// Gathers the current settings and records and writes them as one file. Returns true when the
// folder keeps nothing, as no write has failed then; false means a write was tried and did not
// work.
bool SaveUserSettings(engine::Runtime& runtime) {
    const UserFolder& folder = runtime.Get<UserFolder>();
    if (!folder.keeps()) {
        return true;
    }
    SettingsFile file;
    file.settings = Settings::Of(runtime).values();
    file.records = runtime.Get<PlayRecords>();
    std::string error;
    SettingsKeeping& keeping = runtime.Get<SettingsKeeping>();
    if (engine::WriteFileSafely(folder.path / SettingsFile::kFileName, file.Text(), error)) {
        keeping.loggedFailure = false;  // a later failure is told again
        keeping.toldFailure = false;
        return true;
    }
    if (!keeping.loggedFailure) {
        keeping.loggedFailure = true;
        runtime.log().Error("the settings cannot be kept: " + error);
    }
    // Kept apart from the log flag because a tip needs a match on screen. A first failure in the
    // menu is logged but leaves toldFailure false; the next one in a match adds the tip, and later
    // ones stay silent until a write succeeds.
    if (!keeping.toldFailure) {
        keeping.toldFailure = TellCannotKeep(runtime);
    }
    return false;
}

void LoadAndKeepUserSettings(engine::Runtime& runtime) {
    const UserFolder& folder = runtime.Get<UserFolder>();
    if (!folder.keeps()) {
        return;
    }
    const std::filesystem::path path = folder.path / SettingsFile::kFileName;
    std::string error;
    if (const std::optional<std::string> text = engine::ReadWholeFile(path, error)) {
        if (const std::optional<SettingsFile> file = SettingsFile::Parse(*text, error)) {
            // On the first call the listener is not yet added, so applying the file does not write
            // it straight back.
            Settings::Of(runtime).Apply(file->settings);
            runtime.Get<PlayRecords>() = file->records;
        } else {
            // The refused file stays on disk until the next successful save replaces it.
            runtime.log().Info(path.string() + ": " + error +
                               "; the settings start from the defaults");
        }
    } else if (!error.empty()) {
        runtime.log().Info(error + "; the settings start from the defaults");
    }
    SettingsKeeping& keeping = runtime.Get<SettingsKeeping>();
    if (!keeping.listening) {
        keeping.listening = true;
        engine::Runtime* owner = &runtime;
        Settings::Of(runtime).OnChanged.AddListener([owner] { SaveUserSettings(*owner); });
    }
}

}  // namespace skerry
