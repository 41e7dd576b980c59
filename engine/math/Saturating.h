#pragma once

#include <concepts>
#include <cstdint>
#include <limits>

namespace engine {

// Arithmetic that cannot overflow: a real brought into an integer range, and integer sums that
// stop at their bounds. Within the bounds each gives what the plain conversion or sum gives, so
// a match where nothing overflows plays the same.

// `value` truncated toward zero (as static_cast does) and kept within [lo, hi]; NaN gives
// `nanValue`. Infinities and reals beyond the bounds give the nearer bound. Sound for any
// integer type and bounds: no double lies between a bound and the double nearest it, so a real
// short of that double truncates to a value within the bounds.
template <std::integral Int, std::floating_point Real>
constexpr Int ClampToInt(Real value, Int lo, Int hi, Int nanValue) {
    const double v = static_cast<double>(value);
    if (v != v) {  // NaN
        return nanValue;
    }
    if (v <= static_cast<double>(lo)) {
        return lo;
    }
    if (v >= static_cast<double>(hi)) {
        return hi;
    }
    return static_cast<Int>(v);
}

// The same within the whole range of `Int`, NaN giving 0.
template <std::integral Int, std::floating_point Real>
constexpr Int ClampToInt(Real value) {
    return ClampToInt<Int>(value, std::numeric_limits<Int>::min(), std::numeric_limits<Int>::max(),
                           Int{0});
}

// a + b kept within [lo, hi] (a and b may lie anywhere in the range of std::int64_t).
constexpr std::int64_t SaturatingAdd(std::int64_t a, std::int64_t b, std::int64_t lo,
                                     std::int64_t hi) {
    std::int64_t sum = 0;
    if (__builtin_add_overflow(a, b, &sum)) {
        return b > 0 ? hi : lo;
    }
    return sum < lo ? lo : (sum > hi ? hi : sum);
}

// a + b for an int, at the bounds of int when it would pass them.
constexpr int SaturatingAdd(int a, std::int64_t b) {
    return static_cast<int>(
        SaturatingAdd(a, b, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

// a + b for a 64-bit count, at the bounds of std::int64_t when it would pass them.
constexpr std::int64_t SaturatingAdd64(std::int64_t a, std::int64_t b) {
    return SaturatingAdd(a, b, std::numeric_limits<std::int64_t>::min(),
                         std::numeric_limits<std::int64_t>::max());
}

// a × b for ints, at the bounds of int when it would pass them.
constexpr int SaturatingMul(int a, int b) {
    int product = 0;
    if (__builtin_mul_overflow(a, b, &product)) {
        return (a < 0) != (b < 0) ? std::numeric_limits<int>::min()
                                  : std::numeric_limits<int>::max();
    }
    return product;
}

}  // namespace engine
