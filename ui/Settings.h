#pragma once

#include "engine/core/Event.h"
#include "ui/GameSettings.h"

namespace engine {
class Runtime;
}

namespace skerry {

// The settings in force while the game runs: one per runtime (so they outlive the menu and every
// match), made with the defaults on first use. Each change is clamped to what the setting
// allows, applied at once (the volumes reach the audio system's master volumes) and told to
// the screen.
class Settings {
public:
    // The runtime's settings.
    static Settings& Of(engine::Runtime& runtime);

    const GameSettings& values() const { return values_; }
    Language language() const { return values_.language; }

    // 0 to 1; a value that is not a number is ignored.
    void SetMusic(float volume);
    void SetEffects(float volume);
    void SetMuted(bool muted);
    void SetLanguage(Language language);
    // Clamped to GameSettings::kMinUiScale..kMaxUiScale; a value that is not a number is ignored.
    void SetUiScale(float scale);
    // All at once, each clamped as above (settings read back from somewhere).
    void Apply(const GameSettings& values);

    // The master volumes the audio system plays at now: the volumes, or 0 while muted.
    float appliedMusic() const { return values_.muted ? 0.0f : values_.music; }
    float appliedEffects() const { return values_.muted ? 0.0f : values_.effects; }
    // Sets the audio system's master volumes from the settings.
    void ApplyAudio() const;

    static float ClampVolume(float volume, float fallback);
    static float ClampUiScale(float scale, float fallback = 1.0f);

    // Any change of any setting, after it was applied.
    engine::Event<> OnChanged;
    // The language changed: every text on screen is written again in it.
    engine::Event<> OnLanguageChanged;
    // The interface size changed.
    engine::Event<> OnUiScaleChanged;

private:
    GameSettings values_;
};

}  // namespace skerry
