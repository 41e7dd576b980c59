/*
 * Turns numbers into their shortest fixed-notation text and rounds floats half to even, relying on
 * std::nearbyint under the default rounding mode.
 */
#include "engine/core/Format.h"

#include <cmath>

#include "engine/core/NumberText.h"

namespace engine {

namespace {

template <class T>
std::string Shortest(T value) {
    if (value == 0) {
        return "0";  // also for -0
    }
    // Plain notation, 100000 rather than 1e+05.
    return ShortestFixedText(value);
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
    // With 2.25 and one decimal, 22.5 rounds to 22 and gives 2.2.
    return std::nearbyint(value * scale) / scale;
}

}  // namespace engine
