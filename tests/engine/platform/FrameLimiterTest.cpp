#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "engine/platform/FrameLimiter.h"

namespace engine {
namespace {

// A clock in microseconds that moves only when the test works or the limiter sleeps.
struct FakeClock {
    std::uint64_t now = 5'000'000;
    std::vector<std::uint64_t> sleeps;  // how long each sleep was

    FrameLimiter::Clock Make() {
        FrameLimiter::Clock clock;
        clock.now = [this] { return now; };
        clock.ticksPerSecond = 1'000'000;
        clock.sleepUntil = [this](std::uint64_t until) {
            sleeps.push_back(until > now ? until - now : 0);
            if (until > now) {
                now = until;
            }
        };
        return clock;
    }
};

TEST(FrameLimiterTest, CapsTheRateAndMeasuresEachFrame) {
    struct Case {
        const char* name;
        int framesPerSecond;
        std::vector<std::uint64_t> workMicros;  // per frame, before EndFrame
        std::vector<double> frameSeconds;       // what EndFrame returns after each frame
        int sleeps;
    };
    const Case cases[] = {
        {"fast frames wait for their share of the second",
         50,
         {5000, 5000, 19000},
         {0.02, 0.02, 0.02},
         3},
        {"a late frame is measured as it was", 50, {5000, 30000, 5000}, {0.02, 0.03, 0.02}, 2},
        {"after a late frame the cadence starts afresh",
         100,
         {25000, 1000, 1000},
         {0.025, 0.01, 0.01},
         2},
        {"no cap runs flat out", 0, {5000, 30000, 1}, {0.005, 0.03, 0.000001}, 0},
        {"a frame of exactly its share does not sleep", 50, {20000, 20000}, {0.02, 0.02}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeClock fake;
        FrameLimiter limiter(c.framesPerSecond, fake.Make());
        EXPECT_EQ(limiter.EndFrame(), 0.0);  // starts the clock
        for (std::size_t i = 0; i < c.workMicros.size(); ++i) {
            SCOPED_TRACE(testing::Message() << "frame " << i);
            fake.now += c.workMicros[i];
            EXPECT_NEAR(limiter.EndFrame(), c.frameSeconds[i], 1e-9);
            EXPECT_NEAR(limiter.lastFrameSeconds(), c.frameSeconds[i], 1e-9);
        }
        EXPECT_EQ(static_cast<int>(fake.sleeps.size()), c.sleeps);
    }
}

TEST(FrameLimiterTest, SixtyPerSecondKeepsItsCadenceWithoutDrift) {
    FakeClock fake;
    FrameLimiter limiter(60, fake.Make());
    const std::uint64_t start = fake.now;
    limiter.EndFrame();
    double total = 0;
    for (int frame = 0; frame < 600; ++frame) {
        fake.now += 3000;
        total += limiter.EndFrame();
    }
    // 1/60 s is no whole number of microseconds; rounding must not add up over ten seconds.
    EXPECT_NEAR(total, 10.0, 1e-6);
    EXPECT_EQ(fake.now - start, 10'000'000u);
}

}  // namespace
}  // namespace engine
