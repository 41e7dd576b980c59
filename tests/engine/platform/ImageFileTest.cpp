/*
 * Checks that SavePng writes pixels that stb_image decodes to the same bytes, and that it refuses
 * bad sizes, wrong buffer lengths and unwritable paths with a message saying why.
 */
#include <gtest/gtest.h>
#include <stb_image.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/ImageFile.h"

namespace engine {
namespace {

std::filesystem::path TempPath(const std::string& name) {
    // The process id keeps test runs going on at the same time from touching each other's files.
    return std::filesystem::temp_directory_path() /
           ("skerry_image_" + std::to_string(::getpid()) + "_" + name);
}

TEST(ImageFileTest, SavedPngReadsBackPixelForPixel) {
    const int w = 3;
    const int h = 2;
    // Width and height differ so that swapping them would show. The last pixel has colour but
    // alpha 0, so its colour must survive being fully transparent.
    const std::vector<std::uint8_t> rgba = {
        255, 0,  0,  255, 0,  255, 0,  255, 0,  0,   255, 255,  // top row
        10,  20, 30, 40,  50, 60,  70, 80,  90, 100, 110, 0,    // bottom row
    };
    const std::filesystem::path path = TempPath("roundtrip.png");
    std::string error;
    ASSERT_TRUE(SavePng(path.string(), w, h, rgba, error)) << error;
    EXPECT_TRUE(error.empty());

    int readW = 0;
    int readH = 0;
    int channels = 0;
    stbi_uc* pixels = stbi_load(path.string().c_str(), &readW, &readH, &channels, 4);
    ASSERT_NE(pixels, nullptr) << stbi_failure_reason();
    // Copied out before the decoder's buffer is freed, so the comparison can wait until the file
    // has been removed.
    const std::vector<std::uint8_t> back(pixels, pixels + static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    std::filesystem::remove(path);
    EXPECT_EQ(readW, w);
    EXPECT_EQ(readH, h);
    EXPECT_EQ(back, rgba);
}

TEST(ImageFileTest, RefusesWhatItCannotWrite) {
    struct Case {
        const char* name;
        std::string path;
        int width;
        int height;
        std::size_t bytes;
        std::string message;
    };
    const std::string ok = TempPath("never.png").string();
    // A 2x2 image needs 2 * 2 * 4 = 16 bytes, so 15 and 17 miss by one each way. The missing
    // folder row has the right length, leaving the path as the only reason to fail.
    const Case cases[] = {
        {"no pixels", ok, 0, 4, 0, "the image is 0x4 pixels"},
        {"negative size", ok, 4, -1, 0, "the image is 4x-1 pixels"},
        {"too few bytes", ok, 2, 2, 15, "15 bytes of pixels, a 2x2 RGBA image needs 16"},
        {"too many bytes", ok, 2, 2, 17, "17 bytes of pixels, a 2x2 RGBA image needs 16"},
        {"a folder that does not exist", "/nonexistent-skerry-dir/shot.png", 2, 2, 16,
         "Cannot write PNG /nonexistent-skerry-dir/shot.png"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(
            SavePng(c.path, c.width, c.height, std::vector<std::uint8_t>(c.bytes, 7), error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
        // Every refusal must also name the path, whatever the reason.
        EXPECT_NE(error.find(c.path), std::string::npos) << error;
    }
    // A refused save must not leave a file behind.
    EXPECT_FALSE(std::filesystem::exists(ok));
}

}  // namespace
}  // namespace engine
