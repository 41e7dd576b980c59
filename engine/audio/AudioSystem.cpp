#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/AssetFiles.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

namespace {

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

AudioSystem& AudioSystem::Instance() {
    static AudioSystem system;
    return system;
}

AudioSystem::~AudioSystem() {
    Shutdown();
}

bool AudioSystem::Open(Log& log) {
    if (state_ != State::Closed) {
        return IsAvailable();
    }
    state_ = State::Failed;
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log.Info(std::string("Audio: no audio driver (") + SDL_GetError() +
                 "); the game plays silently");
        return false;
    }
    // Ogg Vorbis for the music; WAV needs no decoder library.
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, AUDIO_S16SYS, kChannels, 1024) != 0) {
        log.Info(std::string("Audio: no sound device (") + Mix_GetError() +
                 "); the game plays silently");
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    Mix_AllocateChannels(kMixChannels);
    channelSerials_.assign(kMixChannels, 0);
    Mix_MasterVolume(MixerVolume(effectsVolume_));
    state_ = State::Open;
    return true;
}

void AudioSystem::RunSilently() {
    Shutdown();
    state_ = State::Failed;
}

void AudioSystem::Shutdown() {
    if (state_ == State::Open) {
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        clips_.clear();
        Mix_CloseAudio();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        // Whoever else started parts of SDL (the window) shuts it down when they are done.
        if (SDL_WasInit(0) == 0) {
            SDL_Quit();
        }
    }
    clips_.clear();
    reported_.clear();
    channelSerials_.clear();
    musicSerial_ = 0;
    state_ = State::Closed;
}

std::shared_ptr<AudioClip> AudioSystem::LoadClip(Resources& resources, Log& log,
                                                 std::string_view resourcePath,
                                                 AudioClip::Kind kind) {
    const std::string reportKey = resources.assetRoot().string() + '\n' + std::string(resourcePath);
    if (reported_.contains(reportKey)) {
        return nullptr;
    }
    const bool available = Open(log);

    const std::optional<std::filesystem::path> file =
        FindAssetFile(resources, resourcePath, {".wav", ".ogg"});
    if (!file) {
        log.Error("Audio: missing sound \"" + std::string(resourcePath) + "\" (" +
                  DescribeMissingAsset(resources, resourcePath, {".wav", ".ogg"}) + ")");
        reported_.insert(reportKey);
        return nullptr;
    }
    if (!available) {
        return nullptr;
    }

    const std::string cacheKey =
        (kind == AudioClip::Kind::Music ? "music:" : "effect:") + file->string();
    if (const auto found = clips_.find(cacheKey); found != clips_.end()) {
        return found->second;
    }
    std::string error;
    std::shared_ptr<AudioClip> clip = AudioClip::Load(*file, kind, error);
    if (!clip) {
        log.Error("Audio: cannot read the sound \"" + std::string(resourcePath) + "\" from " +
                  file->string() + ": " + error);
        reported_.insert(reportKey);
        return nullptr;
    }
    clips_.emplace(cacheKey, clip);
    return clip;
}

AudioSystem::Voice AudioSystem::Play(const AudioClip& clip, float volume, bool loop) {
    if (!IsAvailable()) {
        return {};
    }
    const int loops = loop ? -1 : 0;
    if (clip.kind() == AudioClip::Kind::Music) {
        if (Mix_PlayMusic(clip.music(), loops) != 0) {
            return {};
        }
        playingMusicVolume_ = std::clamp(volume, 0.0f, 1.0f);
        ApplyMusicVolume();
        musicSerial_ = nextSerial_++;
        return Voice{-1, musicSerial_, true};
    }
    // Busy channels only mean this sound is dropped: a crowd of effects needs no more.
    const int channel = Mix_PlayChannel(-1, clip.chunk(), loops);
    if (channel < 0) {
        return {};
    }
    Mix_Volume(channel, MixerVolume(volume));
    channelSerials_[static_cast<std::size_t>(channel)] = nextSerial_++;
    return Voice{channel, channelSerials_[static_cast<std::size_t>(channel)], false};
}

bool AudioSystem::IsPlaying(const Voice& voice) const {
    if (!IsAvailable() || voice.serial == 0) {
        return false;
    }
    if (voice.music) {
        return voice.serial == musicSerial_ && Mix_PlayingMusic() != 0;
    }
    return voice.channel >= 0 && voice.channel < static_cast<int>(channelSerials_.size()) &&
           channelSerials_[static_cast<std::size_t>(voice.channel)] == voice.serial &&
           Mix_Playing(voice.channel) != 0;
}

void AudioSystem::Stop(const Voice& voice) {
    if (!IsPlaying(voice)) {
        return;
    }
    if (voice.music) {
        Mix_HaltMusic();
        musicSerial_ = 0;
    } else {
        Mix_HaltChannel(voice.channel);
        channelSerials_[static_cast<std::size_t>(voice.channel)] = 0;
    }
}

void AudioSystem::StopAll() {
    if (!IsAvailable()) {
        return;
    }
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    std::fill(channelSerials_.begin(), channelSerials_.end(), 0);
    musicSerial_ = 0;
}

void AudioSystem::SetMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    ApplyMusicVolume();
}

void AudioSystem::SetEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (IsAvailable()) {
        Mix_MasterVolume(MixerVolume(effectsVolume_));
    }
}

void AudioSystem::ApplyMusicVolume() const {
    if (IsAvailable()) {
        Mix_VolumeMusic(MixerVolume(playingMusicVolume_ * musicVolume_));
    }
}

}  // namespace engine
