#pragma once

#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

namespace engine {

// Plays one sound, loaded by resource path (such as "Sounds/Effects/btn_click"). A source that
// is disabled or destroyed stops its sound. Without an audio device it plays nothing and is
// never playing.
class AudioSource : public Component {
public:
    std::string clipPath;
    float volume = 1.0f;
    bool loop = false;
    // Play when the component starts (not when it wakes, so the fields set after adding it
    // count).
    bool playOnAwake = false;
    // Stream the clip as the one music track instead of mixing it as an effect.
    bool music = false;
    // Once it has played out, the source removes its object: for one-off sounds.
    bool destroyWhenDone = false;

    // Starts the clip from its beginning, stopping this source's sound before.
    void Play();
    void Stop();
    bool isPlaying() const;

protected:
    void Start() override;
    void Update() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    AudioSystem::Voice voice_;
    bool played_ = false;
};

}  // namespace engine
