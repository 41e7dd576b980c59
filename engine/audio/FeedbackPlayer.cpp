/*
 * Play fires the configured parts together, and Stop and IsPlaying follow what it started. Sounds
 * are tracked as a list of voices, since several can overlap, while only the latest shake is
 * remembered. The particle system is a reference to a component that may be gone, so it is looked
 * up at each use.
 */
#include "engine/audio/FeedbackPlayer.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace engine {

void FeedbackPlayer::Start() {
    if (playOnStart) {
        Play();
    }
}

void FeedbackPlayer::Play() {
    if (sound) {
        PlaySound();
    }
    if (shake) {
        if (CameraShake* target = CameraShake::OnMainCamera(runtime())) {
            shakeId_ = target->Shake(shake->amplitude, shake->duration, shake->frequency);
            // The shaken camera is remembered with the id, so Stop and IsPlaying address that same
            // shake even if another camera becomes the main one.
            cameraShake_ = target;
        }
    }
    if (ParticleSystem* burst = particles.get()) {
        burst->Stop();  // a new burst even while the last one still emits
        burst->Play();
    }
}

void FeedbackPlayer::PlaySound() {
    AudioSystem& audio = AudioSystem::Instance();
    // Dropping finished voices first keeps the list from growing with every play and lets the loop
    // check below count only live sounds.
    std::erase_if(voices_, [&audio](const AudioSystem::Voice& v) { return !audio.IsPlaying(v); });
    if (sound->loop && !voices_.empty()) {
        return;
    }
    const auto clip =
        audio.LoadClip(runtime().resources(), runtime().log(), sound->clipPath,
                       sound->music ? AudioClip::Kind::Music : AudioClip::Kind::Effect);
    if (!clip) {
        return;
    }
    float volume = sound->volume;
    if (sound->volumeVariation > 0.0f) {
        // Variation only lowers the volume: with volume 0.8, variation 0.25 and a draw of 0.5 it
        // becomes 0.8 * (1 - 0.125) = 0.7.
        volume *= 1.0f - std::clamp(sound->volumeVariation, 0.0f, 1.0f) *
                             runtime().cosmeticRandom().Value();
    }
    const AudioSystem::Voice voice = audio.Play(*clip, volume, sound->loop);
    // Serial 0 means nothing started, so there is nothing to track.
    if (voice.serial != 0) {
        voices_.push_back(voice);
    }
}

void FeedbackPlayer::Stop() {
    AudioSystem& audio = AudioSystem::Instance();
    for (const AudioSystem::Voice& voice : voices_) {
        audio.Stop(voice);
    }
    voices_.clear();
    if (CameraShake* target = cameraShake_.get()) {
        target->Stop(shakeId_);
    }
    cameraShake_.reset();
    if (ParticleSystem* burst = particles.get()) {
        burst->Stop();
    }
}

bool FeedbackPlayer::IsPlaying() const {
    const AudioSystem& audio = AudioSystem::Instance();
    const bool sounding = std::any_of(voices_.begin(), voices_.end(),
                                      [&audio](const auto& v) { return audio.IsPlaying(v); });
    const CameraShake* target = cameraShake_.get();
    const ParticleSystem* burst = particles.get();
    return sounding || (target != nullptr && target->IsShaking(shakeId_)) ||
           (burst != nullptr && burst->isPlaying());
}

void FeedbackPlayer::OnDisable() {
    Stop();
}

}  // namespace engine
