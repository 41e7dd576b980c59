#pragma once

#include <GLES3/gl3.h>

#include <map>
#include <string>
#include <string_view>

namespace engine {

class Log;
class Resources;

struct UiTexture {
    GLuint id = 0;
    int width = 0;
    int height = 0;
};

// Pictures for the user interface by resource path ("Images/coin" or "Images/coin.png"): PNG
// files decoded by stb_image into GL textures with nearest filtering, so pixel art stays sharp
// at any scale. A picture that is missing or cannot be read is named in one error line, the
// first time it is asked for, and is nothing from then on. Needs a current GL context for its
// whole life.
class TextureCache {
public:
    TextureCache() = default;
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture's texture, or nullptr when it cannot be had.
    const UiTexture* Get(const Resources& resources, Log& log, std::string_view resourcePath);
    std::size_t size() const { return textures_.size(); }
    void Clear();

private:
    std::map<std::string, UiTexture, std::less<>> textures_;  // id 0: missing
};

// A 2D texture with nearest filtering and clamped edges, filled with RGBA rows (rows from the
// top land at the top of the texture's coordinates, v = 0).
GLuint CreateUiTexture(int width, int height, const void* rgba);

}  // namespace engine
