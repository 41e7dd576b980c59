/*
 * Plays decoded sounds through a fixed pool of OpenAL sources, one of them reserved for music. A
 * file is decoded to 16-bit samples and copied into an AL buffer owned by the returned sound;
 * playing binds that buffer to a source, and the source's index becomes the channel number the
 * caller keeps. A non-null context_ marks the device as open, and the playback, volume and halt
 * calls do nothing to OpenAL without it. Volumes are stored on this side, so a gain can be worked
 * out again whenever either of its factors changes.
 */
#include "engine/platform/web/WebAudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>

#include <algorithm>

#include "engine/platform/PcmSound.h"

namespace engine {
namespace {

// Owns one AL buffer. It keeps a reference to the device that made it and calls it on destruction,
// so the device object must outlive its sounds.
class AlSound : public DecodedSound {
public:
    AlSound(WebAudioDevice& device, ALuint buffer, float length)
        : device_(device), buffer_(buffer), length_(length) {}
    ~AlSound() override {
        // Freeing halts whatever source still plays the sound.
        device_.Detach(buffer_);
        // OpenAL refuses to delete a buffer that is still attached to a source, so the Detach
        // above has to come first.
        alDeleteBuffers(1, &buffer_);
    }
    // A copy would delete the same buffer a second time.
    AlSound(const AlSound&) = delete;
    AlSound& operator=(const AlSound&) = delete;

