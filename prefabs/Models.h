#pragma once

#include "engine/gfx/Mesh.h"

namespace skerry {

// Low-poly models of the world, built from the mesh builder's shapes. Each stands on y = 0.

// The keep the player defends, a lighthouse: a banded tower, a gallery, the lamp, a roof. About
// 2.2 units tall.
engine::Mesh LighthouseMesh();
// An archer's tower: a stone footing, a wooden shaft and a pointed roof.
engine::Mesh ArrowTowerMesh();

}  // namespace skerry
