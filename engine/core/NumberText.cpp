#include "engine/core/NumberText.h"

#include <array>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace engine {

namespace portable {

namespace {

// A positive finite number as significant digits and a decimal exponent: d.ddd x 10^exponent.
struct Decimal {
    std::string digits;
    int exponent = 0;
};

template <class T>
T ReadBack(const std::string& text) {
    if constexpr (std::is_same_v<T, float>) {
        return std::strtof(text.c_str(), nullptr);
    } else {
        return std::strtod(text.c_str(), nullptr);
    }
}

std::string ToText(const Decimal& d) {
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1) {
        text += '.';
        text += d.digits.substr(1);
    }
    return text + 'e' + std::to_string(d.exponent);
}

// "%.Ne" output ("1.250e-07") as digits and exponent.
Decimal FromScientific(const char* text) {
    Decimal d;
    const char* p = text;
    for (; *p != 'e'; ++p) {
        if (*p != '.') {
            d.digits += *p;
        }
    }
    d.exponent = std::atoi(p + 1);
    return d;
}

Decimal WithoutTrailingZeros(Decimal d) {
    while (d.digits.size() > 1 && d.digits.back() == '0') {
        d.digits.pop_back();
    }
    return d;
}

// The decimal one unit away in the last of its digits, up or down.
Decimal Step(Decimal d, int by) {
    int i = static_cast<int>(d.digits.size()) - 1;
    if (by > 0) {
        for (; i >= 0 && d.digits[i] == '9'; --i) {
            d.digits[i] = '0';
        }
        if (i < 0) {
            d.digits.insert(d.digits.begin(), '1');
            ++d.exponent;
        } else {
            ++d.digits[i];
        }
    } else {
        for (; i >= 0 && d.digits[i] == '0'; --i) {
            d.digits[i] = '9';
        }
        --d.digits[i];  // the first digit is never 0, so i >= 0
        if (d.digits.front() == '0' && d.digits.size() > 1) {
            d.digits.erase(d.digits.begin());
            --d.exponent;
        }
    }
    return d;
}

// The fewest significant digits that read back as the value; of several such, the nearest.
template <class T>
Decimal Shortest(T value) {
    std::array<char, 64> text{};
    for (int precision = 1;; ++precision) {
        std::snprintf(text.data(), text.size(), "%.*e", precision - 1, static_cast<double>(value));
        const Decimal nearest = FromScientific(text.data());
        if (ReadBack<T>(ToText(nearest)) == value ||
            precision >= std::numeric_limits<T>::max_digits10) {
            return WithoutTrailingZeros(nearest);
        }
        // Just above a power of two the gap to the number below is half the gap above, so the
        // nearest decimal can miss while the one on the other side still reads back.
        for (const int by : {1, -1}) {
            const Decimal other = Step(nearest, by);
            if (ReadBack<T>(ToText(other)) == value) {
                return WithoutTrailingZeros(other);
            }
        }
    }
}

// Fixed notation as printf's: a whole number is written exactly (the float nearest 1e10 as
// 10000000000, the one nearest 1.2345679e+11 as 123456790528), other numbers by their digits.
template <class T>
std::string Fixed(T value, const Decimal& d) {
    const int count = static_cast<int>(d.digits.size());
    if (d.exponent >= count - 1) {
        std::array<char, 400> text{};
        std::snprintf(text.data(), text.size(), "%.0f", static_cast<double>(value));
        return text.data();
    }
    if (d.exponent < 0) {
        return "0." + std::string(static_cast<std::size_t>(-d.exponent - 1), '0') + d.digits;
    }
    return d.digits.substr(0, static_cast<std::size_t>(d.exponent) + 1) + '.' +
           d.digits.substr(static_cast<std::size_t>(d.exponent) + 1);
}

std::string Scientific(const Decimal& d) {
    std::string text = d.digits.substr(0, 1);
    if (d.digits.size() > 1) {
        text += '.';
        text += d.digits.substr(1);
    }
    const int magnitude = std::abs(d.exponent);
    text += d.exponent < 0 ? "e-" : "e+";
    if (magnitude < 10) {
        text += '0';
    }
    return text + std::to_string(magnitude);
}

// Signs, zeros, infinities and NaNs, then the digits of the magnitude in the notation asked.
template <class T>
std::string Write(T value, bool fixedOnly) {
    const std::string sign = std::signbit(value) ? "-" : "";
    if (std::isnan(value)) {
        return sign + "nan";
    }
    if (std::isinf(value)) {
        return sign + "inf";
    }
    if (value == 0) {
        return sign + "0";
    }
    const Decimal d = Shortest(std::fabs(value));
    std::string fixed = Fixed(std::fabs(value), d);
    if (!fixedOnly) {
        std::string scientific = Scientific(d);
        if (scientific.size() < fixed.size()) {
            return sign + scientific;
        }
    }
    return sign + fixed;
}

template <class T>
std::optional<T> Parse(std::string_view text) {
    // strtod also takes leading space, a '+' and hexadecimal, which from_chars refuses.
    if (text.empty() || text.front() == '+' ||
        std::isspace(static_cast<unsigned char>(text.front())) ||
        text.find_first_of("xX") != std::string_view::npos) {
        return std::nullopt;
    }
    const std::string copy(text);
    char* end = nullptr;
    errno = 0;
    T value;
    if constexpr (std::is_same_v<T, float>) {
        value = std::strtof(copy.c_str(), &end);
    } else {
        value = std::strtod(copy.c_str(), &end);
    }
    // strtod says ERANGE for subnormal numbers too, which from_chars reads.
    if (end != copy.c_str() + copy.size() ||
        (errno == ERANGE && (std::isinf(value) || value == 0))) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string ShortestText(float value) {
    return Write(value, false);
}
std::string ShortestText(double value) {
    return Write(value, false);
}
std::string ShortestFixedText(float value) {
    return Write(value, true);
}
std::string ShortestFixedText(double value) {
    return Write(value, true);
}
std::optional<float> ParseFloatText(std::string_view text) {
    return Parse<float>(text);
}
std::optional<double> ParseDoubleText(std::string_view text) {
    return Parse<double>(text);
}

}  // namespace portable

#if defined(__cpp_lib_to_chars)

namespace {

// Room for the widest double in fixed notation.
using Buffer = std::array<char, 400>;

template <class T>
std::string WriteShortest(T value) {
    Buffer text{};
    const auto result = std::to_chars(text.data(), text.data() + text.size(), value);
    return std::string(text.data(), result.ptr);
}

template <class T>
std::string WriteFixed(T value) {
    Buffer text{};
    const auto result =
        std::to_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
    return std::string(text.data(), result.ptr);
}

template <class T>
std::optional<T> Parse(std::string_view text) {
    T value{};
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string ShortestText(float value) {
    return WriteShortest(value);
}
std::string ShortestText(double value) {
    return WriteShortest(value);
}
std::string ShortestFixedText(float value) {
    return WriteFixed(value);
}
std::string ShortestFixedText(double value) {
    return WriteFixed(value);
}
std::optional<float> ParseFloatText(std::string_view text) {
    return Parse<float>(text);
}
std::optional<double> ParseDoubleText(std::string_view text) {
    return Parse<double>(text);
}

#else

std::string ShortestText(float value) {
    return portable::ShortestText(value);
}
std::string ShortestText(double value) {
    return portable::ShortestText(value);
}
std::string ShortestFixedText(float value) {
    return portable::ShortestFixedText(value);
}
std::string ShortestFixedText(double value) {
    return portable::ShortestFixedText(value);
}
std::optional<float> ParseFloatText(std::string_view text) {
    return portable::ParseFloatText(text);
}
std::optional<double> ParseDoubleText(std::string_view text) {
    return portable::ParseDoubleText(text);
}

#endif

}  // namespace engine
