/*
 * Reads and writes whole files as byte strings and reports failures as text in `error` instead of
 * throwing its own exceptions. One writer builds a temporary file and renames it over the target,
 * then calls a process-wide hook; the other writes the target in place. One reader takes a file as
 * it is, while the other also accepts standard input and passes each chunk through a shared check
 * for NUL bytes and size. Failed reads return nullopt and failed writes return false.
 */
#include "engine/core/SafeFile.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <istream>
#include <sstream>
#include <system_error>

#include <sys/stat.h>
#include <unistd.h>

namespace engine {

namespace {

// Null means no hook. One pointer serves the whole process, so setting it again replaces the
// previous hook.
void (*gAfterWrite)() = nullptr;

}  // namespace

void SetAfterSafeWrite(void (*afterWrite)()) {
    gAfterWrite = afterWrite;
}

// Until the rename, `path` keeps its old contents, so a failure before it costs only the temporary
// file. On success `error` is left untouched, so go by the return value.
bool WriteFileSafely(const std::filesystem::path& path, std::string_view contents,
                     std::string& error) {
    std::filesystem::path temporary = path;
    // Appending to the full path keeps the temporary file in the target's directory, where a
    // rename need not cross file systems.
    temporary += ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        error = temporary.string() + ": cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    const bool written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
    // Saved at once, because the flush and close that follow may overwrite errno.
    const int writeErrno = errno;
    // fflush hands the stdio buffer to the system and fsync pushes it to the disk; both come
    // before the rename, so the new name is not given to data still waiting to be written.
    const bool flushed = written && std::fflush(file) == 0 && ::fsync(fileno(file)) == 0;
    const int flushErrno = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !flushed || !closed) {
        error = temporary.string() + ": cannot be written (" +
                std::strerror(!written ? writeErrno : flushErrno) + ")";
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    std::error_code renamed;
    std::filesystem::rename(temporary, path, renamed);
    if (renamed) {
        error = path.string() + ": cannot be replaced (" + renamed.message() + ")";
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        return false;
    }
    // Runs only once the new contents are in place under `path`.
    if (gAfterWrite != nullptr) {
        gAfterWrite();
    }
    return true;
}

// A nullopt with an empty `error` means the path was not found to exist; the other failures fill
// `error`.
std::optional<std::string> ReadWholeFile(const std::filesystem::path& path, std::string& error) {
    error.clear();
    std::error_code status;
    if (!std::filesystem::exists(path, status)) {
        return std::nullopt;
    }
    if (!std::filesystem::is_regular_file(path, status)) {
        error = path.string() + ": not a file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = path.string() + ": cannot be read";
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    if (in.bad()) {
        error = path.string() + ": cannot be read";
        return std::nullopt;
    }
    return text.str();
}

namespace {

// 1048576 gives "1 MiB", while 1572864, not a whole number of MiB, gives "1572864 bytes".
std::string LimitText(std::size_t limit) {
    if (limit % (std::size_t{1} << 20) == 0) {
        return std::to_string(limit >> 20) + " MiB";
    }
    return std::to_string(limit) + " bytes";
}

// Appends `count` bytes read into `text`; false (with `error`) when they hold a NUL or the text
// goes beyond `limit`.
bool TakeChunk(const char* chunk, std::size_t count, std::string& text, std::size_t limit,
               const std::string& name, std::string& error) {
    if (std::memchr(chunk, '\0', count) != nullptr) {
        error = name + ": holds a NUL byte: not a text file";
        return false;
    }
    // Tested before appending, so `text` never outgrows `limit`; exactly `limit` bytes still pass.
    if (text.size() + count > limit) {
        error = name + ": more than " + LimitText(limit) + ", the most an input file may hold";
        return false;
    }
    text.append(chunk, count);
    return true;
}

}  // namespace

std::optional<std::string> ReadInputFile(const std::string& path, std::istream& standardInput,
                                         std::string& error, std::size_t limit) {
    error.clear();
    std::string text;
    char chunk[1 << 16];
    if (path == "-") {
        const std::string name = "standard input";
        // A short last read sets the end and fail flags but still leaves its bytes in `chunk`, so
        // gcount is taken before the loop tests the stream again: 70000 bytes arrive as 65536,
        // then 4464.
        while (standardInput) {
            standardInput.read(chunk, sizeof chunk);
            const auto count = static_cast<std::size_t>(standardInput.gcount());
            if (!TakeChunk(chunk, count, text, limit, name, error)) {
                return std::nullopt;
            }
        }
        if (standardInput.bad()) {
            error = name + ": cannot read it";
            return std::nullopt;
        }
        return text;
    }
    if (path.empty()) {
        error = "an empty file name";
        return std::nullopt;
    }
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (file == nullptr) {
        error = path + ": cannot open the file: " + std::strerror(errno);
        return std::nullopt;
    }
    struct stat status {};
    // Asks about the open handle, not the path, so the checks concern the very file that is read
    // below.
    if (::fstat(fileno(file), &status) != 0) {
        error = path + ": cannot read the file: " + std::strerror(errno);
        std::fclose(file);
        return std::nullopt;
    }
    if (S_ISDIR(status.st_mode)) {
        error = path + ": is a folder, not a file";
        std::fclose(file);
        return std::nullopt;
    }
    // Refuses an oversized regular file before reading any of it. Pipes and devices have no such
    // size to check, so for them TakeChunk enforces the limit as the bytes come in.
    if (S_ISREG(status.st_mode) && static_cast<std::uintmax_t>(status.st_size) > limit) {
        error = path + ": more than " + LimitText(limit) + ", the most an input file may hold";
        std::fclose(file);
        return std::nullopt;
    }
    for (;;) {
        errno = 0;
        const std::size_t count = std::fread(chunk, 1, sizeof chunk, file);
        // Zero means either the end of the file or an error; ferror after the loop tells them
        // apart.
        if (count == 0) {
            break;
        }
        if (!TakeChunk(chunk, count, text, limit, path, error)) {
            std::fclose(file);
            return std::nullopt;
        }
    }
    if (std::ferror(file) != 0) {
        const int reason = errno;
        error = path + ": cannot read the file: " + std::strerror(reason != 0 ? reason : EIO);
        std::fclose(file);
        return std::nullopt;
    }
    std::fclose(file);
    return text;
}

// Opening with "wb" empties an existing file at once, so a later failure does not bring the old
// contents back. There is no temporary file, fsync or hook call here.
bool WriteWholeFile(const std::string& path, std::string_view contents, std::string& error) {
    errno = 0;
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        error = path + ": cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    errno = 0;
    const bool written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
    // Keeps the errno of the first step that failed: a later step replaces it only if those before
    // it succeeded. EIO is reported if errno stayed 0.
    int reason = errno;
    const bool flushed = written && std::fflush(file) == 0;
    if (written && !flushed) {
        reason = errno;
    }
    const bool clean = std::ferror(file) == 0;
    errno = 0;
    const bool closed = std::fclose(file) == 0;
    if (written && flushed && !closed) {
        reason = errno;
    }
    if (!written || !flushed || !clean || !closed) {
        error = path + ": cannot be written (" + std::strerror(reason != 0 ? reason : EIO) + ")";
        return false;
    }
    return true;
}

}  // namespace engine
