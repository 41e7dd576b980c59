#pragma once

#include <vector>

#include "engine/core/Template.h"

namespace skerry {

// The cell templates, entries 0 to 3 by cell height: a ground column whose top rises with the
// height, the block (hidden), the labels, the top-face point and the "Node" tag.
std::vector<engine::TemplateRef> MakeNodeTemplates();
// The arrow laid on a road cell, pointing along +z.
engine::TemplateRef MakeRoadArrowTemplate();

// Height of the top face of a cell template above the cell's origin.
float NodeTopFaceHeight(int height);

}  // namespace skerry
