#include "engine/platform/ImageFile.h"

#include <stb_image_write.h>  // the implementation is in libstb

#include <string>

#include "engine/core/SafeFile.h"

namespace engine {

bool SavePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
             std::string& error) {
    if (width <= 0 || height <= 0) {
        error = "Cannot write PNG " + path + ": the image is " + std::to_string(width) + "x" +
                std::to_string(height) + " pixels";
        return false;
    }
    const std::size_t expected =
        static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4;
    if (rgba.size() != expected) {
        error = "Cannot write PNG " + path + ": " + std::to_string(rgba.size()) +
                " bytes of pixels, a " + std::to_string(width) + "x" + std::to_string(height) +
                " RGBA image needs " + std::to_string(expected);
        return false;
    }
    // Encoded in memory, then written through a checked stream: stb's own file writer does not
    // check its writes and reports success on a full device.
    std::string encoded;
    const auto append = [](void* context, void* data, int size) {
        static_cast<std::string*>(context)->append(static_cast<const char*>(data),
                                                   static_cast<std::size_t>(size));
    };
    if (stbi_write_png_to_func(append, &encoded, width, height, 4, rgba.data(), width * 4) == 0 ||
        encoded.empty()) {
        error = "Cannot write PNG " + path + ": the image cannot be encoded";
        return false;
    }
    std::string written;
    if (!WriteWholeFile(path, encoded, written)) {
        error = "Cannot write PNG " + written;
        return false;
    }
    return true;
}

}  // namespace engine
