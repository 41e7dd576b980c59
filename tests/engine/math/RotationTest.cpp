/*
 * Checks the engine's rotation helpers, which convert between quaternions and heading, pitch and
 * roll in degrees, build look rotations and blend them. The expected values pin one convention:
 * heading 0 faces +z, heading 90 faces +x, positive pitch looks down, and roll is applied first,
 * then pitch, then heading. Most tests walk a table of cases and compare through the small
 * matchers at the top, which print both values when they differ. Angles that wrap at a half turn
 * are compared across the wrap, except where the exact side is what is being tested.
 */
#include "engine/math/Rotation.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "tests/support/Near.h"

namespace engine {
namespace {

constexpr float kQuatTolerance = 1e-5f;
constexpr float kVecTolerance = 1e-5f;

::testing::AssertionResult SameRotation(const glm::quat& a, const glm::quat& b) {
    return enginetest::SameRotation(a, b, kQuatTolerance);
}

::testing::AssertionResult NearVec(const glm::vec3& actual, const glm::vec3& expected) {
    return enginetest::Near(actual, expected, kVecTolerance);
}

// A thousandth of a degree is about 1.7e-5 radians, so this is of the same order as the two
// tolerances above.
constexpr float kDegTolerance = 1e-3f;

std::string Str(const EulerAngles& e) {
    std::ostringstream text;
    text << "{" << e.heading << ", " << e.pitch << ", " << e.roll << "}";
    return text.str();
}

// How far apart two angles are, in degrees, across the wrap.
float AngleApart(float a, float b) {
    // The remainder lies between -180 and 180, so 179 and -179 differ by 358, which becomes -2 and
    // then 2. A plain difference would report 358.
    return std::abs(std::remainder(a - b, 360.0f));
}

::testing::AssertionResult NearEuler(const EulerAngles& actual, const EulerAngles& expected,
                                     float tolerance = kDegTolerance) {
    // Pitch is compared directly because it stops at straight up and straight down and has no
    // wrap.
    if (AngleApart(actual.heading, expected.heading) <= tolerance &&
        std::abs(actual.pitch - expected.pitch) <= tolerance &&
        AngleApart(actual.roll, expected.roll) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << Str(actual) << " is not " << Str(expected);
}

::testing::AssertionResult InRange(const EulerAngles& e) {
    // Heading and roll leave out -180 but allow 180, so a half turn has just one spelling. A NaN
    // fails these comparisons and is reported as out of range.
    if (e.heading > -180 && e.heading <= 180 && e.pitch >= -90 && e.pitch <= 90 && e.roll > -180 &&
        e.roll <= 180) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << Str(e) << " is out of range";
}

TEST(RotationTest, CardinalHeadingsFaceTheirDirections) {
    const struct {
        float heading;
        glm::vec3 facing;
    } cases[] = {
        {0, {0, 0, 1}},
        {90, {1, 0, 0}},
        {180, {0, 0, -1}},
        {-90, {-1, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heading);
        EXPECT_TRUE(NearVec(Forward(FromHeading(c.heading)), c.facing));
        // This comparison ignores the wrap on purpose: facing backward must read 180, not -180.
        // The next check goes through a quaternion, where rounding may land on either side, so it
        // allows for the wrap.
        EXPECT_NEAR(HeadingOfDirection(c.facing), c.heading, kDegTolerance);
        EXPECT_LE(AngleApart(HeadingOf(FromHeading(c.heading)), c.heading), kDegTolerance);
    }
}

TEST(RotationTest, HeadingOfDirection) {
    const struct {
        glm::vec3 dir;
        float heading;
    } cases[] = {
        {{-0.0f, 0, -1}, 180},                         // atan2 gives -180 for a negative zero x
        {{1, 5, 1}, 45},                               // height does not matter
        {{-2, -1, -2}, -135},    {{1e-8f, 0, 0}, 90},  // short but flat
        {{0, 3, 0}, 0},          {{0, -1, 0}, 0},
        {{1e-9f, 1, -1e-9f}, 0},  // vertical up to rounding
        {{0, 0, 0}, 0},
    };
    // A direction with no usable horizontal part gives heading 0. Being short is not enough for
    // that: the 1e-8 vector still points along +x and must give 90.
    for (const auto& c : cases) {
        SCOPED_TRACE(glm::to_string(c.dir));
        EXPECT_NEAR(HeadingOfDirection(c.dir), c.heading, kDegTolerance);
    }
}

TEST(RotationTest, FromEulerAxesAndOrder) {
    const float s30 = 0.5f;
    const float c30 = std::sqrt(3.0f) / 2;
    // The rows with two angles tell the order of the turns apart. For {90, 30, 0}, pitch first
    // takes forward to (0, -0.5, 0.866), and the heading then swings z onto x, giving (0.866,
    // -0.5, 0). With heading first, forward would land on +x, the pitch axis, and stay at (1, 0,
    // 0).
    const struct {
        EulerAngles e;
        glm::vec3 in;
        glm::vec3 out;
    } cases[] = {
        {{90, 0, 0}, kWorldForward, kWorldRight},
        {{0, 30, 0}, kWorldForward, {0, -s30, c30}},  // positive pitch looks down
        {{0, 0, 90}, kWorldRight, kWorldUp},
        {{90, 30, 0}, kWorldForward, {c30, -s30, 0}},  // yaw applied after pitch
        {{0, 90, 90}, kWorldRight, kWorldForward},     // roll applied before pitch
        {{90, 0, 90}, kWorldRight, kWorldUp},          // roll applied before yaw
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Str(c.e));
        EXPECT_TRUE(NearVec(FromEuler(c.e) * c.in, c.out));
    }
}

TEST(RotationTest, EulerRoundTripAwayFromStraightUpOrDown) {
    const std::vector<float> headings = {-170, -90, -45, 0, 30, 90, 135, 179};
    // Pitch stops at 85 either way because at 90 heading and roll turn about the same line and
    // can't be told apart; the next test covers that.
    const std::vector<float> pitches = {-85, -45, -10, 0, 20, 60, 85};
    const std::vector<float> rolls = {-170, -60, 0, 45, 120, 179};
    for (float h : headings) {
        for (float p : pitches) {
            for (float r : rolls) {
                const EulerAngles e{h, p, r};
                SCOPED_TRACE(Str(e));
                const glm::quat q = FromEuler(e);
                const EulerAngles back = ToEuler(q);
                EXPECT_TRUE(InRange(back));
                EXPECT_TRUE(NearEuler(back, e));
                // The zero tolerance demands that both functions give exactly the same heading,
                // not merely a close one.
                EXPECT_NEAR(HeadingOf(q), back.heading, 0.0f);
                // The expected forward vector is worked out from the angles alone, independently
                // of the quaternion. Its y is minus the sine because positive pitch looks down.
                const float hr = glm::radians(h);
                const float pr = glm::radians(p);
                EXPECT_TRUE(NearVec(Forward(q), {std::sin(hr) * std::cos(pr), -std::sin(pr),
                                                 std::cos(hr) * std::cos(pr)}));
            }
        }
    }
}

TEST(RotationTest, StraightUpOrDownPutsTheWholeTurnInHeading) {
    // Facing down, Ry(h) Rx(90) Rz(r) = Ry(h - r) Rx(90); facing up it is Ry(h + r) Rx(-90).
    const struct {
        // Rows pair the angles fed to FromEuler with those ToEuler must report. Facing down, {30,
        // 90, 40} reads as 30 - 40 = -10, and {170, 90, -30} as 170 + 30 = 200, which wraps to
        // -160. Facing up the roll is added instead: -120 + 70 = -50.
        EulerAngles built;
        EulerAngles read;
    } cases[] = {
        {{0, 90, 0}, {0, 90, 0}},        {{0, -90, 0}, {0, -90, 0}},
        {{30, 90, 40}, {-10, 90, 0}},    {{-120, -90, 70}, {-50, -90, 0}},
        {{170, 90, -30}, {-160, 90, 0}}, {{0, -90, 180}, {180, -90, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Str(c.built));
        const glm::quat q = FromEuler(c.built);
        const EulerAngles e = ToEuler(q);
        // Near the poles rounding can push a sine just past 1, whose arcsine is NaN.
        EXPECT_TRUE(std::isfinite(e.heading) && std::isfinite(e.pitch) && std::isfinite(e.roll));
        EXPECT_TRUE(InRange(e));
        EXPECT_TRUE(NearEuler(e, c.read));
        EXPECT_EQ(e.roll, 0.0f);
        // The angles read may differ from those built, but they must still describe the same
        // rotation.
        EXPECT_TRUE(SameRotation(FromEuler(e), q));
    }
}

TEST(RotationTest, LookRotation) {
    // About 0.115 degrees, the lean away from vertical of the "nearly straight up" case. That
    // small lean still has to decide its heading of 90.
    const float tilt = glm::degrees(std::atan2(2e-3f, 1.0f));
    // An up vector that is zero or parallel to forward says nothing about roll, so those rows
    // expect roll 0. Up along +x needs roll -90, since a roll of +90 carries right to up.
    const struct {
        const char* name;
        glm::vec3 forward;
        glm::vec3 up;
        EulerAngles expected;
    } cases[] = {
        {"forward", {0, 0, 1}, kWorldUp, {0, 0, 0}},
        {"backward", {0, 0, -1}, kWorldUp, {180, 0, 0}},
        {"right", {1, 0, 0}, kWorldUp, {90, 0, 0}},
        {"diagonal, not unit", {-3, 0, 3}, kWorldUp, {-45, 0, 0}},
        {"down at 45", {0, -1, 1}, kWorldUp, {0, 45, 0}},
        {"straight up", {0, 1, 0}, kWorldUp, {0, -90, 0}},
        {"straight down", {0, -2, 0}, kWorldUp, {0, 90, 0}},
        {"nearly straight up", {2e-3f, 1, 0}, kWorldUp, {90, -90 + tilt, 0}},
        {"up along +x", {0, 0, 1}, kWorldRight, {0, 0, -90}},
        {"up along -y", {0, 0, 1}, -kWorldUp, {0, 0, 180}},
        {"up along forward", {1, 0, 0}, {2, 0, 0}, {90, 0, 0}},
        {"zero up", {0, 0, -1}, {0, 0, 0}, {180, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const glm::quat q = LookRotation(c.forward, c.up);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-6f);
        EXPECT_TRUE(NearVec(Forward(q), glm::normalize(c.forward)));
        // The tolerance is looser because near vertical a small error grows in the heading: with a
        // sideways part of 0.002 it is magnified about 500 times.
        EXPECT_TRUE(NearEuler(ToEuler(q), c.expected, 1e-2f));
    }
}

TEST(RotationTest, LookRotationOfZeroIsIdentity) {
    for (const glm::vec3& up : {kWorldUp, kWorldRight}) {
        // With no direction to face, the result is exactly the identity whatever up is. The glm
        // constructor takes w first.
        const glm::quat q = LookRotation(glm::vec3(0), up);
        EXPECT_EQ(q, glm::quat(1, 0, 0, 0));
    }
}

TEST(RotationTest, NlerpHeadings) {
    // The blend must go the short way and hold t within 0 to 1. From -170 to 170 is 20 degrees
    // across the wrap, so halfway is 180, not 0. At other fractions a normalised blend doesn't
    // turn evenly, so the rows keep to the ends, the middle and values beyond the ends.
    const struct {
        float from;
        float to;
        bool negateTo;
        float t;
        float expected;
    } cases[] = {
        {10, 50, false, 0.5f, 30},     {10, 50, true, 0.5f, 30},  // -q is the same rotation
        {-170, 170, false, 0.5f, 180}, {170, -170, true, 0.5f, 180}, {0, 90, false, 0, 0},
        {0, 90, false, 1, 90},         {0, 90, false, -1, 0},        {0, 90, false, 2.5f, 90},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " to " + std::to_string(c.to) + " at " +
                     std::to_string(c.t));
        const glm::quat to = c.negateTo ? -FromHeading(c.to) : FromHeading(c.to);
        const glm::quat q = Nlerp(FromHeading(c.from), to, c.t);
        EXPECT_NEAR(glm::length(q), 1.0f, 1e-6f);
        EXPECT_TRUE(SameRotation(q, FromHeading(c.expected)));
    }
}

TEST(RotationTest, NlerpBetweenARotationAndItsNegationStaysPut) {
    // Blending q with -q unadjusted gives zero at t = 0.5, which can't be normalised, so one sign
    // must be flipped first.
    const glm::quat q = FromEuler({30, 20, 10});
    for (float t : {0.0f, 0.3f, 0.5f, 1.0f}) {
        SCOPED_TRACE(t);
        EXPECT_TRUE(SameRotation(Nlerp(q, -q, t), q));
    }
}

TEST(RotationTest, DroppingPitchAndRoll) {
    const EulerAngles cases[] = {{40, 30, 20}, {-120, -60, 170}, {179, 10, -90}, {-45, 80, 45}};
    for (const EulerAngles& e : cases) {
        SCOPED_TRACE(Str(e));
        const glm::quat q = FromEuler(e);
        // The expected rotations are rebuilt from the starting angles, so even a steep pitch or a
        // large roll must leave the heading as it was.
        EXPECT_TRUE(SameRotation(WithHeadingOnly(q), FromHeading(e.heading)));
        EXPECT_TRUE(SameRotation(WithoutRoll(q), FromEuler({e.heading, e.pitch, 0})));
    }
}

TEST(RotationTest, HeadingWrapsWhenTurnedPastBehind) {
    const struct {
        EulerAngles start;
        float turn;
        EulerAngles expected;
    } cases[] = {
        {{170, 0, 0}, 20, {-170, 0, 0}},
        {{-170, 0, 0}, -20, {170, 0, 0}},
        {{170, 15, 25}, 20, {-170, 15, 25}},
        {{160, -30, -100}, 40, {-160, -30, -100}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Str(c.start));
        // Multiplying the turn on the left applies it last, about the world's vertical, where it
        // simply adds to the heading: 170 + 20 = 190, read back as -170. Pitch and roll stay as
        // they were.
        const EulerAngles e = ToEuler(FromHeading(c.turn) * FromEuler(c.start));
        EXPECT_TRUE(InRange(e));
        EXPECT_NEAR(e.heading, c.expected.heading, kDegTolerance);
        EXPECT_TRUE(NearEuler(e, c.expected));
    }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(RotationTest, TurnHeadingTowardIsTheNlerpOfTheLookRotationWithoutItsPitch) {
    struct Case {
        float heading;
        glm::vec3 direction;
        float t;
    };
    const Case cases[] = {
        {0.0f, {1, 0, 0}, 0.5f},        {0.0f, {1, 0, 0}, 1.0f},      {90.0f, {0, 0, -1}, 0.3f},
        {-170.0f, {0.2f, 0, -1}, 0.7f}, {45.0f, {-1, 2, 1}, 0.16f},   {120.0f, {0, -3, 1}, 0.9f},
        {10.0f, {0, 0, 1}, 0.4f},       {30.0f, {1, 0.5f, -2}, 2.0f}, {-90.0f, {-1, 0, 0}, 0.0f},
    };
    for (const Case& c : cases) {
        const glm::quat current = FromHeading(c.heading);
        // The order matters here: the pitched look rotation takes part in the blend, and pitch is
        // dropped only afterwards.
        const glm::quat expected = WithHeadingOnly(Nlerp(current, LookRotation(c.direction), c.t));
        EXPECT_TRUE(SameRotation(TurnHeadingToward(current, c.direction, c.t), expected))
            << c.heading << " towards " << c.direction.x << "," << c.direction.y << ","
            << c.direction.z << " by " << c.t;
    }
    // No heading to turn to: straight up, or no direction at all.
    EXPECT_TRUE(
        SameRotation(TurnHeadingToward(FromHeading(30.0f), {0, 1, 0}, 0.5f), FromHeading(30.0f)));
    // The formula above doesn't hold here. LookRotation of zero is the identity, so blending
    // halfway from 30 would give 15, yet the heading has to stay at 30.
    EXPECT_TRUE(
        SameRotation(TurnHeadingToward(FromHeading(30.0f), {0, 0, 0}, 0.5f), FromHeading(30.0f)));
}

}  // namespace
}  // namespace engine
