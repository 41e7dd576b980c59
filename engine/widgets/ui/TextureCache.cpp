/*
 * Decodes a picture the first time its path is asked for and answers later requests from the map,
 * failures included. Entries live until Clear, which also runs at destruction.
 */
#include "engine/widgets/ui/TextureCache.h"

#include <stb_image.h>

#include "engine/core/AssetFiles.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"

namespace engine {

TextureCache::~TextureCache() {
    Clear();
}

// Pointers handed out by Get dangle after this, and paths that had failed are looked for anew.
void TextureCache::Clear() {
    for (auto& [path, texture] : textures_) {
        backend_.DeleteTexture(texture.id);
    }
    textures_.clear();
}

const UiTexture* TextureCache::Get(const Resources& resources, Log& log,
                                   std::string_view resourcePath) {
    if (const auto found = textures_.find(resourcePath); found != textures_.end()) {
        return found->second.id != 0 ? &found->second : nullptr;
    }
    // Entered before the file is looked for, so the early returns below leave id 0, the mark of
    // failure that the lookup above turns into nullptr.
    UiTexture& texture = textures_[std::string(resourcePath)];
    const auto file = FindAssetFile(resources, resourcePath, {".png"});
    if (!file) {
        log.Error("UI: missing picture \"" + std::string(resourcePath) + "\" (" +
                  DescribeMissingAsset(resources, resourcePath, {".png"}) +
                  "); drawn as a plain rectangle");
        return nullptr;
    }
    int width = 0;
    int height = 0;
    int channels = 0;
    // The 4 makes stb_image deliver RGBA whatever channels the file has.
    stbi_uc* pixels = stbi_load(file->c_str(), &width, &height, &channels, 4);
    if (pixels == nullptr) {
        log.Error("UI: cannot read the picture \"" + std::string(resourcePath) + "\" (" +
                  file->string() + "): " + stbi_failure_reason() + "; drawn as a plain rectangle");
        return nullptr;
    }
    texture.id = backend_.CreateTexture(width, height, pixels);
    texture.width = width;
    texture.height = height;
    stbi_image_free(pixels);
    return &texture;
}

}  // namespace engine
