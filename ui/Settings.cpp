/*
 * Gives every change of a setting one path. The setters copy values_, alter one field and pass the
 * copy to Apply, which clamps it, stops if nothing differs, stores it, then updates the audio and
 * raises the events. Listeners therefore read the new values.
 */
#include "ui/Settings.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"

namespace skerry {

Settings& Settings::Of(engine::Runtime& runtime) {
    return runtime.Get<Settings>();
}

float Settings::ClampVolume(float volume, float fallback) {
    // std::clamp would let NaN through, so NaN takes the fallback, and so do both infinities.
    return std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : fallback;
}

// The fallback is clamped too, since a caller may pass one outside the range.
float Settings::ClampUiScale(float scale, float fallback) {
    return std::isfinite(scale)
               ? std::clamp(scale, GameSettings::kMinUiScale, GameSettings::kMaxUiScale)
               : std::clamp(fallback, GameSettings::kMinUiScale, GameSettings::kMaxUiScale);
}

void Settings::ApplyAudio() const {
    engine::AudioSystem& audio = engine::AudioSystem::Instance();
    audio.SetMusicVolume(appliedMusic());
    audio.SetEffectsVolume(appliedEffects());
}

void Settings::SetMusic(float volume) {
    GameSettings next = values_;
    next.music = volume;
    Apply(next);
}

void Settings::SetEffects(float volume) {
    GameSettings next = values_;
    next.effects = volume;
    Apply(next);
}

void Settings::SetMuted(bool muted) {
    GameSettings next = values_;
    next.muted = muted;
    Apply(next);
}

void Settings::SetLanguage(Language language) {
    GameSettings next = values_;
    next.language = language;
    Apply(next);
}

void Settings::SetUiScale(float scale) {
    GameSettings next = values_;
    next.uiScale = scale;
    Apply(next);
}

void Settings::Apply(const GameSettings& values) {
    GameSettings next = values;
    next.music = ClampVolume(values.music, values_.music);
    next.effects = ClampVolume(values.effects, values_.effects);
    next.uiScale = ClampUiScale(values.uiScale, values_.uiScale);
    // Anything but these two becomes English, even when the language in force is Chinese.
    if (next.language != Language::English && next.language != Language::Chinese) {
        next.language = Language::English;
    }
    // SetMusic(1.5) with music already at 1 clamps to 1 and ends here, with no event.
    if (next == values_) {
        return;
    }
    const bool audio = next.music != values_.music || next.effects != values_.effects ||
                       next.muted != values_.muted;
    const bool language = next.language != values_.language;
    const bool scale = next.uiScale != values_.uiScale;
    // Stored only after the comparisons with the old values, and before ApplyAudio, which reads
    // values_.
    values_ = next;
    if (audio) {
        ApplyAudio();
    }
    if (language) {
        OnLanguageChanged.Invoke();
    }
    if (scale) {
        OnUiScaleChanged.Invoke();
    }
    OnChanged.Invoke();
}

}  // namespace skerry
