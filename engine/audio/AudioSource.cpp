/*
 * Holds one voice of the shared AudioSystem and replaces it on each Play. Update watches that
 * voice to remove the object once the sound is over.
 */
#include "engine/audio/AudioSource.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace engine {

void AudioSource::Start() {
    if (playOnAwake) {
        Play();
    }
}

void AudioSource::Play() {
    AudioSystem& audio = AudioSystem::Instance();
    audio.Stop(voice_);
    voice_ = {};
    // Set before loading, so a one-off source whose clip fails to load or play is still removed by
    // Update.
    played_ = true;
    const auto clip = audio.LoadClip(runtime().resources(), runtime().log(), clipPath,
                                     music ? AudioClip::Kind::Music : AudioClip::Kind::Effect);
    if (clip) {
        voice_ = audio.Play(*clip, volume, loop);
    }
}

void AudioSource::Stop() {
    AudioSystem::Instance().Stop(voice_);
    voice_ = {};
}

bool AudioSource::isPlaying() const {
    return AudioSystem::Instance().IsPlaying(voice_);
}

void AudioSource::Update() {
    // Without played_, a source still waiting for its first Play would be destroyed at once.
    if (destroyWhenDone && played_ && !isPlaying()) {
        runtime().Destroy(gameObject());
    }
}

void AudioSource::OnDisable() {
    Stop();
}

void AudioSource::OnDestroy() {
    Stop();
}

}  // namespace engine
