/*
 * Serves draws from a queue of scripted values while it holds any, else from a seeded Mersenne
 * Twister. Both Range forms ask TakeScripted first, which also counts the draw, so the count rises
 * by one whichever source answers.
 */
#include "engine/core/Random.h"

#include <cmath>

namespace engine {

void Random::Seed(std::uint32_t seed) {
    seed_ = seed;
    generator_.seed(seed);
    drawCount_ = 0;
}

bool Random::TakeScripted(double& value) {
    ++drawCount_;
    if (scripted_.empty()) {
        return false;
    }
    value = scripted_.front();
    scripted_.pop_front();
    return true;
}

int Random::Range(int a, int b) {
    double v = 0;
    const bool scripted = TakeScripted(v);
    if (b <= a) {
        if (!scripted) {
            generator_();  // every draw consumes one number, whatever its bounds
        }
        return a;
    }
    const std::int64_t span = static_cast<std::int64_t>(b) - a;
    if (scripted) {
        const auto offset = static_cast<std::int64_t>(std::floor(v * static_cast<double>(span)));
        // A scripted 1.0 would give b itself, so the offset is capped: a = 2, b = 5, v = 1.0 gives
        // offset 3, cut to 2, and the result 4.
        return static_cast<int>(a + std::min(offset, span - 1));
    }
    // v = n / 2^32 in [0, 1): floor(v * span) without going through floating point.
    const std::uint64_t n = generator_();
    // For a = 0, b = 10 and n = 2^31 this gives 5.
    return static_cast<int>(
        a + static_cast<std::int64_t>((n * static_cast<std::uint64_t>(span)) >> 32));
}

float Random::Range(float a, float b) {
    double v = 0;
    if (!TakeScripted(v)) {
        v = static_cast<double>(generator_()) / 4294967295.0;  // [0, 1], both ends included
    }
    return static_cast<float>(a + v * (static_cast<double>(b) - a));
}

float Random::Value() {
    return Range(0.0f, 1.0f);
}

void Random::QueueScripted(const std::vector<double>& values) {
    scripted_.insert(scripted_.end(), values.begin(), values.end());
}

}  // namespace engine
