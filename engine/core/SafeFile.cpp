#include "engine/core/SafeFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <sstream>
#include <system_error>

#include <unistd.h>

namespace engine {

namespace {

void (*gAfterWrite)() = nullptr;

}  // namespace

void SetAfterSafeWrite(void (*afterWrite)()) {
    gAfterWrite = afterWrite;
}

bool WriteFileSafely(const std::filesystem::path& path, std::string_view contents,
                     std::string& error) {
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    std::FILE* file = std::fopen(temporary.c_str(), "wb");
    if (file == nullptr) {
        error = temporary.string() + ": cannot be written (" + std::strerror(errno) + ")";
        return false;
    }
    const bool written = std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
    const int writeErrno = errno;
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
    if (gAfterWrite != nullptr) {
        gAfterWrite();
    }
    return true;
}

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

}  // namespace engine
