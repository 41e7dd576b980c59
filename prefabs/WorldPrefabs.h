#pragma once

#include "config/PrefabDatabase.h"

namespace skerry {

// What cells look like: the columns of the four heights with their far forms, the block's
// boulder, the road's slab and arrow with theirs, and the materials.
CellLooks MakeCellLooks();

}  // namespace skerry
