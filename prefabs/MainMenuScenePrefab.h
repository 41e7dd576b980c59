#pragma once

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace skerry {

inline constexpr const char* kMainMenuSceneName = "MainMenuScene";

// The main menu: a small island turning on the sea behind the title, and the start button.
void BuildMainMenuScene(engine::Scene& scene);
void RegisterMainMenuScene(engine::Runtime& runtime);

}  // namespace skerry
