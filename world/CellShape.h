#pragma once

namespace skerry {

// The shape of a cell in its island's space, around the cell's origin: its column goes from
// kCellBottom up to its top face, which rises kHeightStep a height; a block cell's boulder
// stands on the top face. Towers stand on the top face; the rules read it, the look draws it.
constexpr float kCellBottom = -0.8f;
constexpr float kCellTop = 0.2f;
constexpr float kHeightStep = 0.25f;
constexpr float kBlockHeight = 0.6f;

// The height of the top face of a cell of `height` above the cell's origin.
constexpr float CellTopFaceHeight(int height) {
    return kCellTop + kHeightStep * static_cast<float>(height);
}

}  // namespace skerry
