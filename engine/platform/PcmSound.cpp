/*
 * Turns the bytes of a WAV or Ogg Vorbis file into interleaved 16-bit samples with their channel
 * count and rate. The first four bytes choose the decoder, not the file name. WAV is parsed here
 * chunk by chunk, while Vorbis is left to stb_vorbis and its output copied. Both accept one or two
 * channels only. Errors are phrases without the file's name, which DecodePcmFile puts in front.
 */
#include "engine/platform/PcmSound.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>  // the implementation is in libstb

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>

namespace engine {
namespace {

// Assembled byte by byte, so neither the machine's byte order nor the alignment of the address
// matters.
std::uint32_t Le32(const std::uint8_t* at) {
    return static_cast<std::uint32_t>(at[0]) | static_cast<std::uint32_t>(at[1]) << 8 |
           static_cast<std::uint32_t>(at[2]) << 16 | static_cast<std::uint32_t>(at[3]) << 24;
}

std::uint16_t Le16(const std::uint8_t* at) {
    return static_cast<std::uint16_t>(at[0] | at[1] << 8);
}

// Walks the chunks after the 12-byte header, skipping unknown ones, and returns at the first data
// chunk. The format may already be stored in `sound` when a later check fails, so use it only when
// the answer is true.
bool DecodeWav(const std::vector<std::uint8_t>& bytes, PcmSound& sound, std::string& error) {
    if (bytes.size() < 12 || std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        error = "a RIFF file that is not WAVE audio";
        return false;
    }
    int bits = 0;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::uint8_t* chunk = bytes.data() + at;
        const std::size_t size = Le32(chunk + 4);
        const std::size_t body = at + 8;
        // The loop condition keeps `body` within the file, so the subtraction cannot wrap;
        // comparing this way also avoids adding an untested size to an offset.
        if (size > bytes.size() - body) {
            error = "a WAV file cut short (its \"" + std::string(chunk, chunk + 4) +
                    "\" chunk runs past the end)";
            return false;
        }
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            // The fields read below end at byte 16 of the chunk; longer format chunks are accepted
            // and their extra bytes ignored.
            if (size < 16) {
                error = "a WAV file whose format chunk is too short";
                return false;
            }
            const int format = Le16(bytes.data() + body);
            sound.channels = Le16(bytes.data() + body + 2);
            sound.sampleRate = static_cast<int>(Le32(bytes.data() + body + 4));
            bits = Le16(bytes.data() + body + 14);
            if (format != 1) {
                error = "a WAV file of format " + std::to_string(format) + ", not PCM (1)";
                return false;
            }
            // A rate too large for int turns negative in the cast above and is refused here with
            // zero.
            if ((bits != 8 && bits != 16) || sound.channels < 1 || sound.channels > 2 ||
                sound.sampleRate <= 0) {
                error = "a WAV file of " + std::to_string(sound.channels) + " channels of " +
                        std::to_string(bits) + "-bit samples at " +
                        std::to_string(sound.sampleRate) +
                        " Hz; one or two channels of 8 or 16 bits are played";
                return false;
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            // Without the format, the width of a sample is unknown, so the data cannot be read.
            if (!haveFormat) {
                error = "a WAV file with its samples before its format";
                return false;
            }
            const std::uint8_t* data = bytes.data() + body;
            if (bits == 16) {
                // Rounds down: 5 bytes give 2 samples and the odd byte is left out.
                sound.samples.resize(size / 2);
                for (std::size_t i = 0; i < sound.samples.size(); ++i) {
                    sound.samples[i] = static_cast<std::int16_t>(Le16(data + i * 2));
                }
            } else {
                sound.samples.resize(size);
                for (std::size_t i = 0; i < size; ++i) {
                    // 8-bit WAV samples are unsigned with silence at 128: 0 becomes -32768, 128
                    // becomes 0 and 255 becomes 32512.
                    sound.samples[i] = static_cast<std::int16_t>((data[i] - 128) * 256);
                }
            }
            // Leaves a whole number of frames, so a stereo sound does not end on a left sample
            // without its right.
            sound.samples.resize(sound.frames() * static_cast<std::size_t>(sound.channels));
            return true;
        }
        // A 5-byte chunk with its body at 20 puts the next header at 26. If that lands past the
        // end, the loop stops.
        at = body + size + (size & 1);  // chunks are padded to an even length
    }
    error = haveFormat ? "a WAV file with no samples" : "a WAV file with no format chunk";
    return false;
}

bool DecodeVorbis(const std::vector<std::uint8_t>& bytes, PcmSound& sound, std::string& error) {
    int channels = 0;
    int rate = 0;
    short* output = nullptr;
    // The library allocates `output` with malloc, so each path below must free it.
    const int frames = stb_vorbis_decode_memory(bytes.data(), static_cast<int>(bytes.size()),
                                                &channels, &rate, &output);
    if (frames < 0 || output == nullptr) {
        std::free(output);
        error = "an Ogg file that is not Vorbis audio or is damaged";
        return false;
    }
    if (channels < 1 || channels > 2) {
        std::free(output);
        error = "an Ogg Vorbis file of " + std::to_string(channels) +
                " channels; one or two are played";
        return false;
    }
    sound.channels = channels;
    sound.sampleRate = rate;
    // The count is in frames, each with one sample per channel: 1000 stereo frames are 2000
    // values.
    sound.samples.assign(output, output + static_cast<std::size_t>(frames) * channels);
    std::free(output);
    return true;
}

}  // namespace

bool DecodePcm(const std::vector<std::uint8_t>& bytes, PcmSound& sound, std::string& error) {
    // Clears what an earlier decode left, so a reused object does not mix two sounds.
    sound = PcmSound{};
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0) {
        return DecodeWav(bytes, sound, error);
    }
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0) {
        return DecodeVorbis(bytes, sound, error);
    }
    error = "neither a WAV nor an Ogg Vorbis file";
    return false;
}

bool DecodePcmFile(const std::filesystem::path& file, PcmSound& sound, std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return false;
    }
    // Stream buffer iterators take the bytes raw, where formatted reading would skip whitespace
    // values. The extra parentheses keep this from being parsed as a function declaration.
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    if (!DecodePcm(bytes, sound, error)) {
        error = file.string() + ": " + error;
        return false;
    }
    return true;
}

}  // namespace engine
