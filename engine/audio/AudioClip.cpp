/*
 * Loads a sound file through SDL_mixer, either whole as a chunk or as streamed music, and works
 * out its length once at load. The clip owns the one handle it was given and frees it at the end.
 */
#include "engine/audio/AudioClip.h"

#include <SDL_mixer.h>

namespace engine {

namespace {

// Mix_LoadWAV converts samples to the mixer's output format, so the length follows from the
// mixer's spec, not the file's.
float ChunkSeconds(const Mix_Chunk& chunk) {
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || frequency <= 0 || channels <= 0) {
        return 0.0f;
    }
    // For 16-bit stereo at 44100 Hz a frame is 4 bytes, so 88200 bytes last 0.5 seconds.
    const int bytesPerFrame = static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8) * channels;
    return static_cast<float>(chunk.alen) / static_cast<float>(bytesPerFrame * frequency);
}

}  // namespace

AudioClip::~AudioClip() {
    // Freeing halts whatever channel or stream still plays the clip.
    if (chunk_ != nullptr) {
        Mix_FreeChunk(chunk_);
    }
    if (music_ != nullptr) {
        Mix_FreeMusic(music_);
    }
}

std::unique_ptr<AudioClip> AudioClip::Load(const std::filesystem::path& file, Kind kind,
                                           std::string& error) {
    const std::string name = file.string();
    if (kind == Kind::Music) {
        Mix_Music* music = Mix_LoadMUS(name.c_str());
        if (music == nullptr) {
            error = Mix_GetError();
            return nullptr;
        }
        const double seconds = Mix_MusicDuration(music);
        return std::unique_ptr<AudioClip>(
            new AudioClip(kind, nullptr, music, seconds > 0 ? static_cast<float>(seconds) : 0.0f));
    }
    Mix_Chunk* chunk = Mix_LoadWAV(name.c_str());
    if (chunk == nullptr) {
        error = Mix_GetError();
        return nullptr;
    }
    return std::unique_ptr<AudioClip>(new AudioClip(kind, chunk, nullptr, ChunkSeconds(*chunk)));
}

}  // namespace engine
