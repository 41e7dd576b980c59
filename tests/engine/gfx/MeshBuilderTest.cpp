/*
 * Builds meshes through the shape makers, `AddQuad`, `AppendTransformed`, `SimplifyByClustering`
 * and `FacesToward`, then measures the resulting vertices and indices instead of comparing them
 * with stored meshes. A table of shapes feeds two parameterised fixtures: one takes the whole
 * table, the other takes the entries that enclose a volume. The helpers at the top turn index
 * triples into triangles, and triangles into turn vectors and signed volumes, so winding, normals
 * and closedness are judged by geometry. Expected volumes come from separate formulas for the same
 * faceted solids. Tests of single functions follow the table-driven ones.
 */
#include "engine/gfx/MeshBuilder.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <glm/ext/matrix_clip_space.hpp>
#include <glm/ext/matrix_transform.hpp>
#include <glm/gtc/constants.hpp>

namespace engine {
namespace {

constexpr float kTolerance = 1e-5f;

// The three corners are references into the mesh's vertex array, not copies. A `Triangle` is valid
// while that mesh lives and its vertices are not reallocated, so take it from a named mesh and
// never from a temporary one.
struct Triangle {
    const Vertex& a;
    const Vertex& b;
    const Vertex& c;
};

// Reads the index triple starting at 3t and follows it to the vertices. Nothing is range-checked
// here, so t must be below `triangleCount()` and the indices must be in range.
Triangle TriangleAt(const Mesh& mesh, std::size_t t) {
    return {mesh.vertices[mesh.indices[3 * t]], mesh.vertices[mesh.indices[3 * t + 1]],
            mesh.vertices[mesh.indices[3 * t + 2]]};
}

// The cross product of two edges: its direction follows the order of the corners and its length is
// twice the area. For (0,0,0), (0,0,1), (1,0,1) the edges are (0,0,1) and (1,0,1), which gives
// (0,1,0): facing up, with an area of 0.5.
glm::vec3 Turn(const Triangle& t) {
    return glm::cross(t.b.position - t.a.position, t.c.position - t.a.position);
}

// The divergence theorem over the surface: positive when the turns point outwards.
float SignedVolume(const Mesh& mesh, std::size_t firstTriangle = 0) {
    float volume = 0.0f;
    for (std::size_t t = firstTriangle; t < mesh.triangleCount(); ++t) {
        const Triangle tri = TriangleAt(mesh, t);
        // A triangle and the origin span a tetrahedron of signed volume a·(b×c)/6. Over a closed
        // surface the parts outside the solid cancel, so the sum does not depend on where the mesh
        // stands. Starting at `firstTriangle` measures an appended part alone.
        volume += glm::dot(tri.a.position, glm::cross(tri.b.position, tri.c.position)) / 6.0f;
    }
    return volume;
}

// The polygon is cut into `sides` triangles that meet at its centre, with two edges of length
// `radius` each. With 8 sides and radius 1 the area is 4·sin 45°, about 2.83, less than the
// circle's 3.14, as a faceted shape needs.
float PolygonArea(float radius, int sides) {
    return 0.5f * static_cast<float>(sides) * radius * radius *
           std::sin(glm::two_pi<float>() / static_cast<float>(sides));
}

// The faceted sphere as a stack of frusta of regular polygons.
float FacetedSphereVolume(float radius, int rings, int segments) {
    float volume = 0.0f;
    for (int k = 0; k < rings; ++k) {
        const float polar0 = glm::pi<float>() * static_cast<float>(k) / static_cast<float>(rings);
        const float polar1 =
            glm::pi<float>() * static_cast<float>(k + 1) / static_cast<float>(rings);
        const float a0 = PolygonArea(radius * std::sin(polar0), segments);
        const float a1 = PolygonArea(radius * std::sin(polar1), segments);
        const float h = radius * (std::cos(polar0) - std::cos(polar1));
        // The volume of a frustum between two parallel, similar polygons. At a pole one area is
        // practically zero and this becomes a pyramid, h·a/3. `PolygonArea` squares the radius, so
        // a sine of pi that rounds slightly below zero cannot put a negative number under the
        // root.
        volume += h / 3.0f * (a0 + a1 + std::sqrt(a0 * a1));
    }
    return volume;
}

// One row of the shape table: how to make the mesh and what to expect of it. `name` becomes the
// test's suffix, so it must be unique and made of letters and digits. `meshName` may repeat, as it
// does for the two boxes. An unset `volume` or `interior` leaves the shape out of the checks that
// need it.
struct ShapeCase {
    std::string name;
    std::string meshName;
    std::size_t triangles;
    glm::vec3 boundsMin;
    glm::vec3 boundsMax;
    std::optional<float> volume;        // closed shapes only
    std::optional<glm::vec3> interior;  // convex shapes: a point every face looks away from
    std::function<Mesh()> make;
};

// GoogleTest finds this by argument lookup, so it must stay in the same namespace as `ShapeCase`.
// Without it a failure would print the parameter as raw bytes.
void PrintTo(const ShapeCase& c, std::ostream* os) {
    *os << c.name;
}

const glm::vec4 kRed{0.8f, 0.2f, 0.1f, 1.0f};
const glm::vec4 kGreen{0.3f, 0.7f, 0.2f, 1.0f};
// Ten sides put the cylinder's corners 36 degrees apart, starting on the z axis. Its widest
// corners along x are therefore at 72 and 108 degrees, where x is about 0.951 of the radius, while
// z reaches the full radius.
const float kSin72 = std::sin(glm::radians(72.0f));
const glm::vec3 kOrigin(0.0f);

// A bevelled box loses 2b^2 per unit of edge between the corners and 5/6 b^3 at each corner.
float BevelledVolume(glm::vec3 size, float b) {
    // The lengths left between the corners, one for each direction. Four edges run each way and
    // lose b²/2 in section, hence 2b²; eight corners at 5/6 b³ give 20/3 b³. For 2×1×3 with b =
    // 0.2 the lengths add up to 4.8, and 6 − 0.384 − 0.053 leaves about 5.563.
    const float edges = (size.x - 2.0f * b) + (size.y - 2.0f * b) + (size.z - 2.0f * b);
    return size.x * size.y * size.z - 2.0f * b * b * edges - 20.0f / 3.0f * b * b * b;
}

// The table is built on the first call and shared by reference afterwards. The rows hold
// functions, so a mesh is made only when a test asks for it. Triangle counts follow from the
// facets: the bevelled box has 6 faces and 12 edge strips of two triangles and 8 corner triangles,
// 44 in all, and the sphere has 2·12·(6−1) = 120.
const std::vector<ShapeCase>& Shapes() {
    static const std::vector<ShapeCase> cases{
        {"Box", "Box", 12, glm::vec3(-1.0f, -0.5f, -1.5f), glm::vec3(1.0f, 0.5f, 1.5f), 6.0f,
         kOrigin, [] { return MakeBox(glm::vec3(2.0f, 1.0f, 3.0f), kRed); }},
        {"TwoColourBox", "Box", 12, glm::vec3(-0.5f, -0.125f, -0.5f), glm::vec3(0.5f, 0.125f, 0.5f),
         0.25f, kOrigin, [] { return MakeBox(glm::vec3(1.0f, 0.25f, 1.0f), kGreen, kRed); }},
        {"BevelledBox", "BevelledBox", 44, glm::vec3(-1.0f, -0.5f, -1.5f),
         glm::vec3(1.0f, 0.5f, 1.5f), BevelledVolume(glm::vec3(2.0f, 1.0f, 3.0f), 0.2f), kOrigin,
         [] { return MakeBevelledBox(glm::vec3(2.0f, 1.0f, 3.0f), 0.2f, kGreen, kRed); }},
        // The bevel is clamped to 0.45 of the smallest side, or left off.
        {"DeepBevel", "BevelledBox", 44, glm::vec3(-0.5f), glm::vec3(0.5f),
         BevelledVolume(glm::vec3(1.0f), 0.45f), kOrigin,
         [] { return MakeBevelledBox(glm::vec3(1.0f), 5.0f, kGreen, kRed); }},
        {"NoBevel", "BevelledBox", 12, glm::vec3(-0.5f, -1.0f, -0.5f), glm::vec3(0.5f, 1.0f, 0.5f),
         2.0f, kOrigin,
         [] { return MakeBevelledBox(glm::vec3(1.0f, 2.0f, 1.0f), 0.0f, kGreen, kRed); }},
        {"Cylinder", "Cylinder", 36, glm::vec3(-0.5f * kSin72, 0.0f, -0.5f),
         glm::vec3(0.5f * kSin72, 2.0f, 0.5f), PolygonArea(0.5f, 10) * 2.0f,
         glm::vec3(0.0f, 1.0f, 0.0f), [] { return MakeCylinder(0.5f, 2.0f, 10, kRed); }},
        {"Cone", "Cone", 14, glm::vec3(-1.0f, 0.0f, -1.0f), glm::vec3(1.0f, 3.0f, 1.0f),
         PolygonArea(1.0f, 8) * 3.0f / 3.0f, glm::vec3(0.0f, 1.0f, 0.0f),
         [] { return MakeCone(1.0f, 3.0f, 8, kRed); }},
        {"Sphere", "Sphere", 120, glm::vec3(-1.5f), glm::vec3(1.5f),
         FacetedSphereVolume(1.5f, 6, 12), kOrigin, [] { return MakeSphere(1.5f, 6, 12, kRed); }},
        {"Plane", "Plane", 12, glm::vec3(-2.0f, 0.0f, -1.0f), glm::vec3(2.0f, 0.0f, 1.0f),
         std::nullopt, std::nullopt, [] { return MakePlane(4.0f, 2.0f, kGreen, 3, 2); }},
        // Head 1 wide and 0.8 long, shaft 0.45 wide and 1.2 long, 0.2 thick.
        {"Arrow", "Arrow", 24, glm::vec3(-0.5f, -0.1f, -1.0f), glm::vec3(0.5f, 0.1f, 1.0f),
         (0.4f + 0.54f) * 0.2f, std::nullopt, [] { return MakeArrow(2.0f, 1.0f, 0.2f, kRed); }},
    };
    return cases;
}

// Copies the rows that have a volume, which drops only the plane. `ClosedShapeTest` dereferences
// `volume` without checking it, so its parameters must come from here.
std::vector<ShapeCase> ClosedShapes() {
    std::vector<ShapeCase> closed;
    for (const ShapeCase& c : Shapes()) {
        if (c.volume) {
            closed.push_back(c);
        }
    }
    return closed;
}

class ShapeTest : public ::testing::TestWithParam<ShapeCase> {};
// A fixture of its own, so that the watertight test can be instantiated with the narrower list
// while `ShapeTest` still runs on open shapes.
class ClosedShapeTest : public ShapeTest {};

TEST_P(ShapeTest, IndicesAreWholeTrianglesOnTheirFacesOwnVertices) {
    const Mesh mesh = GetParam().make();
    EXPECT_EQ(mesh.name, GetParam().meshName);
    ASSERT_EQ(mesh.indices.size() % 3, 0u);
    EXPECT_EQ(mesh.triangleCount(), GetParam().triangles);
    std::vector<int> uses(mesh.vertices.size(), 0);
    for (const std::uint32_t index : mesh.indices) {
        // This has to stop the test rather than just record a failure, because the next line
        // writes to `uses[index]`.
        ASSERT_LT(index, mesh.vertices.size());
        ++uses[index];
    }
    // A vertex serves one face: one triangle, or the two of a flat quad (the normals test
    // checks they lie in its plane). None is left unused.
    for (std::size_t v = 0; v < uses.size(); ++v) {
        EXPECT_GE(uses[v], 1) << "vertex " << v;
        EXPECT_LE(uses[v], 2) << "vertex " << v;
    }
}

TEST_P(ShapeTest, NormalsAreUnitFaceNormalsAlongTheTurn) {
    const Mesh mesh = GetParam().make();
    for (std::size_t t = 0; t < mesh.triangleCount(); ++t) {
        const Triangle tri = TriangleAt(mesh, t);
        const glm::vec3 turn = Turn(tri);
        // Normalising a zero-length turn would give NaN and make the checks below meaningless, so
        // a triangle with no area ends the test first.
        ASSERT_GT(glm::length(turn), 1e-4f) << "triangle " << t << " is degenerate";
        const glm::vec3 face = glm::normalize(turn);
        for (const Vertex* v : {&tri.a, &tri.b, &tri.c}) {
            EXPECT_NEAR(glm::length(v->normal), 1.0f, kTolerance) << "triangle " << t;
            // A dot product above 1 − 1e-5 keeps the normal within about a quarter of a degree of
            // the face. Since the turn comes from the corner order, a reversed winding fails here
            // even if the stored normal points outwards.
            EXPECT_GT(glm::dot(v->normal, face), 1.0f - kTolerance) << "triangle " << t;
        }
        if (GetParam().interior) {
            const glm::vec3 centroid = (tri.a.position + tri.b.position + tri.c.position) / 3.0f;
            // Seen from a point inside a convex solid, a face that looks outwards has its centroid
            // ahead along its normal. This catches a face whose winding and normal are both
            // reversed, which the check above would accept.
            EXPECT_GT(glm::dot(face, centroid - *GetParam().interior), 0.0f)
                << "triangle " << t << " faces inwards";
        }
    }
}

TEST_P(ShapeTest, BoundsCoverTheDocumentedExtents) {
    const Mesh mesh = GetParam().make();
    // `at(0)` throws on an empty mesh, so the test fails there instead of reading past the end.
    glm::vec3 low = mesh.vertices.at(0).position;
    glm::vec3 high = low;
    for (const Vertex& v : mesh.vertices) {
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
    }
    for (int axis = 0; axis < 3; ++axis) {
        EXPECT_NEAR(mesh.boundsMin[axis], GetParam().boundsMin[axis], kTolerance) << axis;
        EXPECT_NEAR(mesh.boundsMax[axis], GetParam().boundsMax[axis], kTolerance) << axis;
        // The table's extents are compared with a tolerance, but the stored bounds must equal the
        // smallest and largest vertex positions exactly, with no rounding or padding.
        EXPECT_EQ(mesh.boundsMin[axis], low[axis]) << axis;
        EXPECT_EQ(mesh.boundsMax[axis], high[axis]) << axis;
    }
}

TEST_P(ClosedShapeTest, IsWatertightWithItsVolume) {
    const Mesh mesh = GetParam().make();
    // The tolerance is relative, one part in ten thousand. The sum is signed, so a mesh turned
    // inside out gives a negative volume and fails.
    EXPECT_NEAR(SignedVolume(mesh), *GetParam().volume, 1e-4f * *GetParam().volume);

    // Every edge is met once each way, by exactly two triangles.
    using Point = std::array<float, 3>;
    // Edges are keyed by position and not by index, because neighbouring faces have separate
    // vertices at the same corner. Positions are compared exactly, so a corner must have the same
    // coordinates in each face that touches it.
    std::map<std::pair<Point, Point>, int> edges;
    const auto point = [](const Vertex& v) {
        return Point{v.position.x, v.position.y, v.position.z};
    };
    for (std::size_t t = 0; t < mesh.triangleCount(); ++t) {
        const Triangle tri = TriangleAt(mesh, t);
        // Each edge is counted in the direction its triangle walks it. Two neighbours wound the
        // same way walk their common edge in opposite directions: (a, b, c) goes from c to a, and
        // (a, c, d) goes from a to c. The diagonal of a quad obeys the same rule.
        ++edges[{point(tri.a), point(tri.b)}];
        ++edges[{point(tri.b), point(tri.c)}];
        ++edges[{point(tri.c), point(tri.a)}];
    }
    for (const auto& [edge, count] : edges) {
        EXPECT_EQ(count, 1);
        const auto reverse = edges.find({edge.second, edge.first});
        EXPECT_TRUE(reverse != edges.end() && reverse->second == 1) << "an open edge";
    }
}

INSTANTIATE_TEST_SUITE_P(MeshBuilder, ShapeTest, ::testing::ValuesIn(Shapes()),
                         [](const auto& info) { return info.param.name; });
INSTANTIATE_TEST_SUITE_P(MeshBuilder, ClosedShapeTest, ::testing::ValuesIn(ClosedShapes()),
                         [](const auto& info) { return info.param.name; });

TEST(MeshBuilderTest, BoxTopTurnsUpAndTakesTheTopColour) {
    const Mesh box = MakeBox({2.0f, 1.0f, 3.0f}, kGreen, kRed);
    int topTriangles = 0;
    for (std::size_t t = 0; t < box.triangleCount(); ++t) {
        const Triangle tri = TriangleAt(box, t);
        // Three corners are required because a side triangle can have two on the top edge. The
        // exact comparison works because half of 1.0 is exactly 0.5 in a float.
        const bool top =
            tri.a.position.y == 0.5f && tri.b.position.y == 0.5f && tri.c.position.y == 0.5f;
        topTriangles += top ? 1 : 0;
        if (top) {
            const glm::vec3 up = glm::normalize(Turn(tri));
            EXPECT_NEAR(up.y, 1.0f, kTolerance);
            EXPECT_EQ(tri.a.normal, glm::vec3(0.0f, 1.0f, 0.0f));
        }
        for (const Vertex* v : {&tri.a, &tri.b, &tri.c}) {
            EXPECT_EQ(v->color, top ? kGreen : kRed);
        }
    }
    EXPECT_EQ(topTriangles, 2);
}

// Through the left-handed view and projection the camera uses, faces towards the eye are
// clockwise on screen (x right, y up) and faces away counter-clockwise.
TEST(MeshBuilderTest, FrontFacesAreClockwiseOnScreen) {
    const std::vector<Mesh> meshes{MakeBox({2.0f, 1.0f, 3.0f}, kRed),
                                   MakeBevelledBox({1.0f, 1.0f, 1.0f}, 0.1f, kGreen, kRed),
                                   MakeSphere(1.0f, 6, 10, kRed)};
    // The view is aimed at the origin with +y as up, so an eye straight above or below would leave
    // `lookAtLH` without a sideways direction. The eye below the meshes is therefore set slightly
    // off the axis.
    const std::vector<glm::vec3> eyes{
        {3.0f, 4.0f, -5.0f}, {-4.0f, 2.0f, 3.0f}, {0.5f, -6.0f, 1.0f}, {0.0f, 0.0f, -8.0f}};
    const glm::mat4 projection =
        glm::perspectiveLH_NO(glm::radians(60.0f), 16.0f / 9.0f, 0.3f, 100.0f);
    for (const glm::vec3& eye : eyes) {
        const glm::mat4 clip =
            projection * glm::lookAtLH(eye, glm::vec3(0.0f), glm::vec3(0.0f, 1.0f, 0.0f));
        const auto ndc = [&](const Vertex& v) {
            const glm::vec4 p = clip * glm::vec4(v.position, 1.0f);
            // The division keeps the winding only where w, the depth in front of the eye, is
            // positive. The eyes are more than 5 units from the origin and the largest mesh
            // reaches less than 2, so no vertex lies behind the eye.
            return glm::vec2(p) / p.w;
        };
        for (const Mesh& mesh : meshes) {
            for (std::size_t t = 0; t < mesh.triangleCount(); ++t) {
                const Triangle tri = TriangleAt(mesh, t);
                // Positive when the eye is on the side of the triangle's plane that its normal
                // points to. This decides the expected winding in world space, apart from the
                // projection being tested.
                const float towards = glm::dot(tri.a.normal, eye - tri.a.position);
                if (std::abs(towards) < 1e-3f) {
                    continue;  // seen edge-on
                }
                const glm::vec2 a = ndc(tri.a);
                const glm::vec2 ab = ndc(tri.b) - a;
                const glm::vec2 ac = ndc(tri.c) - a;
                // Twice the signed area on screen, positive for counter-clockwise. Comparing the
                // two signs below also tests the faces turned away, which must come out
                // counter-clockwise.
                const float counterClockwise = ab.x * ac.y - ab.y * ac.x;
                EXPECT_EQ(counterClockwise<0.0f, towards> 0.0f)
                    << mesh.name << " triangle " << t << " from eye " << eye.x << "," << eye.y
                    << "," << eye.z;
            }
        }
    }
}

TEST(MeshBuilderTest, PlaneFacesUp) {
    const Mesh plane = MakePlane(3.0f, 5.0f, kGreen, 4, 2);
    ASSERT_EQ(plane.triangleCount(), 16u);
    float area = 0.0f;
    for (std::size_t t = 0; t < plane.triangleCount(); ++t) {
        const Triangle tri = TriangleAt(plane, t);
        EXPECT_EQ(tri.a.normal, glm::vec3(0.0f, 1.0f, 0.0f));
        EXPECT_EQ(tri.a.color, kGreen);
        // The y part of the turn is signed, so a triangle facing down would subtract its area. The
        // total reaches 3·5 = 15 only if the 16 triangles cover the plane facing up.
        area += 0.5f * Turn(tri).y;
    }
    EXPECT_NEAR(area, 15.0f, kTolerance);
}

TEST(MeshBuilderTest, ArrowTipIsTheHeadAlongPlusZ) {
    const Mesh arrow = MakeArrow(2.0f, 1.0f, 0.2f, kRed);
    int tipVertices = 0;
    for (const Vertex& v : arrow.vertices) {
        // The bound is itself one of the vertex positions, so the exact comparison finds the tip.
        // The count checked below keeps the loop from passing without having met one.
        if (v.position.z == arrow.boundsMax.z) {
            ++tipVertices;
            EXPECT_EQ(v.position.x, 0.0f);
        }
        if (std::abs(v.position.x) == 0.5f) {
            EXPECT_GT(v.position.z, 0.0f) << "the widest part is the head, ahead of the middle";
        }
    }
    EXPECT_GT(tipVertices, 0);
    EXPECT_EQ(arrow.boundsMax.z, 1.0f);
    EXPECT_EQ(arrow.boundsMax.z, -arrow.boundsMin.z);
}

TEST(MeshBuilderTest, ShadeColorScalesTheColourAndKeepsAlpha) {
    struct Case {
        glm::vec4 color;
        float factor;
        glm::vec4 expected;
    };
    // The second row would take blue to 0.8·1.5 = 1.2, which is held at 1. The third would go
    // negative and is held at 0. Alpha ignores the factor in each row.
    const std::vector<Case> cases{
        {{0.4f, 0.6f, 0.8f, 0.5f}, 0.5f, {0.2f, 0.3f, 0.4f, 0.5f}},
        {{0.4f, 0.6f, 0.8f, 1.0f}, 1.5f, {0.6f, 0.9f, 1.0f, 1.0f}},
        {{0.4f, 0.6f, 0.8f, 1.0f}, -1.0f, {0.0f, 0.0f, 0.0f, 1.0f}},
        {{0.4f, 0.6f, 0.8f, 0.7f}, 1.0f, {0.4f, 0.6f, 0.8f, 0.7f}},
    };
    for (const Case& c : cases) {
        const glm::vec4 shaded = ShadeColor(c.color, c.factor);
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(shaded[i], c.expected[i], kTolerance) << "factor " << c.factor;
        }
    }
}

TEST(MeshBuilderTest, BoxTurnedAQuarterAboutYKeepsAxisNormals) {
    Mesh turned;
    AppendTransformed(turned, MakeBox({2.0f, 1.0f, 3.0f}, kRed),
                      glm::rotate(glm::mat4(1.0f), glm::half_pi<float>(), {0.0f, 1.0f, 0.0f}));
    ASSERT_EQ(turned.triangleCount(), 12u);
    for (const Vertex& v : turned.vertices) {
        const glm::vec3 n = glm::abs(v.normal);
        // For a unit vector the absolute components add up to 1 only along an axis; a normal at 45
        // degrees between two axes would give about 1.41.
        EXPECT_NEAR(n.x + n.y + n.z, 1.0f, kTolerance);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, kTolerance);
    }
    // The long side now lies along x.
    EXPECT_NEAR(turned.boundsMax.x, 1.5f, kTolerance);
    EXPECT_NEAR(turned.boundsMax.z, 1.0f, kTolerance);
}

