#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace engine {

// Writes 8-bit RGBA pixels, rows from the top, as a PNG. False with `error` set on failure.
bool SavePng(const std::string& path, int width, int height, const std::vector<std::uint8_t>& rgba,
             std::string& error);

}  // namespace engine
