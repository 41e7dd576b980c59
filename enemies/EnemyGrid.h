#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/math/Saturating.h"

namespace skerry {

class EnemyBase;

// The active enemies by where they stand on the ground plane: a uniform grid of square cells,
// grown as enemies walk beyond it, so that a target query visits the enemies near its centre
// rather than all of them. It only finds candidates; the queries keep their exact tests.
// Enemies are added when they set off, told of every move, and removed when they leave.
class EnemyGrid {
public:
    static constexpr float kCellSize = 2.0f;  // a power of two: cell corners are exact
    // Beyond this distance from the origin (or at no number at all) an enemy is kept aside and
    // visited by every query: the grid never grows without bound.
    static constexpr float kFarthest = 100000.0f;

    void Add(EnemyBase& enemy);
    void Moved(EnemyBase& enemy);
    void Remove(EnemyBase& enemy);
    void Clear();
    std::size_t size() const { return count_; }

    // Calls visit(EnemyBase&) once for every enemy whose cell touches the square of half-side
    // `radius` around (centre.x, centre.z), in no particular order: every enemy within
    // `radius` of the centre on the ground plane is among them.
    template <class Visit>
    void ForEachNear(const glm::vec3& centre, float radius, Visit&& visit) const {
        for (EnemyBase* enemy : aside_) {
            visit(*enemy);
        }
        ForEachCellNear(centre, radius, [&](std::size_t cell) {
            for (EnemyBase* enemy : cells_[cell]) {
                visit(*enemy);
            }
        });
    }

    // Something of an enemy that a query reads changed (its health, pending damage or slow):
    // its cell is marked.
    void Touch(const EnemyBase& enemy);
    // The latest mark of the cells a query at `centre` and `radius` visits: while it stays
    // the same, no enemy entered, left, moved or changed there, and the query's answer is the
    // same as before.
    std::uint64_t LatestChangeNear(const glm::vec3& centre, float radius) const {
        std::uint64_t latest = asideStamp_;
        ForEachCellNear(centre, radius,
                        [&](std::size_t cell) { latest = std::max(latest, stamps_[cell]); });
        return latest;
    }

private:
    static constexpr std::int32_t kAside = -2;

    // Calls visit(cell index) for every cell a query at `centre` and `radius` visits.
    template <class Visit>
    void ForEachCellNear(const glm::vec3& centre, float radius, Visit&& visit) const {
        if (width_ == 0) {
            return;
        }
        if (!(std::isfinite(centre.x) && std::isfinite(centre.z) && radius < kFarthest)) {
            for (std::size_t cell = 0; cell < cells_.size(); ++cell) {
                visit(cell);
            }
            return;
        }
        if (!(radius >= 0.0f)) {
            return;
        }
        const std::int64_t x0 = std::max(CellOf(centre.x - radius), minX_);
        const std::int64_t x1 = std::min(CellOf(centre.x + radius), minX_ + width_ - 1);
        const std::int64_t z0 = std::max(CellOf(centre.z - radius), minZ_);
        const std::int64_t z1 = std::min(CellOf(centre.z + radius), minZ_ + height_ - 1);
        for (std::int64_t z = z0; z <= z1; ++z) {
            const std::size_t row = static_cast<std::size_t>((z - minZ_) * width_);
            for (std::int64_t x = x0; x <= x1; ++x) {
                visit(row + static_cast<std::size_t>(x - minX_));
            }
        }
    }
    void Mark(std::int32_t cell);
    static constexpr std::int32_t kNowhere = -1;

    static std::int64_t CellOf(float coordinate) {
        return engine::ClampToInt<std::int64_t>(std::floor(coordinate / kCellSize));
    }
    // The cell index of a position: kAside for one kept aside, kNowhere beyond the bounds.
    std::int32_t IndexOf(const glm::vec3& position) const;
    // The same, growing the grid to hold it.
    std::int32_t CellFor(const glm::vec3& position);
    void Grow(std::int64_t x, std::int64_t z);
    void Put(EnemyBase& enemy, std::int32_t cell);
    void Take(EnemyBase& enemy);

    std::vector<std::vector<EnemyBase*>> cells_;
    std::vector<EnemyBase*> aside_;
    std::vector<std::uint64_t> stamps_;  // by cell: the count of changes at its last one
    std::uint64_t asideStamp_ = 0;
    std::uint64_t changes_ = 0;
    std::int64_t minX_ = 0;
    std::int64_t minZ_ = 0;
    std::int64_t width_ = 0;
    std::int64_t height_ = 0;
    std::size_t count_ = 0;
};

}  // namespace skerry
