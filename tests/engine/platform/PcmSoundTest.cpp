/*
 * Builds small WAV files in memory byte by byte, has DecodePcm turn them into samples, and
 * compares the result or the error text with known values. Wav lays out a header and sample bytes
 * that the first two tests pass straight to the decoder or damage first. The last test needs no
 * built file: it walks the sound folder in the source tree and decodes what it finds there through
 * DecodePcmFile.
 */
#include "engine/platform/PcmSound.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

namespace engine {
namespace {

// A WAV file: its format chunk (PCM unless told) and its data chunk, in that order unless told.
std::vector<std::uint8_t> Wav(int channels, int bits, const std::vector<std::uint8_t>& data,
                              int format = 1, bool dataFirst = false) {
    // Appends the low bytes of value first, as RIFF stores numbers: 22050 is 0x5622, so four bytes
    // come out as 22 56 00 00 in hex.
    auto le = [](std::vector<std::uint8_t>& out, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) {
            out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
        }
    };
    auto tag = [](std::vector<std::uint8_t>& out, const char* text) {
        for (int i = 0; i < 4; ++i) {
            out.push_back(static_cast<std::uint8_t>(text[i]));
        }
    };
    std::vector<std::uint8_t> fmt;
    tag(fmt, "fmt ");
    le(fmt, 16, 4);
    le(fmt, static_cast<std::uint32_t>(format), 2);
    le(fmt, static_cast<std::uint32_t>(channels), 2);
    le(fmt, 22050, 4);
    le(fmt, static_cast<std::uint32_t>(22050 * channels * bits / 8), 4);
    le(fmt, static_cast<std::uint32_t>(channels * bits / 8), 2);
    le(fmt, static_cast<std::uint32_t>(bits), 2);
    std::vector<std::uint8_t> samples;
    tag(samples, "data");
    // The size field holds the unpadded length, so the decoder can tell real sample bytes from the
    // pad byte below.
    le(samples, static_cast<std::uint32_t>(data.size()), 4);
    samples.insert(samples.end(), data.begin(), data.end());
    // RIFF chunks start on even offsets. Seven data bytes get one zero after them, while their
    // size field still says 7.
    if (data.size() % 2 != 0) {
        samples.push_back(0);
    }
    std::vector<std::uint8_t> file;
    tag(file, "RIFF");
    // The RIFF size leaves out its own tag and size field but counts the four bytes of "WAVE" and
    // both chunks.
    le(file, static_cast<std::uint32_t>(4 + fmt.size() + samples.size()), 4);
    tag(file, "WAVE");
    const auto& first = dataFirst ? samples : fmt;
    const auto& second = dataFirst ? fmt : samples;
    file.insert(file.end(), first.begin(), first.end());
    file.insert(file.end(), second.begin(), second.end());
    return file;
}

TEST(PcmSound, DecodesEightAndSixteenBitWavToSignedSixteenBitSamples) {
    PcmSound sound;
    std::string error;
    ASSERT_TRUE(DecodePcm(Wav(1, 8, {0x80, 0xFF, 0x00}), sound, error)) << error;
    EXPECT_EQ(sound.channels, 1);
    EXPECT_EQ(sound.sampleRate, 22050);
    // Eight-bit WAV samples are unsigned with silence at 0x80. Shifted to zero and scaled by 256,
    // 0xFF gives 127 * 256 = 32512 and 0x00 gives -128 * 256 = -32768.
    EXPECT_EQ(sound.samples, (std::vector<std::int16_t>{0, 32512, -32768}));

    // Stereo 16-bit, little-endian; a frame cut in half at the end is dropped.
    ASSERT_TRUE(DecodePcm(Wav(2, 16, {0x01, 0x00, 0xFF, 0xFF, 0x00, 0x80, 0x34}), sound, error))
        << error;
    EXPECT_EQ(sound.channels, 2);
    // A stereo frame takes four bytes. The first four decode to 1 and -1; the other three are
    // short of a frame.
    EXPECT_EQ(sound.samples, (std::vector<std::int16_t>{1, -1}));
    EXPECT_EQ(sound.frames(), 1u);
}

TEST(PcmSound, NamesWhatIsWrongWithAFileItCannotPlay) {
    // The data header still promises 8 bytes after the resize leaves 5 of them.
    std::vector<std::uint8_t> cut = Wav(1, 16, {1, 0, 2, 0, 3, 0, 4, 0});
    cut.resize(cut.size() - 3);
    const std::vector<std::uint8_t> junk = {'h', 'e', 'l', 'l', 'o'};
    const struct {
        std::vector<std::uint8_t> bytes;
        const char* says;
    } cases[] = {
        {junk, "neither a WAV nor an Ogg Vorbis file"},
        {{}, "neither a WAV nor an Ogg Vorbis file"},
        {cut, "cut short"},
        {Wav(1, 16, {1, 0}, 3), "format 3, not PCM"},
        {Wav(3, 16, {1, 0}), "3 channels"},
        {Wav(1, 24, {1, 0, 0}), "24-bit"},
        {Wav(1, 16, {1, 0}, 1, true), "samples before its format"},
        {{'O', 'g', 'g', 'S', 0, 0, 0, 0}, "not Vorbis audio or is damaged"},
    };
    for (const auto& c : cases) {
        PcmSound sound;
        std::string error;
        EXPECT_FALSE(DecodePcm(c.bytes, sound, error)) << c.says;
        EXPECT_NE(error.find(c.says), std::string::npos) << "\"" << error << "\"";
    }
    PcmSound sound;
    std::string error;
    EXPECT_FALSE(DecodePcmFile("no/such/sound.wav", sound, error));
    EXPECT_NE(error.find("no/such/sound.wav"), std::string::npos) << error;
}

TEST(PcmSound, EveryShippedSoundDecodes) {
    int decoded = 0;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(SKERRY_SOURCE_DIR "/assets/sounds")) {
        if (!entry.is_regular_file()) {
            continue;
        }
        PcmSound sound;
        std::string error;
        ASSERT_TRUE(DecodePcmFile(entry.path(), sound, error)) << error;
        EXPECT_GT(sound.seconds(), 0.05f) << entry.path();
        EXPECT_GE(sound.sampleRate, 8000) << entry.path();
        ++decoded;
    }
    // Without a minimum count, an empty sound folder would let the loop above pass with nothing
    // decoded.
    EXPECT_GT(decoded, 10);
}

}  // namespace
}  // namespace engine
