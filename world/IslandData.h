#pragma once

#include <memory>

#include "world/RowColData.h"

namespace skerry {

// One island: its position on the world grid and its cell counts.
class IslandData : public RowColData {
public:
    IslandData(int rowIndex, int colIndex, int rowCount, int colCount)
        : RowColData(rowIndex, colIndex), RowCount(rowCount), ColCount(colCount) {}

    int RowCount;
    int ColCount;
};

using IslandDataRef = std::shared_ptr<IslandData>;

}  // namespace skerry
