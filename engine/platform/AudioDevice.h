#pragma once

#include <filesystem>
#include <memory>
#include <string>

namespace engine {

// A sound decoded by an audio device, for that device only.
class DecodedSound {
public:
    virtual ~DecodedSound() = default;
    // Seconds; 0 when the decoder cannot tell.
    virtual float length() const = 0;
};

// The sound output the audio system plays through: mixer channels for effects and one music
// stream. The desktop platform supplies one over SDL_mixer; without one the game is silent.
class AudioDevice {
public:
    virtual ~AudioDevice() = default;

    // Opens the output; false with the reason ("no audio driver (...)") when it cannot.
    virtual bool Open(std::string& why) = 0;
    // Halts every sound and closes the output. Sounds it decoded must be freed first.
    virtual void Close() = 0;
    int channelCount() const { return 32; }

    // Effects are decoded whole into memory; music is streamed from its file. nullptr with
    // `error` set when the file cannot be read.
    virtual std::unique_ptr<DecodedSound> Decode(const std::filesystem::path& file, bool music,
                                                 std::string& error) = 0;
    // Starts an effect on a free channel at `volume` (0 to 1): the channel, or -1 when every
    // channel is busy.
    virtual int PlayEffect(const DecodedSound& sound, bool loop, float volume) = 0;
    // Replaces the music playing; false when it cannot start.
    virtual bool PlayMusic(const DecodedSound& sound, bool loop) = 0;
    virtual bool IsChannelPlaying(int channel) const = 0;
    virtual bool IsMusicPlaying() const = 0;
    // -1 halts every channel.
    virtual void HaltChannel(int channel) = 0;
    virtual void HaltMusic() = 0;
    // Volumes from 0 to 1: over all effects, and of the music stream.
    virtual void SetEffectsVolume(float volume) = 0;
    virtual void SetMusicVolume(float volume) = 0;
};

}  // namespace engine
