/*
 * Compares glm vectors and quaternions within a tolerance and hands back a gtest AssertionResult,
 * so that EXPECT_TRUE prints the two values on failure. The vector overloads share one template
 * that measures the straight-line distance, while rotations are compared by the smaller of two
 * distances. GLM_ENABLE_EXPERIMENTAL has to be defined before string_cast.hpp, a gtx header, is
 * included.
 */
#pragma once

// Comparisons of glm values for tests, with the values named in the failure message.

#include <gtest/gtest.h>

#ifndef GLM_ENABLE_EXPERIMENTAL
#define GLM_ENABLE_EXPERIMENTAL
#endif
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/gtx/string_cast.hpp>

#include <algorithm>

namespace enginetest {

inline constexpr float kNearTolerance = 1e-4f;

template <class Vec>
::testing::AssertionResult NearVector(const Vec& actual, const Vec& expected, float tolerance) {
    // The limit is inclusive, and a NaN in either vector fails, since a comparison with NaN is
    // false.
    if (glm::length(actual - expected) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << glm::to_string(actual) << " is not " << glm::to_string(expected);
}

// Two vectors within `tolerance` of each other (straight-line distance).
inline ::testing::AssertionResult Near(const glm::vec2& actual, const glm::vec2& expected,
                                       float tolerance = kNearTolerance) {
    return NearVector(actual, expected, tolerance);
}
inline ::testing::AssertionResult Near(const glm::vec3& actual, const glm::vec3& expected,
                                       float tolerance = kNearTolerance) {
    return NearVector(actual, expected, tolerance);
}
inline ::testing::AssertionResult Near(const glm::vec4& actual, const glm::vec4& expected,
                                       float tolerance = kNearTolerance) {
    return NearVector(actual, expected, tolerance);
}

// The same rotation: q and -q are one rotation.
inline ::testing::AssertionResult SameRotation(const glm::quat& a, const glm::quat& b,
                                               float tolerance = kNearTolerance) {
    // For a = (1, 0, 0, 0) and b = -a, the difference has length 2 but the sum has length 0, so
    // they match.
    if (std::min(glm::length(a - b), glm::length(a + b)) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << glm::to_string(a) << " and " << glm::to_string(b) << " are different rotations";
}

}  // namespace enginetest
