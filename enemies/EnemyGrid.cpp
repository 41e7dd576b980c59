/*
 * Files enemies into buckets by the ground cell they stand in, with a separate bucket for those
 * too far out. An enemy carries its own cell, slot and last filed position, so a move or removal
 * finds its bucket entry without a search. Entry and exit go through Put and Take, which also mark
 * the cell with a rising change count that lets a caller see whether a region is unchanged. When a
 * position falls outside the bounds, the grid is rebuilt larger and its enemies are filed again.
 */
#include "enemies/EnemyGrid.h"

#include <utility>

#include "enemies/EnemyBase.h"

namespace skerry {

namespace {

// Room left around what the grid must hold when it grows, in cells.
constexpr std::int64_t kGrowthMargin = 8;

}  // namespace

std::int32_t EnemyGrid::IndexOf(const glm::vec3& position) const {
    // The test is written as a negation because NaN fails both comparisons and so lands aside too.
    if (!(std::abs(position.x) < kFarthest && std::abs(position.z) < kFarthest)) {
        return kAside;
    }
    const std::int64_t x = CellOf(position.x);
    const std::int64_t z = CellOf(position.z);
    if (x < minX_ || x >= minX_ + width_ || z < minZ_ || z >= minZ_ + height_) {
        return kNowhere;
    }
    return static_cast<std::int32_t>((z - minZ_) * width_ + (x - minX_));
}

std::int32_t EnemyGrid::CellFor(const glm::vec3& position) {
    std::int32_t cell = IndexOf(position);
    if (cell == kNowhere) {
        Grow(CellOf(position.x), CellOf(position.z));
        cell = IndexOf(position);
    }
    return cell;
}

void EnemyGrid::Grow(std::int64_t x, std::int64_t z) {
    std::int64_t x0 = x - kGrowthMargin;
    std::int64_t x1 = x + kGrowthMargin;
    std::int64_t z0 = z - kGrowthMargin;
    std::int64_t z1 = z + kGrowthMargin;
    if (width_ > 0) {
        // At least doubling on the side it grows, so that a walk across the map regrows it
        // only a few times.
        x0 = std::min(x0, x < minX_ ? minX_ - width_ : minX_);
        // For example, a first enemy in cell 0 gives cells -8 to 8, a width of 17. One in cell 9
        // then moves the upper edge to -8 + 34 - 1 = 25, while the lower edge stays at -8.
        x1 = std::max(x1, x >= minX_ + width_ ? minX_ + 2 * width_ - 1 : minX_ + width_ - 1);
        z0 = std::min(z0, z < minZ_ ? minZ_ - height_ : minZ_);
        z1 = std::max(z1, z >= minZ_ + height_ ? minZ_ + 2 * height_ - 1 : minZ_ + height_ - 1);
    }
    std::vector<std::vector<EnemyBase*>> old = std::move(cells_);
    minX_ = x0;
    minZ_ = z0;
    width_ = x1 - x0 + 1;
    height_ = z1 - z0 + 1;
    cells_.assign(static_cast<std::size_t>(width_ * height_), {});
    // Every cell counts as changed: the marks start again.
    stamps_.assign(cells_.size(), ++changes_);
    asideStamp_ = changes_;
    // Enemies in aside_ are not refiled: their index and slot do not depend on the bounds.
    for (const std::vector<EnemyBase*>& cell : old) {
        for (EnemyBase* enemy : cell) {
            // Where it stands now; one that stands beyond even the new bounds waits aside.
            const std::int32_t index = IndexOf(enemy->StandingPosition());
            Put(*enemy, index == kNowhere ? kAside : index);
        }
    }
}

void EnemyGrid::Mark(std::int32_t cell) {
    // The count only rises, so a new mark exceeds all earlier ones and must change the maximum of
    // any region that includes the cell.
    ++changes_;
    if (cell == kAside) {
        asideStamp_ = changes_;
    } else if (cell >= 0) {
        stamps_[static_cast<std::size_t>(cell)] = changes_;
    }
}

void EnemyGrid::Touch(const EnemyBase& enemy) {
    Mark(enemy._gridCell);
}

void EnemyGrid::Put(EnemyBase& enemy, std::int32_t cell) {
    Mark(cell);
    const glm::vec3 position = enemy.StandingPosition();
    enemy._gridPosition = position;
    // The cell's corner, to tell a move within it without dividing (a cell is 2 units wide, so
    // these are exact).
    if (cell >= 0) {
        enemy._gridCellCorner = glm::vec2(static_cast<float>(CellOf(position.x)) * kCellSize,
                                          static_cast<float>(CellOf(position.z)) * kCellSize);
    }
    std::vector<EnemyBase*>& bucket =
        cell == kAside ? aside_ : cells_[static_cast<std::size_t>(cell)];
    enemy._gridCell = cell;
    enemy._gridSlot = static_cast<std::int32_t>(bucket.size());
    bucket.push_back(&enemy);
}

void EnemyGrid::Take(EnemyBase& enemy) {
    Mark(enemy._gridCell);
    std::vector<EnemyBase*>& bucket =
        enemy._gridCell == kAside ? aside_ : cells_[static_cast<std::size_t>(enemy._gridCell)];
    const std::size_t slot = static_cast<std::size_t>(enemy._gridSlot);
    // The last entry fills the gap, so nothing shifts but the order in the bucket is lost. Taking
    // slot 1 of 4 moves the enemy in slot 3 to slot 1, and its own slot must follow.
    if (slot + 1 != bucket.size()) {
        EnemyBase* last = bucket.back();
        bucket[slot] = last;
        last->_gridSlot = enemy._gridSlot;
    }
    bucket.pop_back();
    enemy._gridCell = kNowhere;
    enemy._gridSlot = kNowhere;
}

void EnemyGrid::Add(EnemyBase& enemy) {
    if (enemy._gridCell != kNowhere) {
        Moved(enemy);
        return;
    }
    Put(enemy, CellFor(enemy.StandingPosition()));
    ++count_;
}

void EnemyGrid::Moved(EnemyBase& enemy) {
    if (enemy._gridCell == kNowhere) {
        return;
    }
    const glm::vec3 position = enemy.StandingPosition();
    if (position == enemy._gridPosition) {
        return;  // it stood still: nothing changed for the queries
    }
    const glm::vec2 corner = enemy._gridCellCorner;
    // The upper edges are excluded to match the floor in CellOf: with a corner at -4, x = -2
    // already belongs to the next cell.
    if (enemy._gridCell >= 0 && position.x >= corner.x && position.x < corner.x + kCellSize &&
        position.z >= corner.y && position.z < corner.y + kCellSize) {
        enemy._gridPosition = position;  // within its cell
        Mark(enemy._gridCell);
        return;
    }
    // This may grow the grid, which refiles this enemy at its new position. Its cell must
    // therefore be compared afterwards, and the two then match.
    const std::int32_t cell = CellFor(position);
    if (cell != enemy._gridCell) {
        Take(enemy);
        Put(enemy, cell);
    } else {
        enemy._gridPosition = position;
        Mark(cell);
    }
}

void EnemyGrid::Remove(EnemyBase& enemy) {
    if (enemy._gridCell == kNowhere) {
        return;
    }
    Take(enemy);
    --count_;
}

void EnemyGrid::Clear() {
    for (const std::vector<EnemyBase*>& cell : cells_) {
        for (EnemyBase* enemy : cell) {
            enemy->_gridCell = kNowhere;
            enemy->_gridSlot = kNowhere;
        }
    }
    for (EnemyBase* enemy : aside_) {
        enemy->_gridCell = kNowhere;
        enemy->_gridSlot = kNowhere;
    }
    cells_.clear();
    stamps_.clear();
    aside_.clear();
    // The change count is not reset: a restarted count could repeat an earlier value and make a
    // stale answer look current.
    asideStamp_ = ++changes_;
    width_ = 0;
    height_ = 0;
    count_ = 0;
}

}  // namespace skerry
