/*
 * Checks that the pixel buffer fits the given size, then has stb write it as a PNG, reporting each
 * failure as a message that names the path.
 */
#include "engine/platform/ImageFile.h"

#include <stb_image_write.h>  // the implementation is in libstb

#include <cerrno>
#include <cstring>

namespace engine {

bool SavePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
             std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "Cannot write PNG " + path + ": the image is " + std::to_string(width) + "x" +
                std::to_string(height) + " pixels";
        return false;
    }
    // Widened before multiplying, so a large image does not overflow int. The writer sees no
    // buffer length, so a short buffer would be read past its end.
    const std::size_t expected =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (rgba.size() != expected) {
        error = "Cannot write PNG " + path + ": " + std::to_string(rgba.size()) +
                " bytes of pixels, a " + std::to_string(width) + "x" + std::to_string(height) +
                " RGBA image needs " + std::to_string(expected);
        return false;
    }
    // Cleared first so that an older failure's reason is not added to this message.
    errno = 0;
    if (stbi_write_png(path.c_str(), width, height, 4, rgba.data(), width * 4) == 0) {
        error = "Cannot write PNG " + path;
        if (errno != 0) {
            error += std::string(": ") + std::strerror(errno);
        }
        return false;
    }
    return true;
}

}  // namespace engine