struct AppendCase {
    std::string name;
    std::function<Mesh()> make;
    glm::mat4 transform;
    std::optional<glm::vec4> tint;
};

TEST(MeshBuilderTest, AppendTransformedMovesTurnsAndTints) {
    const glm::mat4 identity(1.0f);
    // In glm the step written outermost acts on the points first, so the first box is turned and
    // then moved. The second case scales unevenly, which bends normals away from their faces if
    // they are treated like positions. The third mirrors, which reverses the winding unless the
    // corner order is swapped.
    const std::vector<AppendCase> cases{
        {"box turned and moved",
         [] {
             return MakeBox({2.0f, 1.0f, 3.0f}, kRed);
         },
         glm::rotate(glm::translate(identity, {3.0f, 0.0f, -2.0f}), glm::half_pi<float>(),
                     {0.0f, 1.0f, 0.0f}),
         std::nullopt},
        {"bevelled box stretched and tilted",
         [] {
             return MakeBevelledBox({1.0f, 1.0f, 1.0f}, 0.2f, kGreen, kRed);
         },
         glm::scale(glm::rotate(identity, glm::radians(30.0f), {1.0f, 0.0f, 0.0f}),
                    {1.0f, 3.0f, 0.5f}),
         glm::vec4(0.5f, 1.0f, 0.25f, 1.0f)},
        {"cylinder mirrored", [] { return MakeCylinder(1.0f, 2.0f, 7, kGreen); },
         glm::scale(glm::translate(identity, {0.0f, 1.0f, 0.0f}), {-1.0f, 1.0f, 2.0f}),
         glm::vec4(1.0f, 0.5f, 0.5f, 0.5f)},
    };
    for (const AppendCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Mesh part = c.make();
        // The target already holds a box, so the appended indices must be shifted by its vertex
        // count, and its own indices must stay as they were.
        Mesh merged = MakeBox({0.5f, 0.5f, 0.5f}, kRed);
        const Mesh before = merged;
        AppendTransformed(merged, part, c.transform, c.tint);

        ASSERT_EQ(merged.vertices.size(), before.vertices.size() + part.vertices.size());
        ASSERT_EQ(merged.indices.size(), before.indices.size() + part.indices.size());
        EXPECT_NE(merged.version(), before.version());
        for (std::size_t i = 0; i < before.indices.size(); ++i) {
            EXPECT_EQ(merged.indices[i], before.indices[i]);
        }
        for (const std::uint32_t index : merged.indices) {
            ASSERT_LT(index, merged.vertices.size());
        }
        for (std::size_t i = 0; i < part.vertices.size(); ++i) {
            const Vertex& from = part.vertices[i];
            // Appended vertices keep the part's order and come directly after the old ones, which
            // lets them be compared one by one.
            const Vertex& to = merged.vertices[before.vertices.size() + i];
            const glm::vec3 moved(c.transform * glm::vec4(from.position, 1.0f));
            EXPECT_LT(glm::length(to.position - moved), kTolerance);
            EXPECT_EQ(to.color, c.tint ? from.color * *c.tint : from.color);
        }
        for (std::size_t t = before.triangleCount(); t < merged.triangleCount(); ++t) {
            const Triangle tri = TriangleAt(merged, t);
            const glm::vec3 face = glm::normalize(Turn(tri));
            EXPECT_NEAR(glm::length(tri.a.normal), 1.0f, kTolerance);
            // The turn is taken from the transformed corners, so this ties the new normals to the
            // new faces under uneven scaling and mirroring alike.
            EXPECT_GT(glm::dot(tri.a.normal, face), 1.0f - kTolerance) << "triangle " << t;
        }
        // A linear map scales volume by the size of its determinant: 1.5 for the stretched box and
        // 2 for the mirrored cylinder. The sign is dropped because the merged part must still
        // enclose a positive volume after mirroring.
        const float scale = std::abs(glm::determinant(glm::mat3(c.transform)));
        EXPECT_NEAR(SignedVolume(merged, before.triangleCount()), scale * SignedVolume(part),
                    1e-4f * scale * SignedVolume(part));

        glm::vec3 low = merged.vertices[0].position;
        glm::vec3 high = low;
        for (const Vertex& v : merged.vertices) {
            low = glm::min(low, v.position);
            high = glm::max(high, v.position);
        }
        EXPECT_EQ(merged.boundsMin, low);
        EXPECT_EQ(merged.boundsMax, high);
    }
}

