#pragma once

#include <cstddef>
#include <filesystem>
#include <iosfwd>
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

// The most a program's input file (a script, a journal, a random stream, a configuration) may
// hold: 16 MiB.
inline constexpr std::size_t kInputFileLimit = std::size_t{16} << 20;

// The whole of an input file the programs were given (skerry and skerry-sim): "-" reads
// `standardInput`. Nothing, with `error` naming the file ("standard input" for "-") and what is
// wrong, for a folder or anything else that is not a file to read, a path that cannot be opened
// or read (the system's reason), text with a NUL byte, or more than `limit` bytes. Reading stops
// at the first NUL or beyond the limit, so an endless device (/dev/zero) is refused at once.
std::optional<std::string> ReadInputFile(const std::string& path, std::istream& standardInput,
                                         std::string& error, std::size_t limit = kInputFileLimit);

// Writes `contents` to `path` (any path the user names: a file, a device such as /dev/stdout)
// through a checked stream: written, flushed and closed, each step checked. False, with the path
// and the system's reason in `error`, when any step fails.
bool WriteWholeFile(const std::string& path, std::string_view contents, std::string& error);

}  // namespace engine
