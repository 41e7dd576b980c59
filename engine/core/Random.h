#pragma once

#include <cstdint>
#include <deque>
#include <random>
#include <vector>

namespace engine {

// A source of random numbers. The game's one source decides every rule that is left to chance;
// a second, separate source serves cosmetic effects, so drawing a frame or not never changes
// the match.
//
// Scripted values: each draw takes the next queued value v in [0, 1) instead of the seeded
// generator, mapped as an int draw in [a, b) = a + floor(v * (b - a)) (a when b <= a, still
// taking one value), a real draw in [a, b] = a + v * (b - a), Value() = v. When the queue runs
// out, the seeded generator takes over.
class Random {
public:
    explicit Random(std::uint32_t seed = 1) { Seed(seed); }

    // Starts the sequence of `seed` again: the draw count goes back to 0; scripted values stay.
    void Seed(std::uint32_t seed);
    std::uint32_t seed() const { return seed_; }

    int Range(int a, int b);        // in [a, b)
    float Range(float a, float b);  // in [a, b], both ends included
    float Value();                  // in [0, 1]

    void QueueScripted(const std::vector<double>& values);
    void ClearScripted() { scripted_.clear(); }
    std::size_t scriptedRemaining() const { return scripted_.size(); }
    std::uint64_t drawCount() const { return drawCount_; }

private:
    bool TakeScripted(double& value);

    std::mt19937 generator_;
    std::uint32_t seed_ = 1;
    std::deque<double> scripted_;
    std::uint64_t drawCount_ = 0;
};

}  // namespace engine
