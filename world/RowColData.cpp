/*
 * Turns a grid position into text, row before column.
 */
#include "world/RowColData.h"

namespace skerry {

std::string RowColData::ToString() const {
    // The separator keeps (1, 23) and (12, 3) distinct: "1_23", "12_3".
    return std::to_string(RowIndex) + "_" + std::to_string(ColIndex);
}

}  // namespace skerry
