#pragma once

// What the fuzz targets share: the shipped configuration, loaded once, and a started match.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

#include "config/GameConfigLoader.h"
#include "engine/core/Resources.h"
#include "sim/Simulation.h"

namespace skerry::fuzz {

// The most game time one input may play: the readers are what is fuzzed, not long matches.
inline constexpr std::int64_t kMaxFrames = 20 * 60;

inline const GameConfigLoadResult& ShippedConfig() {
    static const GameConfigLoadResult config = [] {
        GameConfigLoadResult loaded =
            LoadGameConfigFile(engine::DefaultAssetRoot() / "config" / "game_config.json");
        if (!loaded.ok()) {
            std::fprintf(stderr, "fuzz: the shipped configuration does not load: %s\n",
                         loaded.error.c_str());
            std::abort();
        }
        return loaded;
    }();
    return config;
}

// Seeds kept in fuzz/corpus write the configuration's digest as "shipped", so that they stay
// valid when the configuration is tuned: the input's first occurrence is replaced by the digest.
inline std::string WithShippedDigest(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    static const std::string token = "\"config\":\"shipped\"";
    if (const auto at = text.find(token); at != std::string::npos) {
        text.replace(at, token.size(), "\"config\":\"" + ShippedConfig().digest + "\"");
    }
    return text;
}

inline std::unique_ptr<Simulation> StartedMatch(std::uint32_t seed) {
    auto sim = std::make_unique<Simulation>(ShippedConfig().data, seed);
    sim->runtime().log().SetEchoToStderr(false);
    sim->Start();
    return sim;
}

}  // namespace skerry::fuzz
