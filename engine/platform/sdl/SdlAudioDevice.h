#pragma once

#include "engine/platform/AudioDevice.h"

namespace engine {

// Sound through SDL_mixer: 44.1 kHz stereo, 32 channels, WAV and Ogg Vorbis. Opening starts
// SDL's audio part; closing stops it, and SDL itself once nothing else of it runs.
class SdlAudioDevice : public AudioDevice {
public:
    static constexpr int kFrequency = 44100;
    static constexpr int kChannels = 2;

    ~SdlAudioDevice() override;

    bool Open(std::string& why) override;
    void Close() override;
    std::unique_ptr<DecodedSound> Decode(const std::filesystem::path& file, bool music,
                                         std::string& error) override;
    int PlayEffect(const DecodedSound& sound, bool loop, float volume) override;
    bool PlayMusic(const DecodedSound& sound, bool loop) override;
    bool IsChannelPlaying(int channel) const override;
    bool IsMusicPlaying() const override;
    void HaltChannel(int channel) override;
    void HaltMusic() override;
    void SetEffectsVolume(float volume) override;
    void SetMusicVolume(float volume) override;

private:
    bool open_ = false;
};

}  // namespace engine
