#pragma once

#include <memory>
#include <utility>

#include "engine/platform/AudioDevice.h"

namespace engine {

// A decoded sound. Effects are decoded whole into memory and mixed on any free channel; music is
// streamed from its file, and only one music clip plays at a time (long loops, where holding
// minutes of samples in memory would be wasteful).
class AudioClip {
public:
    enum class Kind { Effect, Music };

    AudioClip(Kind kind, std::unique_ptr<DecodedSound> sound)
        : kind_(kind), sound_(std::move(sound)) {}
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    Kind kind() const { return kind_; }
    // Seconds; 0 when the decoder cannot tell.
    float length() const { return sound_->length(); }
    const DecodedSound& sound() const { return *sound_; }

private:
    Kind kind_;
    std::unique_ptr<DecodedSound> sound_;
};

}  // namespace engine
