/*
 * Builds low-poly meshes from code and reworks finished ones. The Make functions lay out corners
 * and feed them to a MeshBuilder, which derives each face normal from the order of the corners;
 * Build then sets bounds and version and moves the mesh out. Corners must go round so that (b - a)
 * x (c - a) points out of the solid, as both the normals and FacesToward rest on that.
 * AppendTransformed, FacesToward and SimplifyByClustering work on mesh data directly; the first
 * changes its target, the other two return a new mesh.
 */
#include "engine/gfx/MeshBuilder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include <glm/gtc/constants.hpp>
#include <glm/gtc/matrix_inverse.hpp>

namespace engine {

namespace {

// A closed outline in the xz-plane, clockwise as seen from above.
using Outline = std::vector<glm::vec2>;

// The outline's second coordinate becomes z, not y.
glm::vec3 At(const glm::vec2& xz, float y) {
    return {xz.x, y, xz.y};
}

// The regular polygon the shapes about the y axis stand on; vertex 0 at +z, then towards +x,
// which is clockwise from above.
Outline RegularPolygon(float radius, int segments) {
    Outline outline;
    outline.reserve(static_cast<std::size_t>(segments));
    for (int i = 0; i < segments; ++i) {
        const float angle =
            glm::two_pi<float>() * static_cast<float>(i) / static_cast<float>(segments);
        // Radius 1 with 4 segments gives (0, 1), (1, 0), (0, -1) and (-1, 0).
        outline.emplace_back(radius * std::sin(angle), radius * std::cos(angle));
    }
    return outline;
}

// Walls between y0 and y1 and two caps fanned from outline[0], so the outline must be star-shaped
// about its first vertex.
void AddPrism(MeshBuilder& builder, const Outline& outline, float y0, float y1,
              const glm::vec4& capColor, const glm::vec4& sideColor) {
    const std::size_t n = outline.size();
    for (std::size_t i = 0; i < n; ++i) {
        const glm::vec2& p = outline[i];
        const glm::vec2& q = outline[(i + 1) % n];
        // Going down at p and up at q makes the wall face outward, given the clockwise outline.
        builder.AddQuad(At(p, y1), At(p, y0), At(q, y0), At(q, y1), sideColor);
    }
    // A fan over n points makes n - 2 triangles per cap. The lower cap swaps its last two corners
    // so that it faces down.
    for (std::size_t i = 1; i + 1 < n; ++i) {
        builder.AddTriangle(At(outline[0], y1), At(outline[i], y1), At(outline[i + 1], y1),
                            capColor);
        builder.AddTriangle(At(outline[0], y0), At(outline[i + 1], y0), At(outline[i], y0),
                            sideColor);
    }
}

// Adds a planar convex polygon facing away from `inside`, whichever way its vertices go round.
void AddFacingAway(MeshBuilder& builder, const std::vector<glm::vec3>& polygon,
                   const glm::vec3& inside, const glm::vec4& color) {
    glm::vec3 centroid(0.0f);
    for (const glm::vec3& p : polygon) {
        centroid += p;
    }
    centroid /= static_cast<float>(polygon.size());
    // The first three points set the facing, so they must exist and not lie on one line. If their
    // normal points back towards `inside`, each triangle of the fan is added with two corners
    // swapped.
    const glm::vec3 turn = glm::cross(polygon[1] - polygon[0], polygon[2] - polygon[0]);
    const bool reversed = glm::dot(turn, centroid - inside) < 0.0f;
    for (std::size_t i = 1; i + 1 < polygon.size(); ++i) {
        if (reversed) {
            builder.AddTriangle(polygon[0], polygon[i + 1], polygon[i], color);
        } else {
            builder.AddTriangle(polygon[0], polygon[i], polygon[i + 1], color);
        }
    }
}

}  // namespace

MeshBuilder::MeshBuilder(std::string name) {
    mesh_.name = std::move(name);
}

void MeshBuilder::AddTriangle(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                              const glm::vec4& color) {
    const glm::vec3 turn = glm::cross(b - a, c - a);
    const float length = glm::length(turn);
    // A triangle without area has no normal, and dividing by its length would put NaN in the
    // vertices. The negated test drops NaN input as well.
    if (!(length > 0.0f)) {
        return;
    }
    const glm::vec3 normal = turn / length;
    const auto first = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (const glm::vec3& p : {a, b, c}) {
        mesh_.vertices.push_back(Vertex{p, normal, color});
    }
    mesh_.indices.insert(mesh_.indices.end(), {first, first + 1, first + 2});
}

void MeshBuilder::AddQuad(const glm::vec3& a, const glm::vec3& b, const glm::vec3& c,
                          const glm::vec3& d, const glm::vec4& color) {
    // A flat quad's two triangles share its normal, so they share their vertices too: four
    // vertices to shade instead of six. One that bends, or has a side of no length, is drawn as
    // two triangles of their own.
    const glm::vec3 first = glm::cross(b - a, c - a);
    const glm::vec3 second = glm::cross(c - a, d - a);
    const float firstLength = glm::length(first);
    const float secondLength = glm::length(second);
    // The limit of 0.99999 lets the two normals differ by about a quarter of a degree. When one
    // half has no area, AddTriangle drops that half and keeps the other.
    if (!(firstLength > 0.0f) || !(secondLength > 0.0f) ||
        glm::dot(first / firstLength, second / secondLength) < 0.99999f) {
        AddTriangle(a, b, c, color);
        AddTriangle(a, c, d, color);
        return;
    }
    const glm::vec3 normal = first / firstLength;
    const auto at = static_cast<std::uint32_t>(mesh_.vertices.size());
    for (const glm::vec3& p : {a, b, c, d}) {
        mesh_.vertices.push_back(Vertex{p, normal, color});
    }
    mesh_.indices.insert(mesh_.indices.end(), {at, at + 1, at + 2, at, at + 2, at + 3});
}

// The mesh is moved out, so a builder is good for one Build.
Mesh MeshBuilder::Build() {
    mesh_.RecalculateBounds();
    mesh_.MarkChanged();
    return std::move(mesh_);
}

glm::vec4 ShadeColor(glm::vec4 c, float factor) {
    // Only the colour is scaled and clamped: 0.8 at a factor of 1.5 gives 1, not 1.2, and alpha
    // passes through.
    return {glm::clamp(glm::vec3(c) * factor, 0.0f, 1.0f), c.a};
}

Mesh MakeBox(glm::vec3 size, glm::vec4 color) {
    return MakeBox(size, color, color);
}

Mesh MakeBox(glm::vec3 size, glm::vec4 topColor, glm::vec4 sideColor) {
    MeshBuilder builder("Box");
    const glm::vec3 half = size * 0.5f;
    for (int axis = 0; axis < 3; ++axis) {
        for (const float sign : {1.0f, -1.0f}) {
            // u x v points out of the face, so (-u-v), (+u-v), (+u+v), (-u+v) go clockwise.
            glm::vec3 n(0.0f), u(0.0f), v(0.0f);
            n[axis] = sign * half[axis];
            u[(axis + 1) % 3] = half[(axis + 1) % 3];
            // v carries the sign as well, so that u x v turns round together with n on the
            // opposite face. For the top, n is along +y, u along +z and v along +x, and z x x
            // gives y.
            v[(axis + 2) % 3] = sign * half[(axis + 2) % 3];
            const glm::vec4& color = (axis == 1 && sign > 0.0f) ? topColor : sideColor;
            builder.AddQuad(n - u - v, n + u - v, n + u + v, n - u + v, color);
        }
    }
    return builder.Build();
}

Mesh MakeBevelledBox(glm::vec3 size, float bevel, glm::vec4 top, glm::vec4 side) {
    // The cap leaves some of each flat face: a unit cube bevels by at most 0.45, which puts the
    // inner corners 0.05 from the centre on each axis and leaves faces 0.1 wide.
    bevel = std::min(bevel, 0.45f * std::min({size.x, size.y, size.z}));
    // Without a bevel the strips and corners would have no area, so a plain box does.
    if (!(bevel > 0.0f)) {
        Mesh box = MakeBox(size, top, side);
        box.name = "BevelledBox";
        return box;
    }
    MeshBuilder builder("BevelledBox");
    const glm::vec3 outer = size * 0.5f;
    const glm::vec3 inner = outer - bevel;
    const glm::vec3 centre(0.0f);
    // The solid is convex about its centre, so every piece faces away from the origin.
    constexpr std::array<float, 2> kSigns{-1.0f, 1.0f};

    // Pairing each axis with the next one visits every edge direction once: 3 axes by 2 signs give
    // the 6 faces, and 2 more signs give the 12 edge strips.
    for (int i = 0; i < 3; ++i) {
        const int j = (i + 1) % 3;
        const int k = (i + 2) % 3;
        for (const float s : kSigns) {
            // The face on axis i, inset by the bevel.
            std::vector<glm::vec3> face(4);
            const std::array<glm::vec2, 4> corners{
                {{-1.0f, -1.0f}, {1.0f, -1.0f}, {1.0f, 1.0f}, {-1.0f, 1.0f}}};
            for (std::size_t c = 0; c < 4; ++c) {
                face[c][i] = s * outer[i];
                face[c][j] = corners[c].x * inner[j];
                face[c][k] = corners[c].y * inner[k];
            }
            AddFacingAway(builder, face, centre, (i == 1 && s > 0.0f) ? top : side);

            // The cut edge running along axis k between the faces on axes i and j.
            for (const float t : kSigns) {
                std::vector<glm::vec3> strip(4);
                for (std::size_t c = 0; c < 4; ++c) {
                    // Corners 0 and 3 lie on the face of axis i, 1 and 2 on that of axis j. With k
                    // changing sign between 1 and 2, the points run round the strip without
                    // crossing.
                    const bool onI = c == 0 || c == 3;
                    strip[c][i] = s * (onI ? outer[i] : inner[i]);
                    strip[c][j] = t * (onI ? inner[j] : outer[j]);
                    strip[c][k] = (c < 2 ? -1.0f : 1.0f) * inner[k];
                }
                AddFacingAway(builder, strip, centre, side);
            }
        }
    }
    for (const float sx : kSigns) {
        for (const float sy : kSigns) {
            for (const float sz : kSigns) {
                const glm::vec3 s(sx, sy, sz);
                // All three points start at the inner corner, and each is then pushed out along
                // one axis. A size of 2 with a bevel of 0.2 gives (1, 0.8, 0.8), (0.8, 1, 0.8) and
                // (0.8, 0.8, 1).
                std::vector<glm::vec3> corner(3, s * inner);
                for (int axis = 0; axis < 3; ++axis) {
                    corner[static_cast<std::size_t>(axis)][axis] = s[axis] * outer[axis];
                }
                AddFacingAway(builder, corner, centre, side);
            }
        }
    }
    return builder.Build();
}

Mesh MakeCylinder(float radius, float height, int segments, glm::vec4 color) {
    MeshBuilder builder("Cylinder");
    // Stands on y = 0 and rises to the height, unlike the boxes, which are centred on the origin.
    // Fewer than 3 segments count as 3.
    AddPrism(builder, RegularPolygon(radius, std::max(segments, 3)), 0.0f, height, color, color);
    return builder.Build();
}

Mesh MakeCone(float radius, float height, int segments, glm::vec4 color) {
    MeshBuilder builder("Cone");
    const Outline base = RegularPolygon(radius, std::max(segments, 3));
    const glm::vec3 apex(0.0f, height, 0.0f);
    const std::size_t n = base.size();
    for (std::size_t i = 0; i < n; ++i) {
        builder.AddTriangle(At(base[i], 0.0f), At(base[(i + 1) % n], 0.0f), apex, color);
    }
    // The base faces down, so its fan runs against the outline's order.
    for (std::size_t i = 1; i + 1 < n; ++i) {
        builder.AddTriangle(At(base[0], 0.0f), At(base[i + 1], 0.0f), At(base[i], 0.0f), color);
    }
    return builder.Build();
}

Mesh MakeSphere(float radius, int rings, int segments, glm::vec4 color) {
    MeshBuilder builder("Sphere");
    // Two rings at least, so that the band at the top pole and the one at the bottom pole are
    // different bands.
    rings = std::max(rings, 2);
    segments = std::max(segments, 3);
    // Ring k lies at polar angle pi * k / rings; the poles are set exactly so their triangles
    // meet in one point.
    std::vector<Outline> circles;
    std::vector<float> heights;
    for (int k = 0; k <= rings; ++k) {
        const float polar = glm::pi<float>() * static_cast<float>(k) / static_cast<float>(rings);
        const bool pole = k == 0 || k == rings;
        circles.push_back(RegularPolygon(pole ? 0.0f : radius * std::sin(polar), segments));
        heights.push_back(k == 0 ? radius : k == rings ? -radius : radius * std::cos(polar));
    }
    const auto n = static_cast<std::size_t>(segments);
    for (std::size_t k = 0; k < circles.size() - 1; ++k) {
        const Outline& upper = circles[k];
        const Outline& lower = circles[k + 1];
        for (std::size_t i = 0; i < n; ++i) {
            const std::size_t next = (i + 1) % n;
            const glm::vec3 a = At(lower[i], heights[k + 1]);
            const glm::vec3 b = At(lower[next], heights[k + 1]);
            const glm::vec3 c = At(upper[next], heights[k]);
            const glm::vec3 d = At(upper[i], heights[k]);
            // At the top pole c and d are the same point, and at the bottom pole a and b are, so
            // one triangle covers what would be a quad.
            if (k == 0) {
                builder.AddTriangle(a, b, c, color);
            } else if (k + 2 == circles.size()) {
                builder.AddTriangle(a, c, d, color);
            } else {
                builder.AddQuad(a, b, c, d, color);
            }
        }
    }
    return builder.Build();
}

Mesh MakePlane(float width, float depth, glm::vec4 color, int subdivisionsX, int subdivisionsZ) {
    MeshBuilder builder("Plane");
    const int nx = std::max(subdivisionsX, 1);
    const int nz = std::max(subdivisionsZ, 1);
    const auto x = [&](int i) {
        // Centred on the origin: a width of 10 in 2 parts gives -5, 0 and 5. Neighbouring cells
        // compute a shared edge from the same index, so they meet without a gap.
        return width * (static_cast<float>(i) / static_cast<float>(nx) - 0.5f);
    };
    const auto z = [&](int i) {
        return depth * (static_cast<float>(i) / static_cast<float>(nz) - 0.5f);
    };
    for (int iz = 0; iz < nz; ++iz) {
        for (int ix = 0; ix < nx; ++ix) {
            builder.AddQuad({x(ix), 0.0f, z(iz)}, {x(ix), 0.0f, z(iz + 1)},
                            {x(ix + 1), 0.0f, z(iz + 1)}, {x(ix + 1), 0.0f, z(iz)}, color);
        }
    }
    return builder.Build();
}

Mesh MakeArrow(float length, float width, float thickness, glm::vec4 color) {
    MeshBuilder builder("Arrow");
    const float tip = 0.5f * length;
    const float tail = -tip;
    // The head takes up to 40% of the length, but no more than the width. Length 2 and width 1
    // give a tip at 1, a neck at 1 - 0.8 = 0.2 and a tail at -1, all along z.
    const float neck = tip - std::min(0.4f * length, width);
    const float head = 0.5f * width;
    const float shaft = 0.45f * head;
    // Clockwise from the tip; star-shaped about the tip, so the caps fan from there.
    const Outline outline{{0.0f, tip},    {head, neck},   {shaft, neck}, {shaft, tail},
                          {-shaft, tail}, {-shaft, neck}, {-head, neck}};
    AddPrism(builder, outline, -0.5f * thickness, 0.5f * thickness, color, color);
    return builder.Build();
}

// `part` must be a different mesh from `into`, whose vertices grow while those of `part` are read.
void AppendTransformed(Mesh& into, const Mesh& part, const glm::mat4& transform,
                       std::optional<glm::vec4> tint) {
    // The inverse transpose keeps normals at right angles to their faces under uneven scaling. It
    // needs a transform that can be inverted, so no axis may be scaled to 0.
    const glm::mat3 normalMatrix = glm::inverseTranspose(glm::mat3(transform));
    // A mirroring transform reverses the corner order, so two corners of each triangle are swapped
    // below to keep the faces pointing out.
    const bool mirrors = glm::determinant(glm::mat3(transform)) < 0.0f;
    const bool wasEmpty = into.vertices.empty();
    const auto offset = static_cast<std::uint32_t>(into.vertices.size());

    // The old bounds are widened, not recomputed, so they must fit the vertices already in `into`.
    glm::vec3 low = into.boundsMin;
    glm::vec3 high = into.boundsMax;
    // An empty mesh starts from the first new vertex; its default bounds would otherwise pull in
    // the origin, turning a part from 5 to 6 into one from 0 to 6.
    if (wasEmpty && !part.vertices.empty()) {
        low = high = glm::vec3(transform * glm::vec4(part.vertices.front().position, 1.0f));
    }
    for (const Vertex& v : part.vertices) {
        Vertex out;
        out.position = glm::vec3(transform * glm::vec4(v.position, 1.0f));
        out.normal = glm::normalize(normalMatrix * v.normal);
        out.color = tint ? v.color * *tint : v.color;
        low = glm::min(low, out.position);
        high = glm::max(high, out.position);
        into.vertices.push_back(out);
    }
    for (std::size_t t = 0; t + 2 < part.indices.size(); t += 3) {
        const std::uint32_t a = part.indices[t];
        const std::uint32_t b = part.indices[t + 1];
        const std::uint32_t c = part.indices[t + 2];
        // Indices of the part count from its own first vertex, so they shift by the number of
        // vertices that were there before.
        into.indices.insert(into.indices.end(),
                            {offset + a, offset + (mirrors ? c : b), offset + (mirrors ? b : c)});
    }
    into.boundsMin = low;
    into.boundsMax = high;
    into.MarkChanged();
}

Mesh FacesToward(const Mesh& mesh, glm::vec3 direction) {
    Mesh kept;
    kept.name = mesh.name;
    // The direction needs a length above 0 to be normalized.
    const glm::vec3 toward = glm::normalize(direction);
    constexpr std::uint32_t kNone = 0xFFFFFFFFu;
    // Maps each source vertex to its copy, so that triangles sharing a vertex go on sharing it and
    // vertices no kept face uses are left out.
    std::vector<std::uint32_t> copied(mesh.vertices.size(), kNone);
    for (std::size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
        const glm::vec3 a = mesh.vertices[mesh.indices[t]].position;
        const glm::vec3 b = mesh.vertices[mesh.indices[t + 1]].position;
        const glm::vec3 c = mesh.vertices[mesh.indices[t + 2]].position;
        // The builder's winding: a front face's normal is (b - a) x (c - a).
        const glm::vec3 out = glm::cross(b - a, c - a);
        const float length = glm::length(out);
        // A cosine of 0.5 keeps faces turned up to 60 degrees away from the direction. The length
        // is tested first so that a face without area is not divided by zero.
        if (length <= 0.0f || glm::dot(out / length, toward) < 0.5f) {
            continue;
        }
        for (std::size_t k = 0; k < 3; ++k) {
            const std::uint32_t source = mesh.indices[t + k];
            if (copied[source] == kNone) {
                copied[source] = static_cast<std::uint32_t>(kept.vertices.size());
                kept.vertices.push_back(mesh.vertices[source]);
            }
            kept.indices.push_back(copied[source]);
        }
    }
    kept.RecalculateBounds();
    return kept;
}

// Lays a grid over the mesh, merges the vertices of each cell that face the same way into their
// average and rebuilds the triangles on the merged ones. An empty mesh or a cell count below 1
// gives a mesh with only a name.
Mesh SimplifyByClustering(const Mesh& mesh, int cells) {
    Mesh simple;
    simple.name = mesh.name + "_Far";
    if (mesh.vertices.empty() || cells < 1) {
        return simple;
    }
    glm::vec3 low = mesh.vertices.front().position;
    glm::vec3 high = low;
    for (const Vertex& v : mesh.vertices) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
    }
    const glm::vec3 extent = high - low;
    const float longest = std::max({extent.x, extent.y, extent.z});
    // Cells are cubes sized by the longest side: 8 units in 4 cells give a step of 2. A mesh with
    // no extent gets a step of 1 to avoid dividing by zero.
    const float step = longest > 0.0f ? longest / static_cast<float>(cells) : 1.0f;
    struct Cluster {
        glm::vec3 position{0.0f};
        glm::vec3 normal{0.0f};
        glm::vec4 color{0.0f};
        int count = 0;
    };
    std::map<std::array<int, 4>, std::uint32_t> index;
    std::vector<Cluster> clusters;
    std::vector<std::uint32_t> clusterOf(mesh.vertices.size());
    for (std::size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vertex& v = mesh.vertices[i];
        const glm::vec3 at = (v.position - low) / step;
        // Vertices that face different ways stay apart, so a top keeps its own colour.
        const glm::vec3 n = glm::abs(v.normal);
        const int axis = n.x >= n.y && n.x >= n.z ? 0 : (n.y >= n.z ? 1 : 2);
        // Numbers the six facings from 0 to 5: a normal of (0, -1, 0) has axis 1 and a negative
        // sign, which makes 3.
        const int facing = 2 * axis + (v.normal[axis] < 0.0f ? 1 : 0);
        // The far edge falls on index `cells` itself, as 8 / 2 = 4 does with 4 cells; the min
        // stops rounding from going past it.
        const std::array<int, 4> key{std::min(static_cast<int>(at.x), cells),
                                     std::min(static_cast<int>(at.y), cells),
                                     std::min(static_cast<int>(at.z), cells), facing};
        // emplace keeps an existing entry, so slot holds the cluster's index either way. A new key
        // takes the present size, which is where emplace_back then puts the cluster.
        const auto [slot, added] = index.emplace(key, static_cast<std::uint32_t>(clusters.size()));
        if (added) {
            clusters.emplace_back();
        }
        Cluster& cluster = clusters[slot->second];
        cluster.position += v.position;
        cluster.normal += v.normal;
        cluster.color += v.color;
        ++cluster.count;
        clusterOf[i] = slot->second;
    }
    for (const Cluster& cluster : clusters) {
        const float n = static_cast<float>(cluster.count);
        const float length = glm::length(cluster.normal);
        simple.vertices.push_back(
            Vertex{cluster.position / n,
                   length > 0.0f ? cluster.normal / length : glm::vec3(0.0f, 1.0f, 0.0f),
                   cluster.color / n});
    }
    std::set<std::array<std::uint32_t, 3>> kept;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        std::array<std::uint32_t, 3> t{clusterOf[mesh.indices[i]], clusterOf[mesh.indices[i + 1]],
                                       clusterOf[mesh.indices[i + 2]]};
        if (t[0] == t[1] || t[1] == t[2] || t[0] == t[2]) {
            continue;  // collapsed
        }
        // The same triangle once, whichever corner it starts from.
        std::array<std::uint32_t, 3> key = t;
        // Rotating, unlike sorting, keeps the winding: (5, 2, 7) becomes (2, 7, 5), while its back
        // side (5, 7, 2) becomes (2, 5, 7) and is kept as a separate face.
        std::rotate(key.begin(), std::min_element(key.begin(), key.end()), key.end());
        if (!kept.insert(key).second) {
            continue;
        }
        simple.indices.insert(simple.indices.end(), t.begin(), t.end());
    }
    simple.RecalculateBounds();
    return simple;
}

}  // namespace engine
