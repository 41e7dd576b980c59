#pragma once

#include <memory>
#include <string>

namespace skerry {

// A grid position: a cell on an island, or an island on the world grid. Records are shared by
// reference, so two records are the same position only when they are the same object, unless a
// caller compares the indices.
class RowColData {
public:
    RowColData(int rowIndex, int colIndex) : RowIndex(rowIndex), ColIndex(colIndex) {}
    virtual ~RowColData() = default;

    int RowIndex;
    int ColIndex;

    // "3_5", "-1_0".
    std::string ToString() const;
};

using RowColDataRef = std::shared_ptr<RowColData>;

}  // namespace skerry
