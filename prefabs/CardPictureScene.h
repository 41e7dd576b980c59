#pragma once

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace skerry {

// The name of the stage that shows tower type `id` (1 to 8) for its card's picture:
// "CardPicture_<id>".
std::string CardPictureSceneName(int id);

// A tower standing on a patch of ground cells in the sea, built from the very templates the
// game builds towers and cells from, close up through the game's camera rig and look: what a
// tower card shows. The tower stands still (its behaviour is switched off).
void BuildCardPictureScene(engine::Scene& scene, int id);
void RegisterCardPictureScenes(engine::Runtime& runtime);

}  // namespace skerry
