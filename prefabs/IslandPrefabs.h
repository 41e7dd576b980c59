#pragma once

#include "engine/core/Template.h"

namespace skerry {

// An empty island: its cells are made when it is generated.
engine::TemplateRef MakeIslandTemplate();
// The player's home: a small walled house with a roof, its door towards +z.
engine::TemplateRef MakeUserHomeTemplate();
// The explore button: a world-space canvas holding the button Btn_Explore with the price label
// Text_Cost.
engine::TemplateRef MakeExploreButtonTemplate();

}  // namespace skerry