TEST(MeshBuilderTest, AppendingIntoAnEmptyMeshTakesThePartsBounds) {
    Mesh merged;
    AppendTransformed(merged, MakeCone(1.0f, 2.0f, 8, kRed),
                      glm::translate(glm::mat4(1.0f), {10.0f, 5.0f, 10.0f}));
    // The part stands clear of the origin, so bounds that started from a zero point would begin at
    // 0 instead of 9. Radius 1 about x = 10 gives 9 to 11, and height 2 from y = 5 gives 5 to 7.
    EXPECT_EQ(merged.boundsMin, glm::vec3(9.0f, 5.0f, 9.0f));
    EXPECT_EQ(merged.boundsMax, glm::vec3(11.0f, 7.0f, 11.0f));
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

TEST(SimplifyByClusteringTest, AFarStandInIsCoarserAndKeepsShapeAndColours) {
    const Mesh fine = MakeSphere(1.0f, 24, 32, glm::vec4(0.2f, 0.6f, 0.9f, 1.0f));
    const Mesh coarse = SimplifyByClustering(fine, 4);
    // The fine sphere has 2·32·23 = 1472 triangles, so the coarse one may have at most 294.
    EXPECT_LT(coarse.triangleCount() * 5, fine.triangleCount())
        << "a fifth of the triangles at most";
    EXPECT_GT(coarse.triangleCount(), 8u) << "still a closed-looking body";
    for (const Vertex& v : coarse.vertices) {
        EXPECT_LE(glm::length(v.position), 1.0f + 1e-4f) << "no vertex outside the original";
        // The source has a single colour, so mixing its vertices in any proportion must give back
        // the same blue.
        EXPECT_NEAR(v.color.b, 0.9f, 1e-4f);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-4f);
    }
    for (const std::uint32_t i : coarse.indices) {
        ASSERT_LT(i, coarse.vertices.size());
    }
    // Zero steps and an empty mesh are both accepted and give an empty result.
    EXPECT_TRUE(SimplifyByClustering(fine, 0).vertices.empty());
    EXPECT_TRUE(SimplifyByClustering(Mesh{}, 4).indices.empty());
}

