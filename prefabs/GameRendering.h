#pragma once

#include "engine/gfx/Renderer.h"

namespace skerry {

inline constexpr int kPixelRows = 144;

// The game's look: a gentle vignette and colour finish, then the pixelation to 144 rows.
void AddGameRenderFeatures(engine::Renderer& renderer);

}  // namespace skerry
