/*
 * Checks that floats and doubles become the shortest text that still reads back as the same
 * number, and that parsing refuses anything malformed. Most tests run the same cases through a
 * table of function pointers, once for each way of writing numbers, and print the row's name when
 * a check fails. Fixed tables pin exact spellings, while seeded random bit patterns reach values
 * that no table would list. The last test compares the portable writers with std::to_chars, so it
 * is compiled only where the library announces that feature.
 */
#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <optional>
#include <random>
#include <string>
#include <string_view>

#include "engine/core/NumberText.h"

namespace engine {
namespace {

// Both ways of writing a number: what the build uses, and the printf fallback.
struct Writers {
    const char* name;
    std::string (*shortestFloat)(float);
    std::string (*shortestDouble)(double);
    std::string (*fixedFloat)(float);
    std::string (*fixedDouble)(double);
    std::optional<float> (*parseFloat)(std::string_view);
    std::optional<double> (*parseDouble)(std::string_view);
};

// The number of these bits (std::bit_cast, which not every C++ library has yet).
template <class T, class Bits>
T FromBits(Bits bits) {
    // The copy below takes its length from T, so a smaller Bits would be read past its end and a
    // larger one would lose bytes.
    static_assert(sizeof(T) == sizeof(Bits));
    T value;
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

// The order must follow the fields of Writers. The shortest and fixed writers are overloaded, so
// each name appears twice in a row and the type of the field picks the float or the double
// version. The parsers differ only in what they return, which cannot select an overload, hence
// their separate names.
const Writers kWriters[] = {
    {"build", &ShortestText, &ShortestText, &ShortestFixedText, &ShortestFixedText, &ParseFloatText,
     &ParseDoubleText},
    {"portable", &portable::ShortestText, &portable::ShortestText, &portable::ShortestFixedText,
     &portable::ShortestFixedText, &portable::ParseFloatText, &portable::ParseDoubleText},
};

// The shortest form picks plain or scientific by length: 100000 takes six characters and "1e+05"
// five, so scientific wins, while 0.00125 takes seven against eight for "1.25e-03" and stays
// plain. The fixed form never uses an exponent, even for the smallest float.
TEST(NumberTextTest, FloatsTakeTheShorterNotation) {
    const struct {
        float value;
        const char* shortest;
        const char* fixed;
    } cases[] = {
        {0.1f, "0.1", "0.1"},
        {17.5f, "17.5", "17.5"},
        {-2.25f, "-2.25", "-2.25"},
        {0.0f, "0", "0"},
        {-0.0f, "-0", "-0"},
        {100000.0f, "1e+05", "100000"},
        {123456.0f, "123456", "123456"},
        {0.0001f, "1e-04", "0.0001"},
        {0.00125f, "0.00125", "0.00125"},
        {1e10f, "1e+10", "10000000000"},
        {1.2345679e+11f, "123456790528", "123456790528"},
        {1.5e-7f, "1.5e-07", "0.00000015"},
        {16777216.0f, "16777216", "16777216"},
        {1.0f / 3.0f, "0.33333334", "0.33333334"},
        {std::numeric_limits<float>::min(), "1.1754944e-38",
         "0.000000000000000000000000000000000000011754944"},
        {std::numeric_limits<float>::denorm_min(), "1e-45",
         "0.000000000000000000000000000000000000000000001"},
        {std::numeric_limits<float>::max(), "3.4028235e+38",
         "340282346638528859811704183484516925440"},
        {std::numeric_limits<float>::infinity(), "inf", "inf"},
        {-std::numeric_limits<float>::infinity(), "-inf", "-inf"},
    };
    for (const Writers& w : kWriters) {
        for (const auto& c : cases) {
            EXPECT_EQ(w.shortestFloat(c.value), c.shortest) << w.name << " " << c.shortest;
            EXPECT_EQ(w.fixedFloat(c.value), c.fixed) << w.name << " " << c.shortest;
        }
    }
}

// Widening 0.1f to double keeps the float's rounding error, so the double writer needs 17 digits
// for it. A float must therefore go to the float overload to come out as "0.1".
TEST(NumberTextTest, DoublesTakeTheShorterNotation) {
    const struct {
        double value;
        const char* shortest;
        const char* fixed;
    } cases[] = {
        {0.1, "0.1", "0.1"},
        {0.1 + 0.2, "0.30000000000000004", "0.30000000000000004"},
        {static_cast<double>(0.1f), "0.10000000149011612", "0.10000000149011612"},
        {250000.0, "250000", "250000"},
        {1e21, "1e+21", "1000000000000000000000"},
        {-1.5e-300, "-1.5e-300", nullptr},
        {std::numeric_limits<double>::denorm_min(), "5e-324", nullptr},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308", nullptr},
    };
    for (const Writers& w : kWriters) {
        for (const auto& c : cases) {
            EXPECT_EQ(w.shortestDouble(c.value), c.shortest) << w.name << " " << c.shortest;
            // A null entry leaves the fixed form unchecked; for those values it would run to more
            // than 300 characters.
            if (c.fixed != nullptr) {
                EXPECT_EQ(w.fixedDouble(c.value), c.fixed) << w.name << " " << c.shortest;
            }
        }
    }
}

// Leftover characters make the whole parse fail: "0x10" is not read as 0 with "x10" ignored. A
// leading plus or a space on either side is refused too. Infinity is accepted when spelled out,
// but a number too large for the type, such as 1e999, gives no value instead of infinity.
TEST(NumberTextTest, ParsingTakesTheWholeTextOrNothing) {
    const struct {
        const char* text;
        std::optional<double> value;
    } cases[] = {
        {"0.5", 0.5},
        {"-2.25", -2.25},
        {"1e3", 1000.0},
        {".5", 0.5},
        {"inf", std::numeric_limits<double>::infinity()},
        {"", std::nullopt},
        {"+1", std::nullopt},
        {" 1", std::nullopt},
        {"1 ", std::nullopt},
        {"1.5x", std::nullopt},
        {"0x10", std::nullopt},
        {"abc", std::nullopt},
        {"1e999", std::nullopt},
    };
    for (const Writers& w : kWriters) {
        for (const auto& c : cases) {
            EXPECT_EQ(w.parseDouble(c.text), c.value) << w.name << " \"" << c.text << "\"";
            // Narrowing the expected double is exact for each value in the table, so it cannot
            // hide a rounding difference in the float parser.
            const std::optional<float> asFloat =
                c.value ? std::optional<float>(static_cast<float>(*c.value)) : std::nullopt;
            EXPECT_EQ(w.parseFloat(c.text), asFloat) << w.name << " \"" << c.text << "\"";
        }
        EXPECT_EQ(w.parseFloat("0.1"), 0.1f) << w.name << ": rounded once, to the float";
        // The largest float is about 3.4e38, so this text fails for float and succeeds for double:
        // the limit is that of the requested type.
        EXPECT_FALSE(w.parseFloat("1e39")) << w.name << ": beyond the floats";
        EXPECT_TRUE(w.parseDouble("1e39")) << w.name;
    }
}

TEST(NumberTextTest, EveryFloatReadsBackFromItsText) {
    std::mt19937 bits(7);
    for (int i = 0; i < 20000; ++i) {
        // Drawing bits instead of values spreads the samples over all exponents, both signs and
        // the subnormals. The fixed seed repeats the same patterns on each run.
        const float value = FromBits<float>(static_cast<std::uint32_t>(bits()));
        // NaN never equals itself, so the comparison below would fail on it.
        if (!std::isfinite(value)) {
            continue;
        }
        for (const Writers& w : kWriters) {
            EXPECT_EQ(w.parseFloat(w.shortestFloat(value)), value) << w.name;
            EXPECT_EQ(w.parseFloat(w.fixedFloat(value)), value) << w.name;
        }
    }
}

#if defined(__cpp_lib_to_chars)
// Where the C++ library has floating-point <charconv>, the fallback writes exactly what it does:
// random bit patterns, and every power of two with its neighbours, where the gap below a number
// is half the gap above and the nearest shorter decimal may not read back.
TEST(NumberTextTest, FallbackWritesWhatToCharsWrites) {
    // The type of the argument selects the overloads on both sides, so one body serves float and
    // double.
    const auto expectSame = [](auto value) {
        // The longest fixed form of a double needs fewer than 330 characters, so the buffer cannot
        // run out. to_chars adds no terminator, which is why the strings end at the returned
        // pointer.
        char text[400];
        const auto plain = std::to_chars(text, text + sizeof text, value);
        EXPECT_EQ(portable::ShortestText(value), std::string(text, plain.ptr));
        const auto fixed = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed);
        EXPECT_EQ(portable::ShortestFixedText(value), std::string(text, fixed.ptr));
    };
    std::mt19937_64 bits(42);
    for (int i = 0; i < 10000; ++i) {
        const auto word = bits();
        // The float takes the low 32 bits of the word and the double all 64, so each needs its own
        // check for infinity and NaN.
        if (const float f = FromBits<float>(static_cast<std::uint32_t>(word)); std::isfinite(f)) {
            expectSame(f);
        }
        if (const double d = FromBits<double>(word); std::isfinite(d)) {
            expectSame(d);
        }
    }
    // From the smallest subnormal float, 2^-149, to the largest power of two, 2^127. The lower
    // neighbour of the first is zero and the upper neighbour of the last is still finite.
    for (int e = -149; e <= 127; ++e) {
        const float f = std::ldexp(1.0f, e);
        expectSame(f);
        expectSame(std::nextafter(f, 0.0f));
        expectSame(std::nextafter(f, std::numeric_limits<float>::infinity()));
    }
    // The same sweep for doubles, whose powers of two run from 2^-1074 to 2^1023.
    for (int e = -1074; e <= 1023; ++e) {
        const double d = std::ldexp(1.0, e);
        expectSame(d);
        expectSame(std::nextafter(d, 0.0));
        expectSame(std::nextafter(d, std::numeric_limits<double>::infinity()));
    }
}
#endif

}  // namespace
}  // namespace engine
