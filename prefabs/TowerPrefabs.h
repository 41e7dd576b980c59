#pragma once

#include <string>
#include <utility>
#include <vector>

#include "config/PrefabDatabase.h"
#include "engine/core/Template.h"

namespace skerry {

// The resource path of tower type `id`'s template: "Prefabs/Towers/Tower_<id>".
std::string TowerPrefabPath(int id);

// The eight tower templates with their resource paths, each recognisable from above: the
// arrow tower's blue roof and bow, the beam tower's violet crystal, the blast tower's red drum,
// the flame tower's iron brazier, the mortar's squat barrel, the frost tower's ice spire, the
// slowing totem's teal rings and the sniper's tall gun. Each has the scene points its kind
// needs and the effects that show what it does.
std::vector<std::pair<std::string, engine::TemplateRef>> MakeTowerTemplates();

// The four projectiles and the explosion, into the template database.
void AddProjectileTemplates(PrefabDatabase& prefabs);

}  // namespace skerry
