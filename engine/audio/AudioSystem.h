#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/platform/AudioDevice.h"

namespace engine {

class Log;
class Resources;

// The process's one audio device and its decoded clips. The device is made by the factory the
// platform installs and opened on first use; when that fails (no sound card, no driver) one
// information line says so and every sound after that is silently skipped, so the game runs
// the same with or without audio. Without a factory (the simulator, the logic tests) it is
// silent and says nothing. Sound is cosmetic: nothing here touches game time or the game's
// random source.
class AudioSystem {
public:
    // One playing sound: a mixer channel (or the music stream) and the play that took it, so a
    // channel reused by a later sound is not mistaken for this one.
    struct Voice {
        int channel = -1;
        std::uint64_t serial = 0;
        bool music = false;
    };

    using DeviceFactory = std::function<std::unique_ptr<AudioDevice>()>;

    static AudioSystem& Instance();

    ~AudioSystem();
    AudioSystem(const AudioSystem&) = delete;
    AudioSystem& operator=(const AudioSystem&) = delete;

    // The device to open on first use (closing the one open, if any).
    void SetDeviceFactory(DeviceFactory factory);

    // Opens the device the first time it is asked (the failure goes to `log`); afterwards only
    // reports how that went.
    bool Open(Log& log);
    bool IsAvailable() const { return state_ == State::Open; }
    // Closes the device and forgets every clip and reported path, so the next use opens the
    // device again with the environment of that moment (the audio driver, for one).
    void Shutdown();
    // Never opens a device, and says nothing about it: for headless runs such as the
    // simulator, where sound would only be noise. Missing files are still reported.
    void RunSilently();

    // The clip at a resource path such as "Sounds/Effects/btn_click" (its file found by
    // FindAssetFile, trying .wav then .ogg), decoded once and kept.
    // nullptr when the file is missing or unreadable (one error line per path) or when there is
    // no device; a missing file is reported even then.
    std::shared_ptr<AudioClip> LoadClip(Resources& resources, Log& log,
                                        std::string_view resourcePath, AudioClip::Kind kind);

    // Starts a clip at `volume` (0 to 1). No voice (serial 0) when silent or every channel is
    // busy. A music clip replaces the music playing.
    Voice Play(const AudioClip& clip, float volume, bool loop);
    bool IsPlaying(const Voice& voice) const;
    void Stop(const Voice& voice);
    void StopAll();

    // Master volumes, 0 to 1, applied on top of each sound's own volume.
    float musicVolume() const { return musicVolume_; }
    void SetMusicVolume(float volume);
    float effectsVolume() const { return effectsVolume_; }
    void SetEffectsVolume(float volume);

private:
    enum class State { Closed, Open, Failed };

    AudioSystem() = default;
    void ApplyMusicVolume() const;

    State state_ = State::Closed;
    DeviceFactory factory_;
    std::unique_ptr<AudioDevice> device_;
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> clips_;
    std::set<std::string, std::less<>> reported_;
    // Loaded clips by asset root, resource path and kind; the resources known to be there.
    std::map<std::string, std::shared_ptr<AudioClip>, std::less<>> byResource_;
    std::set<std::string, std::less<>> found_;
    std::vector<std::uint64_t> channelSerials_;
    std::uint64_t musicSerial_ = 0;
    std::uint64_t nextSerial_ = 1;
    float musicVolume_ = 1.0f;
    float effectsVolume_ = 1.0f;
    float playingMusicVolume_ = 1.0f;
};

}  // namespace engine
