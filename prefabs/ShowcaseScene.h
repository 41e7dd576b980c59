#pragma once

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace skerry {

inline constexpr const char* kShowcaseSceneName = "Showcase";

// A still life of the game's drawing: lit low-poly shapes on the sea, a line and a burst of
// particles, seen through the game's camera rig and render features. For looking at the
// renderer, and for its tests.
void BuildShowcaseScene(engine::Scene& scene);
void RegisterShowcaseScene(engine::Runtime& runtime);

}  // namespace skerry
