#pragma once

#include "config/PrefabDatabase.h"
#include "engine/core/Resources.h"

namespace skerry {

// Builds every template the game clones.
PrefabDatabase MakePrefabDatabase();
// Makes the templates reachable by their resource paths.
void RegisterPrefabs(engine::Resources& resources, const PrefabDatabase& prefabs);

}  // namespace skerry
