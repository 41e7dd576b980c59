#pragma once

#include <map>
#include <string>
#include <string_view>

#include "engine/gfx/Backend2D.h"

namespace engine {

class Log;
class Resources;

struct UiTexture {
    TextureHandle id = 0;
    int width = 0;
    int height = 0;
};

// Pictures for the user interface by resource path ("Images/coin" or "Images/coin.png"): PNG
// files decoded by stb_image into textures of a 2D backend with nearest filtering, so pixel art
// stays sharp at any scale. A picture that is missing or cannot be read is named in one error line,
// the first time it is asked for, and is nothing from then on. The backend must outlive it.
class TextureCache {
public:
    explicit TextureCache(Backend2D& backend) : backend_(backend) {}
    ~TextureCache();
    TextureCache(const TextureCache&) = delete;
    TextureCache& operator=(const TextureCache&) = delete;

    // The picture's texture, or nullptr when it cannot be had.
    const UiTexture* Get(const Resources& resources, Log& log, std::string_view resourcePath);
    std::size_t size() const { return textures_.size(); }
    void Clear();

private:
    Backend2D& backend_;
    std::map<std::string, UiTexture, std::less<>> textures_;  // id 0: missing
};

}  // namespace engine
