#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {

// A sound decoded whole: signed 16-bit samples, interleaved by channel.
struct PcmSound {
    int channels = 0;
    int sampleRate = 0;
    std::vector<std::int16_t> samples;

    std::size_t frames() const {
        return channels > 0 ? samples.size() / static_cast<std::size_t>(channels) : 0;
    }
    float seconds() const {
        return sampleRate > 0 ? static_cast<float>(frames()) / static_cast<float>(sampleRate)
                              : 0.0f;
    }
};

// Decodes a WAV file of 8- or 16-bit PCM, or an Ogg Vorbis file, of one or two channels, telling
// them apart by their first bytes. False, with `error` saying what is wrong with the file, for
// anything else or a file cut short.
bool DecodePcm(const std::vector<std::uint8_t>& bytes, PcmSound& sound, std::string& error);
bool DecodePcmFile(const std::filesystem::path& file, PcmSound& sound, std::string& error);

}  // namespace engine
