#pragma once

#include <array>
#include <cstdint>

#include "engine/platform/AudioDevice.h"

namespace engine {

// Sound in the browser through OpenAL (Web Audio underneath): 32 effect sources and one for the
// music, every sound decoded whole into a buffer (WAV, Ogg Vorbis). Browsers start sound only
// after the page is first touched or clicked; until then it plays silently. The page suspends
// its audio while it is hidden (web/index.html), which holds every source where it was.
class WebAudioDevice : public AudioDevice {
public:
    ~WebAudioDevice() override;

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

    // Stops every source playing `buffer`, so that it can be freed.
    void Detach(std::uint32_t buffer);

private:
    static constexpr int kEffectSources = 32;
    bool IsPlaying(std::uint32_t source) const;

    void* device_ = nullptr;   // ALCdevice
    void* context_ = nullptr;  // ALCcontext
    std::array<std::uint32_t, kEffectSources> effects_{};
    std::array<float, kEffectSources> effectVolumes_{};
    std::uint32_t music_ = 0;
    float effectsVolume_ = 1.0f;
    float musicVolume_ = 1.0f;
};

}  // namespace engine
