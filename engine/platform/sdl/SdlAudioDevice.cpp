/*
 * Plays sounds through SDL_mixer, with effects as chunks loaded whole and music as a stream. Open
 * starts SDL audio and then the mixer, and Close undoes both. Decode wraps what it loads in a
 * MixerSound, which PlayEffect and PlayMusic cast back to reach the mixer's handle.
 */
#include "engine/platform/sdl/SdlAudioDevice.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The mixer converts a chunk to the device's format on loading, so its byte count is divided by
// the device's byte rate. At 44100 Hz, 16-bit stereo, a frame is 4 bytes and 176400 bytes last one
// second.
float ChunkSeconds(const Mix_Chunk& chunk) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) {
        return 0.0f;
    }
    const int bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    return static_cast<float>(chunk.alen) / static_cast<float>(bytesPerFrame * frequency);
}

// Owns the one handle Decode gives it, a chunk or a stream, and leaves the other null. Copying is
// deleted because two owners would free the same handle twice.
class MixerSound : public DecodedSound {
public:
    MixerSound(Mix_Chunk* chunk, Mix_Music* music, float length)
        : chunk_(chunk), music_(music), length_(length) {}
    ~MixerSound() override {
        // Freeing halts whatever channel or stream still plays the sound.
        if (chunk_ != nullptr) {
            Mix_FreeChunk(chunk_);
        }
        if (music_ != nullptr) {
            Mix_FreeMusic(music_);
        }
    }
    MixerSound(const MixerSound&) = delete;
    MixerSound& operator=(const MixerSound&) = delete;

    float length() const override { return length_; }
    Mix_Chunk* chunk() const { return chunk_; }
    Mix_Music* music() const { return music_; }

private:
    Mix_Chunk* chunk_;
    Mix_Music* music_;
    float length_;
};

}  // namespace

SdlAudioDevice::~SdlAudioDevice() {
    Close();
}

bool SdlAudioDevice::Open(std::string& why) {
    if (open_) {
        return true;
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        why = std::string("no audio driver (") + SDL_GetError() + ")";
        return false;
    }
    // Ogg Vorbis for the music; WAV needs no decoder library.
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, 1024) != 0) {
        why = std::string("no sound device (") + Mix_GetError() + ")";
        // Undoes the steps already taken; open_ stays false, so Open can be tried again.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(channelCount());
    open_ = true;
    return true;
}

void SdlAudioDevice::Close() {
    if (!open_) {
        return;
    }
    // Here -1 means every channel.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    // Whoever else started parts of SDL (the window) shuts it down when they are done.
    if (SDL_WasInit(0) == 0) {
        SDL_Quit();
    }
    open_ = false;
}

std::unique_ptr<DecodedSound> SdlAudioDevice::Decode(const std::filesystem::path& file, bool music,
                                                     std::string& error) {
    const std::string name = file.string();
    if (music) {
        Mix_Music* stream = Mix_LoadMUS(name.c_str());
        if (stream == nullptr) {
            error = Mix_GetError();
            return nullptr;
        }
        // The mixer gives a negative duration when it cannot tell, which becomes a length of 0.
        const double seconds = Mix_MusicDuration(stream);
        return std::make_unique<MixerSound>(nullptr, stream,
                                            seconds > 0 ? static_cast<float>(seconds) : 0.0f);
    }
    Mix_Chunk* chunk = Mix_LoadWAV(name.c_str());
    if (chunk == nullptr) {
        error = Mix_GetError();
        return nullptr;
    }
    return std::make_unique<MixerSound>(chunk, nullptr, ChunkSeconds(*chunk));
}

int SdlAudioDevice::PlayEffect(const DecodedSound& sound, bool loop, float volume) {
    // The cast is unchecked: the sound must come from this class's Decode.
    const auto& mixed = static_cast<const MixerSound&>(sound);
    if (mixed.chunk() == nullptr) {
        return -1;
    }
    // The first -1 asks for any free channel, and the result is -1 when none is free. A loop count
    // of -1 repeats until halted.
    const int channel = Mix_PlayChannel(-1, mixed.chunk(), loop ? -1 : 0);
    if (channel >= 0) {
        // A channel keeps its volume from one sound to the next, so it is set for each effect,
        // once the mixer has chosen the channel.
        Mix_Volume(channel, MixerVolume(volume));
    }
    return channel;
}

bool SdlAudioDevice::PlayMusic(const DecodedSound& sound, bool loop) {
    const auto& mixed = static_cast<const MixerSound&>(sound);
    return mixed.music() != nullptr && Mix_PlayMusic(mixed.music(), loop ? -1 : 0) == 0;
}

bool SdlAudioDevice::IsChannelPlaying(int channel) const {
    // Mix_Playing takes -1 as a question about all channels, so a failed PlayEffect's -1 must not
    // reach it.
    return channel >= 0 && Mix_Playing(channel) != 0;
}

bool SdlAudioDevice::IsMusicPlaying() const {
    return Mix_PlayingMusic() != 0;
}

void SdlAudioDevice::HaltChannel(int channel) {
    Mix_HaltChannel(channel);
}

void SdlAudioDevice::HaltMusic() {
    Mix_HaltMusic();
}

void SdlAudioDevice::SetEffectsVolume(float volume) {
    // The master volume multiplies with each channel's own: an effect played at 0.5 under a master
    // of 0.5 sounds at a quarter.
    Mix_MasterVolume(MixerVolume(volume));
}

void SdlAudioDevice::SetMusicVolume(float volume) {
    Mix_VolumeMusic(MixerVolume(volume));
}

}  // namespace engine
