#pragma once

#include <filesystem>
#include <memory>
#include <string>

struct Mix_Chunk;
struct _Mix_Music;

namespace engine {

// A decoded sound. Effects are decoded whole into memory and mixed on any free channel; music is
// streamed from its file, and only one music clip plays at a time (long loops, where holding
// minutes of samples in memory would be wasteful).
class AudioClip {
public:
    enum class Kind { Effect, Music };

    ~AudioClip();
    AudioClip(const AudioClip&) = delete;
    AudioClip& operator=(const AudioClip&) = delete;

    // Decodes `file` for the open audio device; nullptr with `error` set when it cannot.
    static std::unique_ptr<AudioClip> Load(const std::filesystem::path& file, Kind kind,
                                           std::string& error);

    Kind kind() const { return kind_; }
    // Seconds; 0 when the decoder cannot tell.
    float length() const { return length_; }

    Mix_Chunk* chunk() const { return chunk_; }
    _Mix_Music* music() const { return music_; }

private:
    AudioClip(Kind kind, Mix_Chunk* chunk, _Mix_Music* music, float length)
        : kind_(kind), chunk_(chunk), music_(music), length_(length) {}

    Kind kind_;
    Mix_Chunk* chunk_ = nullptr;
    _Mix_Music* music_ = nullptr;
    float length_ = 0.0f;
};

}  // namespace engine
