#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gfx/CameraShake.h"
#include "engine/gfx/ParticleSystem.h"

namespace engine {

// A ready-made effect played on demand: a sound, a shake of the main camera and a particle
// burst, each optional. Purely cosmetic: variation draws from the cosmetic random source, and
// the shake runs on unscaled time.
class FeedbackPlayer : public Component {
public:
    struct Sound {
        std::string clipPath;  // resource path, such as "Sounds/Effects/btn_click"
        float volume = 1.0f;
        // Each play is up to this share quieter, so repeated sounds do not drone (0: none).
        float volumeVariation = 0.0f;
        bool loop = false;
        bool music = false;  // streamed as the one music track
    };
    struct Shake {
        float amplitude = 0.15f;  // world units
        float duration = 0.25f;   // seconds
        float frequency = 22.0f;  // wobbles a second
    };

    std::optional<Sound> sound;
    std::optional<Shake> shake;
    Ref<ParticleSystem> particles;
    bool playOnStart = false;

    // Plays every part. One-off sounds overlap when played again quickly; a looping sound that
    // still plays is left playing.
    void Play();
    void Stop();
    // Any part still running: the sound, the shake or the particles' emission.
    bool IsPlaying() const;

protected:
    void Start() override;
    void OnDisable() override;

private:
    void PlaySound();

    std::vector<AudioSystem::Voice> voices_;
    Ref<CameraShake> cameraShake_;
    int shakeId_ = 0;
};

}  // namespace engine
