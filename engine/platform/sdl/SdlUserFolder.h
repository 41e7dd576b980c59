#pragma once

#include <string>

namespace engine {

// The platform's per-user folder for the game's own files (SDL's preference path for
// `organisation`/`application`), made when missing; empty, with why in `error`, when there is
// none.
std::string SdlUserFolder(const char* organisation, const char* application, std::string& error);

}  // namespace engine
