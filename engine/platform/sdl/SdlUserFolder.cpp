/*
 * Copies the path that SDL allocates into a std::string, so that SDL's buffer can be freed before
 * the folder is returned.
 */
#include "engine/platform/sdl/SdlUserFolder.h"

#include <SDL.h>

namespace engine {

std::string SdlUserFolder(const char* organisation, const char* application, std::string& error) {
    char* path = SDL_GetPrefPath(organisation, application);
    if (path == nullptr) {
        error = std::string("no per-user folder for the game: ") + SDL_GetError();
        return {};
    }
    std::string folder(path);
    SDL_free(path);
    return folder;
}

}  // namespace engine
