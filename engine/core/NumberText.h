#pragma once

#include <charconv>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <type_traits>

namespace engine {

// Floating-point numbers to and from text exactly as std::to_chars and std::from_chars do it, also
// where the C++ library lacks their floating-point overloads (the one WebAssembly builds use).

// The shortest decimal that reads back as the same value, in fixed or scientific notation,
// whichever is shorter (fixed on a tie): 0.1, 17.5, 1e+10, 1.5e-07.
std::string ShortestText(float value);
std::string ShortestText(double value);

// The same digits, always in fixed notation: 100000 rather than 1e+05.
std::string ShortestFixedText(float value);
std::string ShortestFixedText(double value);

// The whole text as a number, or nothing when it is not one or is out of range. As from_chars:
// no leading space or '+', no hexadecimal; "inf" and "nan" are numbers.
std::optional<float> ParseFloatText(std::string_view text);
std::optional<double> ParseDoubleText(std::string_view text);

// The whole text as a number of type T (a float, a double or an integer), or nothing.
template <class T>
std::optional<T> ParseNumberText(std::string_view text) {
    if constexpr (std::is_same_v<T, float>) {
        return ParseFloatText(text);
    } else if constexpr (std::is_same_v<T, double>) {
        return ParseDoubleText(text);
    } else {
        T value{};
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
            return std::nullopt;
        }
        return value;
    }
}

// The same conversions through the C library's printf and strtod, which the functions above fall
// back on without floating-point <charconv>. Here so that native builds can hold them to it.
namespace portable {
std::string ShortestText(float value);
std::string ShortestText(double value);
std::string ShortestFixedText(float value);
std::string ShortestFixedText(double value);
std::optional<float> ParseFloatText(std::string_view text);
std::optional<double> ParseDoubleText(std::string_view text);
}  // namespace portable

}  // namespace engine
