#pragma once

#include <cstdint>
#include <optional>

namespace skerry {

// The seed of the next match in a runtime, kept in the runtime (runtime.Get<MatchSeed>()). The
// hub seeds the game's random source with it when a match starts, so a match is the same from
// its seed and commands whatever ran before it (a menu, an earlier match). Unset, the source is
// seeded again with the runtime's own seed.
struct MatchSeed {
    std::optional<std::uint32_t> value;
};

// The seed of the match after one of `seed`: a step of a 32-bit mix, so that a session's matches
// differ and each can still be played again from its own seed.
constexpr std::uint32_t NextMatchSeed(std::uint32_t seed) {
    std::uint32_t z = seed + 0x9E3779B9u;
    z = (z ^ (z >> 16)) * 0x85EBCA6Bu;
    z = (z ^ (z >> 13)) * 0xC2B2AE35u;
    return z ^ (z >> 16);
}

}  // namespace skerry
