#pragma once

#include <cstdint>

namespace skerry {

// The languages of the game's texts.
enum class Language {
    English,  // the game's own texts
    Chinese,  // 中文: the interface from ui/Texts.cpp, the cards from the NameCN and IntroCN
              // columns
};

// What the player set in the settings panel, as plain values: easy to save and load whole. The
// runtime keeps the settings in force (Settings::Of), across the menu and every match.
struct GameSettings {
    static constexpr float kMinUiScale = 0.8f;
    static constexpr float kMaxUiScale = 1.5f;

    float music = 1.0f;    // the music's master volume, 0 to 1
    float effects = 1.0f;  // the effects' master volume, 0 to 1
    bool muted = false;    // silences both, keeping the volumes
    Language language = Language::English;
    float uiScale = 1.0f;  // the interface's size, kMinUiScale to kMaxUiScale

    bool operator==(const GameSettings&) const = default;
};

// The player's records over every match: the runtime keeps them, the settings file saves them.
struct PlayRecords {
    int bestWave = 0;
    int matchesPlayed = 0;
    std::int64_t enemiesKilled = 0;
    bool lastMatchSetBest = false;  // not saved: whether the match just ended raised bestWave
};

}  // namespace skerry
