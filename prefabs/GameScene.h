#pragma once

#include <memory>

#include "config/GameConfigData.h"
#include "config/PrefabDatabase.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace skerry {

inline constexpr const char* kGameSceneName = "GameScene";

struct GameSceneSetup {
    std::shared_ptr<const GameConfigData> config;
    PrefabDatabase prefabs;
    float homeHPMax = 20.0f;
};

// Builds the game scene: the managers (the hub first, so the match starts before anything that
// depends on the wave number) and the HUD with its panels.
void BuildGameScene(engine::Scene& scene, const GameSceneSetup& setup);

// Registers the game's templates and the game scene with the runtime.
void RegisterGame(engine::Runtime& runtime, std::shared_ptr<const GameConfigData> config);

}  // namespace skerry
