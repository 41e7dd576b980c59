/*
 * Loads sounds by resource path, plays them on one shared device and hands out voices to query or
 * stop them. LoadClip opens the device on demand and caches what it decodes; Play needs a device
 * already open and otherwise returns an empty voice. Each successful play takes a new serial,
 * stored both in the voice and in its channel or music slot, and a voice counts only while the two
 * match. Master volumes are kept here, so they can be set before a device exists.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/core/AssetFiles.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

AudioSystem& AudioSystem::Instance() {
    static AudioSystem system;
    return system;
}

AudioSystem::~AudioSystem() {
    Shutdown();
}

void AudioSystem::SetDeviceFactory(DeviceFactory factory) {
    // Returns the state to Closed, so the next Open calls the new factory instead of reporting the
    // old result.
    Shutdown();
    factory_ = std::move(factory);
}

bool AudioSystem::Open(Log& log) {
    if (state_ != State::Closed) {
        return IsAvailable();
    }
    // Set before anything can fail: each early return below leaves Failed behind, and later calls
    // do not try the device again.
    state_ = State::Failed;
    if (!factory_) {
        return false;
    }
    device_ = factory_();
    std::string why;
    if (!device_->Open(why)) {
        log.Info("Audio: " + why + "; the game plays silently");
        device_.reset();
        return false;
    }
    channelSerials_.assign(static_cast<std::size_t>(device_->channelCount()), 0);
    // A volume set while no device was open was only remembered, so it is handed over here.
    device_->SetEffectsVolume(effectsVolume_);
    state_ = State::Open;
    return true;
}

void AudioSystem::RunSilently() {
    Shutdown();
    // Failed makes Open return false without calling the factory, until Shutdown sets Closed
    // again.
    state_ = State::Failed;
}

void AudioSystem::Shutdown() {
    if (state_ == State::Open) {
        device_->HaltChannel(-1);
        device_->HaltMusic();
        // The system lets go of its decoded sounds while the device that made them is still open.
        clips_.clear();
        byResource_.clear();
        device_->Close();
    }
    // The sets and maps are cleared in every state, since missing files are recorded even without
    // a device. nextSerial_ keeps counting, so a voice from before cannot match a later play.
    device_.reset();
    clips_.clear();
    byResource_.clear();
    reported_.clear();
    found_.clear();
    channelSerials_.clear();
    musicSerial_ = 0;
    state_ = State::Closed;
}

std::shared_ptr<AudioClip> AudioSystem::LoadClip(Resources& resources, Log& log,
                                                 std::string_view resourcePath,
                                                 AudioClip::Kind kind) {
    // The asset root is part of the key, so the same resource path under another root is looked up
    // and reported separately.
    const std::string reportKey = resources.assetRoot().string() + '\n' + std::string(resourcePath);
    if (reported_.contains(reportKey)) {
        return nullptr;
    }
    // A sound played again is found without asking the file system.
    const std::string resourceKey =
        reportKey + (kind == AudioClip::Kind::Music ? "\nmusic" : "\neffect");
    if (const auto loaded = byResource_.find(resourceKey); loaded != byResource_.end()) {
        return loaded->second;
    }
    const bool available = Open(log);
    if (!available && found_.contains(reportKey)) {
        return nullptr;  // there, but nothing to play it on
    }

    const std::optional<std::filesystem::path> file =
        FindAssetFile(resources, resourcePath, {".wav", ".ogg"});
    if (!file) {
        log.Error("Audio: missing sound \"" + std::string(resourcePath) + "\" (" +
                  DescribeMissingAsset(resources, resourcePath, {".wav", ".ogg"}) + ")");
        reported_.insert(reportKey);
        return nullptr;
    }
    // Remembered even without a device, so later silent requests for this path skip the file
    // search.
    found_.insert(reportKey);
    if (!available) {
        return nullptr;
    }

    // Keyed by the file found, so two resource paths that lead to one file share a clip. The kind
    // is part of the key because music and effects are decoded differently.
    const std::string cacheKey =
        (kind == AudioClip::Kind::Music ? "music:" : "effect:") + file->string();
    if (const auto cached = clips_.find(cacheKey); cached != clips_.end()) {
        byResource_.emplace(resourceKey, cached->second);
        return cached->second;
    }
    std::string error;
    std::unique_ptr<DecodedSound> sound =
        device_->Decode(*file, kind == AudioClip::Kind::Music, error);
    if (!sound) {
        log.Error("Audio: cannot read the sound \"" + std::string(resourcePath) + "\" from " +
                  file->string() + ": " + error);
        reported_.insert(reportKey);
        return nullptr;
    }
    auto clip = std::make_shared<AudioClip>(kind, std::move(sound));
    clips_.emplace(cacheKey, clip);
    byResource_.emplace(resourceKey, clip);
    return clip;
}

AudioSystem::Voice AudioSystem::Play(const AudioClip& clip, float volume, bool loop) {
    if (!IsAvailable()) {
        return {};
    }
    if (clip.kind() == AudioClip::Kind::Music) {
        if (!device_->PlayMusic(clip.sound(), loop)) {
            return {};
        }
        // Kept apart from the master volume so either can change alone: a clip at 0.5 under a
        // master of 0.4 plays at 0.2.
        playingMusicVolume_ = std::clamp(volume, 0.0f, 1.0f);
        ApplyMusicVolume();
        musicSerial_ = nextSerial_++;
        return Voice{-1, musicSerial_, true};
    }
    // Busy channels only mean this sound is dropped: a crowd of effects needs no more.
    const int channel = device_->PlayEffect(clip.sound(), loop, volume);
    if (channel < 0 || channel >= static_cast<int>(channelSerials_.size())) {
        return {};
    }
    // The new serial disowns the channel's earlier voice: if channel 2 held serial 7 and now gets
    // 9, the voice {2, 7} no longer counts as playing.
    channelSerials_[static_cast<std::size_t>(channel)] = nextSerial_++;
    return Voice{channel, channelSerials_[static_cast<std::size_t>(channel)], false};
}

bool AudioSystem::IsPlaying(const Voice& voice) const {
    if (!IsAvailable() || voice.serial == 0) {
        return false;
    }
    if (voice.music) {
        return voice.serial == musicSerial_ && device_->IsMusicPlaying();
    }
    return voice.channel >= 0 && voice.channel < static_cast<int>(channelSerials_.size()) &&
           channelSerials_[static_cast<std::size_t>(voice.channel)] == voice.serial &&
           device_->IsChannelPlaying(voice.channel);
}

void AudioSystem::Stop(const Voice& voice) {
    // A stale voice stops here; otherwise it would halt whichever sound has taken its channel
    // since.
    if (!IsPlaying(voice)) {
        return;
    }
    if (voice.music) {
        device_->HaltMusic();
        musicSerial_ = 0;
    } else {
        device_->HaltChannel(voice.channel);
        channelSerials_[static_cast<std::size_t>(voice.channel)] = 0;
    }
}

void AudioSystem::StopAll() {
    if (!IsAvailable()) {
        return;
    }
    device_->HaltChannel(-1);
    device_->HaltMusic();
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
        device_->SetEffectsVolume(effectsVolume_);
    }
}

void AudioSystem::ApplyMusicVolume() const {
    // Without a device the volume is only remembered; Play applies it when music starts.
    if (IsAvailable()) {
        device_->SetMusicVolume(playingMusicVolume_ * musicVolume_);
    }
}

}  // namespace engine
