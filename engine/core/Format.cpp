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
    // Plain notation, 100000 rather than 1e+05; room for the widest double.
    std::array<char, 400> buffer{};
    const auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), value,
                                      std::chars_format::fixed);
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