    float length() const override { return length_; }
    ALuint buffer() const { return buffer_; }

private:
    WebAudioDevice& device_;
    ALuint buffer_;
    float length_;
};

// Rebinds a source from scratch. The stop comes first because OpenAL rejects a new AL_BUFFER on a
// playing or paused source. Loop and gain are set on each start, so nothing is left over from the
// sound the source played before.
void Start(ALuint source, ALuint buffer, bool loop, float gain) {
    alSourceStop(source);
    alSourcei(source, AL_BUFFER, static_cast<ALint>(buffer));
    alSourcei(source, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    alSourcef(source, AL_GAIN, gain);
    alSourcePlay(source);
}

}  // namespace

WebAudioDevice::~WebAudioDevice() {
    Close();
}

// Opening an open device succeeds and changes nothing. On failure `why` is filled and whatever was
// acquired is given back; the members are assigned once both the device and the context exist, so
// a failed call can be repeated.
bool WebAudioDevice::Open(std::string& why) {
    if (context_ != nullptr) {
        return true;
    }
    ALCdevice* device = alcOpenDevice(nullptr);
    if (device == nullptr) {
        why = "no sound device (the browser has no Web Audio)";
        return false;
    }
    ALCcontext* context = alcCreateContext(device, nullptr);
    if (context == nullptr || alcMakeContextCurrent(context) == ALC_FALSE) {
        why = "no sound device (OpenAL gives no context)";
        if (context != nullptr) {
            alcDestroyContext(context);
        }
        alcCloseDevice(device);
        return false;
    }
    device_ = device;
    context_ = context;
    alGenSources(kEffectSources, effects_.data());
    alGenSources(1, &music_);
    // The per-channel volumes start afresh, while effectsVolume_ and musicVolume_ keep what was
    // set before opening and take effect at the next Start.
    effectVolumes_.fill(1.0f);
    return true;
}

void WebAudioDevice::Close() {
    if (context_ == nullptr) {
        return;
    }
    // Sources are halted and deleted while the context is still current, then the context goes,
    // then its device. context_ is cleared last because both halts return early without it.
    HaltChannel(-1);
    HaltMusic();
    alDeleteSources(kEffectSources, effects_.data());
    alDeleteSources(1, &music_);
    alcMakeContextCurrent(nullptr);
    alcDestroyContext(static_cast<ALCcontext*>(context_));
    alcCloseDevice(static_cast<ALCdevice*>(device_));
    context_ = nullptr;
    device_ = nullptr;
}

std::unique_ptr<DecodedSound> WebAudioDevice::Decode(const std::filesystem::path& file,
                                                     bool /*music*/, std::string& error) {
    PcmSound pcm;
    if (!DecodePcmFile(file, pcm, error)) {
        return nullptr;
    }
    ALuint buffer = 0;
    // Reading the error clears it, so the check below sees just what the two buffer calls raise.
    alGetError();
    alGenBuffers(1, &buffer);
    // The size is in bytes and a sample takes two: one second of stereo at 44100 Hz is 88200
    // samples, or 176400 bytes. OpenAL copies the data, so `pcm` may go at the end of this
    // function.
    alBufferData(buffer, pcm.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16,
                 pcm.samples.data(), static_cast<ALsizei>(pcm.samples.size() * 2), pcm.sampleRate);
    if (alGetError() != AL_NO_ERROR) {
        alDeleteBuffers(1, &buffer);
        error = file.string() + ": OpenAL cannot hold the sound";
        return nullptr;
    }
    return std::make_unique<AlSound>(*this, buffer, pcm.seconds());
}

// A paused source counts as playing, which keeps PlayEffect from handing its channel to another
// sound. If the query fails, the initial AL_STOPPED stands.
bool WebAudioDevice::IsPlaying(ALuint source) const {
    ALint state = AL_STOPPED;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    return state == AL_PLAYING || state == AL_PAUSED;
}

// Takes the first idle source and returns its index, or -1 when all are busy or the device is
// closed; a running effect is never cut off. The index is reused once its sound ends, so an old
// channel number may later refer to a different sound.
int WebAudioDevice::PlayEffect(const DecodedSound& sound, bool loop, float volume) {
    if (context_ == nullptr) {
        return -1;
    }
    for (int channel = 0; channel < kEffectSources; ++channel) {
        const ALuint source = effects_[static_cast<std::size_t>(channel)];
        if (IsPlaying(source)) {
            continue;
        }
        effectVolumes_[static_cast<std::size_t>(channel)] = std::clamp(volume, 0.0f, 1.0f);
        // The cast is unchecked: the sound must come from this class's Decode. The gain is the
        // product of both volumes, so 0.5 for the sound and 0.8 for all effects gives 0.4.
        Start(source, static_cast<const AlSound&>(sound).buffer(), loop,
              effectVolumes_[static_cast<std::size_t>(channel)] * effectsVolume_);
        return channel;
    }
    return -1;
}

bool WebAudioDevice::PlayMusic(const DecodedSound& sound, bool loop) {
    if (context_ == nullptr) {
        return false;
    }
    // The single music source is restarted, so new music replaces the old at once.
    Start(music_, static_cast<const AlSound&>(sound).buffer(), loop, musicVolume_);
    return true;
}

bool WebAudioDevice::IsChannelPlaying(int channel) const {
    return context_ != nullptr && channel >= 0 && channel < kEffectSources &&
           IsPlaying(effects_[static_cast<std::size_t>(channel)]);
}

bool WebAudioDevice::IsMusicPlaying() const {
    return context_ != nullptr && IsPlaying(music_);
}

// A negative channel halts all effects. An index past the last one matches nothing and is ignored.
void WebAudioDevice::HaltChannel(int channel) {
    if (context_ == nullptr) {
        return;
    }
    for (int c = 0; c < kEffectSources; ++c) {
        if (channel < 0 || c == channel) {
            alSourceStop(effects_[static_cast<std::size_t>(c)]);
        }
    }
}

void WebAudioDevice::HaltMusic() {
    if (context_ != nullptr) {
        alSourceStop(music_);
    }
}

void WebAudioDevice::SetEffectsVolume(float volume) {
    effectsVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (context_ == nullptr) {
        return;
    }
    for (std::size_t c = 0; c < effects_.size(); ++c) {
        // Worked out from the stored channel volume, not from the present gain, so going to 0 and
        // back restores each channel's share.
        alSourcef(effects_[c], AL_GAIN, effectVolumes_[c] * effectsVolume_);
    }
}

void WebAudioDevice::SetMusicVolume(float volume) {
    musicVolume_ = std::clamp(volume, 0.0f, 1.0f);
    if (context_ != nullptr) {
        alSourcef(music_, AL_GAIN, musicVolume_);
    }
}

void WebAudioDevice::Detach(std::uint32_t buffer) {
    if (context_ == nullptr) {
        return;
    }
    // A stopped source still holds its buffer, so the test is on the attached buffer and not on
    // the play state. Binding 0 lets go of it.
    auto release = [buffer](ALuint source) {
        ALint attached = 0;
        alGetSourcei(source, AL_BUFFER, &attached);
        if (static_cast<std::uint32_t>(attached) == buffer) {
            alSourceStop(source);
            alSourcei(source, AL_BUFFER, 0);
        }
    };
    std::for_each(effects_.begin(), effects_.end(), release);
    release(music_);
}

}  // namespace engine