TEST(MeshBuilderTest, AFlatQuadSharesItsVerticesAndABentOneDoesNot) {
    MeshBuilder flat("Flat");
    flat.AddQuad({0, 0, 0}, {0, 0, 1}, {1, 0, 1}, {1, 0, 0}, glm::vec4(1.0f));
    const Mesh shared = flat.Build();
    EXPECT_EQ(shared.vertices.size(), 4u);
    EXPECT_EQ(shared.triangleCount(), 2u);
    for (const Vertex& v : shared.vertices) {
        EXPECT_NEAR(v.normal.y, 1.0f, 1e-6f);
    }
    MeshBuilder bent("Bent");
    // Raising one corner by 0.5 takes the quad out of its plane. Whichever diagonal splits it, the
    // two normals have a dot product of about 0.8, between the limits checked below.
    bent.AddQuad({0, 0, 0}, {0, 0, 1}, {1, 0.5f, 1}, {1, 0, 0}, glm::vec4(1.0f));
    const Mesh own = bent.Build();
    EXPECT_EQ(own.vertices.size(), 6u) << "each half keeps its own normal";
    EXPECT_GT(glm::dot(own.vertices[0].normal, own.vertices[3].normal), 0.0f);
    EXPECT_LT(glm::dot(own.vertices[0].normal, own.vertices[3].normal), 0.999f);
    MeshBuilder line("Line");  // no area: nothing
    line.AddQuad({0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, glm::vec4(1.0f));
    EXPECT_TRUE(line.Build().vertices.empty());
}

TEST(FacesTowardTest, AThinSlabSeenFromAboveIsItsTop) {
    const Mesh slab = MakeBox({1.0f, 0.05f, 1.0f}, glm::vec4(0.1f, 0.8f, 0.1f, 1.0f),
                              glm::vec4(0.5f, 0.3f, 0.1f, 1.0f));
    const Mesh top = FacesToward(slab, {0.0f, 1.0f, 0.0f});
    ASSERT_EQ(top.triangleCount(), 2u);
    for (const Vertex& v : top.vertices) {
        EXPECT_NEAR(v.position.y, 0.025f, 1e-6f);
        EXPECT_NEAR(v.color.g, 0.8f, 1e-6f) << "the top's colour, not a side's";
    }
    for (const std::uint32_t i : top.indices) {
        ASSERT_LT(i, top.vertices.size());
    }
    // The arrow keeps its whole upper cap, and nothing faces a way the mesh has no face.
    const Mesh arrow = MakeArrow(0.42f, 0.3f, 0.03f, glm::vec4(1.0f));
    const Mesh cap = FacesToward(arrow, {0.0f, 1.0f, 0.0f});
    EXPECT_GT(cap.triangleCount(), 0u);
    // Under a third of the triangles rules out a result that also holds the lower cap or the
    // sides.
    EXPECT_LT(cap.triangleCount() * 3, arrow.triangleCount());
    EXPECT_NEAR(cap.boundsMax.z - cap.boundsMin.z, 0.42f, 1e-5f) << "tip to tail";
    // A plane has faces on its upper side only, so asking for those that look down returns an
    // empty mesh.
    EXPECT_EQ(
        FacesToward(MakePlane(1.0f, 1.0f, glm::vec4(1.0f)), {0.0f, -1.0f, 0.0f}).triangleCount(),
        0u);
}

TEST(SimplifyByClusteringTest, FacesTurnedDifferentWaysKeepTheirOwnColours) {
    // Even at one step for the whole box, its green top is not mixed with its brown sides.
    const glm::vec4 green(0.3f, 0.8f, 0.3f, 1.0f);
    const glm::vec4 brown(0.5f, 0.35f, 0.2f, 1.0f);
    // With one step the position alone cannot separate the top from the sides, so the direction of
    // the faces has to.
    const Mesh coarse = SimplifyByClustering(MakeBox(glm::vec3(1.0f), green, brown), 1);
    int tops = 0;
    for (const Vertex& v : coarse.vertices) {
        if (v.normal.y > 0.99f) {
            EXPECT_EQ(v.color, green);
            ++tops;
        } else {
            EXPECT_EQ(v.color, brown);
        }
    }
    // Without this the loop would also pass if the top had vanished.
    EXPECT_GT(tops, 0);
}

}  // namespace
}  // namespace engine
