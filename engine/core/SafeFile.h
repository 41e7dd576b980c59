#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Writes `contents` to `path` so that a crash or a kill at any moment leaves either the old file
// or the new one whole: into a temporary file beside it (the same name with ".tmp"), flushed to
// the disk, then renamed over the old one. False, with what failed in `error`, when any step
// fails; the old file is then untouched.
bool WriteFileSafely(const std::filesystem::path& path, std::string_view contents,
                     std::string& error);

// Called after every successful WriteFileSafely (the browser copies its files to the page's
// persistent storage then); nothing by default.
void SetAfterSafeWrite(void (*afterWrite)());

// The whole of a file, or nothing (with why in `error`) when it cannot be read. A missing file
// is nothing with an empty `error`.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string& error);

}  // namespace engine
