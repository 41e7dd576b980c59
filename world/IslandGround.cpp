#include "world/IslandGround.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <tuple>
#include <vector>

#include "engine/gfx/MeshBuilder.h"

namespace skerry {

engine::Mesh IslandGround::Merge(const std::vector<Column>& columns, int rows, int cols) {
    engine::Mesh merged;
    merged.name = "IslandGround";
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const std::size_t index = static_cast<std::size_t>(r * cols + c);
            if (index >= columns.size() || !columns[index].mesh) {
                continue;
            }
            const glm::vec3 centre = columns[index].centre;
            const engine::Mesh& mesh = *columns[index].mesh;
            // Where each of the column's vertices went, so its faces share them as before.
            constexpr std::uint32_t kNone = 0xFFFFFFFFu;
            std::vector<std::uint32_t> copied(mesh.vertices.size(), kNone);
            for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
                const std::array<const engine::Vertex*, 3> corner{
                    &mesh.vertices[mesh.indices[i]], &mesh.vertices[mesh.indices[i + 1]],
                    &mesh.vertices[mesh.indices[i + 2]]};
                const glm::vec3 a = corner[0]->position + centre;
                const glm::vec3 b = corner[1]->position + centre;
                const glm::vec3 d = corner[2]->position + centre;
                glm::vec3 facing = glm::cross(b - a, d - a);
                const float area = glm::length(facing);
                if (area <= 0.0f) {
                    continue;
                }
                facing /= area;
                // The column is convex about its centre: its faces look away from it.
                if (glm::dot(facing, (a + b + d) / 3.0f - centre) < 0.0f) {
                    facing = -facing;
                }
                if (facing.y < -0.5f) {
                    continue;
                }
                for (std::size_t k = 0; k < 3; ++k) {
                    const std::uint32_t source = mesh.indices[i + k];
                    std::uint32_t& copy = copied[source];
                    if (copy == kNone) {
                        engine::Vertex moved = *corner[k];
                        moved.position += centre;
                        copy = static_cast<std::uint32_t>(merged.vertices.size());
                        merged.vertices.push_back(moved);
                    }
                    merged.indices.push_back(copy);
                }
            }
        }
    }
    // Kept for the island's life: no room beyond what it holds.
    merged.vertices.shrink_to_fit();
    merged.indices.shrink_to_fit();
    merged.RecalculateBounds();
    return merged;
}

namespace {

// One cell of the far form: its column's footprint centre, top and bottom in the island's
// space, and its colours.
struct FarCell {
    // Its y is the middle of the column's height; only x and z matter to the grid.
    glm::vec3 centre{0.0f};
    float top = 0.0f;
    float bottom = 0.0f;
    // Both colours stay white unless a vertex facing that way supplies one.
    glm::vec4 topColour{1.0f};
    glm::vec4 sideColour{1.0f};
};

std::optional<FarCell> FarCellOf(const IslandGround::Column& column) {
    if (!column.plain || column.plain->vertices.empty()) {
        return std::nullopt;
    }
    FarCell cell;
    glm::vec3 low(std::numeric_limits<float>::max());
    glm::vec3 high(std::numeric_limits<float>::lowest());
    for (const engine::Vertex& v : column.plain->vertices) {
        const glm::vec3 at = v.position + column.centre;
        low = glm::min(low, at);
        high = glm::max(high, at);
        const float up = glm::normalize(v.normal).y;
        if (up > 0.9f) {
            cell.topColour = v.color;
        } else if (std::abs(up) < 0.1f) {
            cell.sideColour = v.color;
        }
    }
    cell.centre = (low + high) * 0.5f;
    cell.top = high.y;
    cell.bottom = low.y;
    // A road cell's top takes the road's colour: from afar the road is part of the ground.
    if (column.roadColour) {
        cell.topColour = *column.roadColour;
    }
    return cell;
}

}  // namespace

