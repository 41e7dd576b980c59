#include "engine/core/Format.h"

#include <array>
#include <charconv>
#include <cmath>

namespace engine {

namespace {

template <class T>
std::string Shortest(T value) {
    if (value == 0) {
        return "0";  // also for -0
    }
    std::array<char, 64> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace

std::string FormatNumber(float value) {
    return Shortest(value);
}
std::string FormatNumber(double value) {
    return Shortest(value);
}
std::string FormatNumber(int value) {
    return std::to_string(value);
}

float RoundHalfEven(float value) {
    return std::nearbyint(value);
}

float RoundHalfEvenTo(float value, int decimals) {
    const float scale = std::pow(10.0f, static_cast<float>(decimals));
    return std::nearbyint(value * scale) / scale;
}

}  // namespace engine