engine::Mesh IslandGround::Far(const std::vector<Column>& columns, int rows, int cols) {
    std::vector<std::optional<FarCell>> grid(static_cast<std::size_t>(rows * cols));
    const auto slot = [cols](int r, int c) { return static_cast<std::size_t>(r * cols + c); };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (slot(r, c) < columns.size()) {
                grid[slot(r, c)] = FarCellOf(columns[slot(r, c)]);
            }
        }
    }
    const auto at = [&](int r, int c) -> const FarCell* {
        if (r < 0 || c < 0 || r >= rows || c >= cols || !grid[slot(r, c)]) {
            return nullptr;
        }
        return &*grid[slot(r, c)];
    };
    // The grid's steps in the island's space, from neighbouring centres: a cell covers half a
    // step either way, so the far form has no gaps.
    glm::vec3 rowStep(0.0f, 0.0f, 1.0f);
    glm::vec3 colStep(1.0f, 0.0f, 0.0f);
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            if (at(r, c) && at(r, c + 1)) {
                colStep = at(r, c + 1)->centre - at(r, c)->centre;
            }
            if (at(r, c) && at(r + 1, c)) {
                rowStep = at(r + 1, c)->centre - at(r, c)->centre;
            }
        }
    }
    rowStep.y = colStep.y = 0.0f;

    engine::MeshBuilder builder("IslandGround_Far");
    // The corner of cell (r, c) towards (r + dr, c + dc), each of dr, dc being -1 or +1, at
    // height y.
    const auto corner = [&](const FarCell& cell, float dr, float dc, float y) {
        glm::vec3 p = cell.centre + rowStep * (0.5f * dr) + colStep * (0.5f * dc);
        p.y = y;
        return p;
    };
    // A quad facing `outward`, whichever way the grid's rows and columns turn.
    const auto quad = [&](glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec4 colour,
                          glm::vec3 outward) {
        if (glm::dot(glm::cross(b - a, c - a), outward) < 0.0f) {
            std::swap(b, d);
        }
        builder.AddQuad(a, b, c, d, colour);
    };

    // Tops: rectangles grown along the columns, then down the rows, over cells of one top.
    std::vector<bool> done(grid.size(), false);
    const auto sameTop = [&](const FarCell* a, const FarCell& b) {
        return a != nullptr && a->top == b.top && a->topColour == b.topColour;
    };
    for (int r = 0; r < rows; ++r) {
        for (int c = 0; c < cols; ++c) {
            const FarCell* first = at(r, c);
            if (first == nullptr || done[slot(r, c)]) {
                continue;
            }
            int width = 1;
            while (c + width < cols && !done[slot(r, c + width)] &&
                   sameTop(at(r, c + width), *first)) {
                ++width;
            }
            int height = 1;
            for (bool grows = true; grows && r + height < rows;) {
                for (int k = 0; k < width; ++k) {
                    grows = grows && !done[slot(r + height, c + k)] &&
                            sameTop(at(r + height, c + k), *first);
                }
                height += grows ? 1 : 0;
            }
            for (int dr = 0; dr < height; ++dr) {
                for (int k = 0; k < width; ++k) {
                    done[slot(r + dr, c + k)] = true;
                }
            }
            const FarCell& last = *at(r + height - 1, c + width - 1);
            const FarCell& right = *at(r, c + width - 1);
            const FarCell& below = *at(r + height - 1, c);
            quad(corner(*first, -1.0f, -1.0f, first->top), corner(below, 1.0f, -1.0f, first->top),
                 corner(last, 1.0f, 1.0f, first->top), corner(right, -1.0f, 1.0f, first->top),
                 first->topColour, glm::vec3(0.0f, 1.0f, 0.0f));
        }
    }

    // Sides: per cell and side, the face from the lower ground beside it (or the column's
    // bottom at the island's edge) up to its top; runs along a side merge.
    struct Side {
        float low;
        float top;
        glm::vec4 colour;
        bool operator==(const Side&) const = default;
    };
    const int steps[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    for (const auto& step : steps) {
        const int dr = step[0];  // not a structured binding: clang before 16 cannot capture one
        const int dc = step[1];
        const bool alongColumns = dr != 0;  // a row-facing side runs along the columns
        const int lines = alongColumns ? rows : cols;
        const int length = alongColumns ? cols : rows;
        for (int line = 0; line < lines; ++line) {
            std::optional<Side> run;
            int runStart = 0;
            const auto sideAt = [&](int k) -> std::optional<Side> {
                const int r = alongColumns ? line : k;
                const int c = alongColumns ? k : line;
                const FarCell* cell = at(r, c);
                if (cell == nullptr) {
                    return std::nullopt;
                }
                const FarCell* beside = at(r + dr, c + dc);
                const float low = beside != nullptr ? beside->top : cell->bottom;
                if (low >= cell->top) {
                    return std::nullopt;
                }
                return Side{low, cell->top, cell->sideColour};
            };
            const auto emit = [&](int from, int to) {  // cells [from, to) of the line
                const int r0 = alongColumns ? line : from;
                const int c0 = alongColumns ? from : line;
                const int r1 = alongColumns ? line : to - 1;
                const int c1 = alongColumns ? to - 1 : line;
                const FarCell& a = *at(r0, c0);
                const FarCell& b = *at(r1, c1);
                const float fr = static_cast<float>(dr);
                const float fc = static_cast<float>(dc);
                // The two ends of the side's edge.
                const glm::vec3 p0 =
                    alongColumns ? corner(a, fr, -1.0f, 0.0f) : corner(a, -1.0f, fc, 0.0f);
                const glm::vec3 p1 =
                    alongColumns ? corner(b, fr, 1.0f, 0.0f) : corner(b, 1.0f, fc, 0.0f);
                quad(glm::vec3(p0.x, run->low, p0.z), glm::vec3(p0.x, run->top, p0.z),
                     glm::vec3(p1.x, run->top, p1.z), glm::vec3(p1.x, run->low, p1.z), run->colour,
                     rowStep * fr + colStep * fc);
            };
            for (int k = 0; k <= length; ++k) {
                const std::optional<Side> side = k < length ? sideAt(k) : std::nullopt;
                if (run && side == run) {
                    continue;
                }
                if (run) {
                    emit(runStart, k);
                }
                run = side;
                runStart = k;
            }
        }
    }
    engine::Mesh far = builder.Build();
    far.vertices.shrink_to_fit();
    far.indices.shrink_to_fit();
    return far;
}

}  // namespace skerry
