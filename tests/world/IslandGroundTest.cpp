// A standing island draws its cells as a few meshes, where something draws the match: the
// columns as one ground (nothing a view from above cannot show, and one plain solid from afar),
// the boulders, the roads and their arrows. Headless it draws nothing and keeps only its cells'
// boxes for taps.

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/gfx/MeshRenderer.h"
#include "tests/support/GameFixture.h"
#include "world/Island.h"
#include "world/IslandManager.h"
#include "world/Node.h"

namespace skerry {
namespace {

// A mesh's triangles with their corners, colour and turn (cross(b - a, d - a): the normal times
// twice the area).
struct Face {
    glm::vec3 a, b, d;
    glm::vec4 colour;
    glm::vec3 turn;
};

// Takes three indices per triangle and ignores an incomplete rest; an empty mesh gives an empty
// list. The colour is that of the first corner, which stands for the whole face only if its
// corners share one. For corners (0,0,0), (0,0,1) and (1,0,0) the turn is (0,1,0): facing up, with
// an area of half its length, 0.5.
std::vector<Face> FacesOf(const engine::Mesh& mesh) {
    std::vector<Face> faces;
    for (std::size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const engine::Vertex& first = mesh.vertices[mesh.indices[i]];
        const glm::vec3& b = mesh.vertices[mesh.indices[i + 1]].position;
        const glm::vec3& d = mesh.vertices[mesh.indices[i + 2]].position;
        faces.push_back({first.position, b, d, first.color,
                         glm::cross(b - first.position, d - first.position)});
    }
    return faces;
}

const engine::GameObject* Child(const Island& island, const std::string& name) {
    for (const engine::GameObject* child : island.gameObject().children()) {
        if (child->name() == name) {
            return child;
        }
    }
    return nullptr;
}

glm::vec4 TopColour(const engine::Mesh& mesh) {
    glm::vec4 colour(0.0f);
    for (const engine::Vertex& v : mesh.vertices) {
        colour = v.normal.y > 0.9f ? v.color : colour;
    }
    return colour;
}

class IslandGroundTest : public testing::GameFixture {
protected:
    IslandGroundTest() { presented = true; }
    void SetUp() override {
        GameFixture::SetUp();
        Frames(150);
    }
};

TEST_F(IslandGroundTest, TheHomesCellsAreAFewMeshesWithEveryTopAndNoUnderside) {
    Island& home = *hub().IslandManager->GetIslandByRowAndColIndex(0, 0);
    const CellLooks& looks = hub().Prefabs->Cells;
    const engine::GameObject* ground = Child(home, "Ground");
    ASSERT_NE(ground, nullptr);
    const auto* renderer = ground->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(renderer->isActiveAndEnabled());
    const engine::Mesh& mesh = *ground->GetComponent<engine::MeshFilter>()->mesh;

    constexpr int cells = 49;
    int tops = 0;
    int undersides = 0;
    for (const Face& f : FacesOf(mesh)) {
        const glm::vec3 n = glm::normalize(f.turn);
        tops += std::abs(n.y) > 0.99f && (f.a.y + f.b.y + f.d.y) / 3.0f > 0.0f;
        undersides += std::abs(n.y) > 0.99f && (f.a.y + f.b.y + f.d.y) / 3.0f < -0.5f;
    }
    EXPECT_EQ(tops, 2 * cells) << "every cell's top face";
    EXPECT_EQ(undersides, 0) << "no bottom face under the sea";
    EXPECT_NEAR(mesh.boundsMin.x, -3.5f, 0.05f);
    EXPECT_NEAR(mesh.boundsMax.x, 3.5f, 0.05f);
    EXPECT_NEAR(mesh.boundsMin.z, -3.5f, 0.05f);
    EXPECT_NEAR(mesh.boundsMax.z, 3.5f, 0.05f);

    // Seen from afar: one gapless solid whose tops cover the island, each cell's at its own
    // height and in its colour (a road's in the road's), with tops of one height merged and
    // far fewer triangles.
    ASSERT_EQ(renderer->farForms.size(), 1u);
    const engine::Mesh& far = *renderer->farForms.front().mesh;
    float topArea = 0.0f;
    int farTops = 0;
    const std::vector<Face> farFaces = FacesOf(far);
    for (const Face& f : farFaces) {
        if (glm::normalize(f.turn).y > 0.99f) {
            topArea += 0.5f * glm::length(f.turn);
            ++farTops;
        }
        EXPECT_GE(glm::normalize(f.turn).y, -0.01f) << "nothing faces down";
    }
    EXPECT_NEAR(topArea, 49.0f, 0.01f) << "the tops cover every cell, gaps included";
    EXPECT_LT(farTops, 2 * cells) << "tops of one height are merged";
    EXPECT_LT(far.triangleCount() * 3, mesh.triangleCount());
    int roads = 0;
    int blocks = 0;
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 7; ++c) {
            const Node* node = home.GetNodeByRowAndCol(r, c);
            ASSERT_NE(node, nullptr);
            const glm::vec3 centre =
                node->LocalPosition() + glm::vec3(0.0f, node->TopFaceHeight(), 0.0f);
            roads += node->HasRoadArrow();
            blocks += node->HasBlock();
            const glm::vec4 expected =
                node->HasRoadArrow()
                    ? TopColour(*looks.roadTop)
                    : TopColour(*looks.plainColumns[static_cast<std::size_t>(node->data->Height)]);
            bool covered = false;
            for (const Face& f : farFaces) {
                if (std::abs(f.a.y - centre.y) > 0.01f || std::abs(f.b.y - f.a.y) > 1e-4f ||
                    std::abs(f.d.y - f.a.y) > 1e-4f) {
                    continue;
                }
                const auto side = [&](glm::vec3 p, glm::vec3 q) {
                    return (q.x - p.x) * (centre.z - p.z) - (q.z - p.z) * (centre.x - p.x);
                };
                const float s1 = side(f.a, f.b), s2 = side(f.b, f.d), s3 = side(f.d, f.a);
                if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) {
                    covered = true;
                    EXPECT_EQ(f.colour, expected)
                        << "cell " << r << ", " << c << (node->HasRoadArrow() ? " (a road)" : "");
                    break;
                }
            }
            EXPECT_TRUE(covered) << "cell " << r << ", " << c << " keeps its height from afar";
        }
    }
    ASSERT_GT(roads, 0);
    ASSERT_GT(blocks, 0);
    EXPECT_GT(renderer->farForms.front().belowPixels, 4.0f * looks.columnFarBelowPixels)
        << "the island takes its far form at the size each column would take its own";
    EXPECT_TRUE(mesh.releaseAfterUpload && far.releaseAfterUpload)
        << "the GPU keeps the only copy once drawn";

    // The boulders, the road slabs and the arrows: one mesh each, a copy for every cell.
    const struct {
        const char* name;
        int count;
        const engine::MeshRef& part;
    } merged[] = {{"Blocks", blocks, looks.boulder},
                  {"Roads", roads, looks.road},
                  {"Arrows", roads, looks.arrow}};
    for (const auto& m : merged) {
        SCOPED_TRACE(m.name);
        const engine::GameObject* object = Child(home, m.name);
        ASSERT_NE(object, nullptr);
        EXPECT_EQ(object->GetComponent<engine::MeshFilter>()->mesh->vertices.size(),
                  static_cast<std::size_t>(m.count) * m.part->vertices.size());
    }
}

// Headless, a standing island is its cells and their boxes for taps: no meshes at all.
class HeadlessIslandTest : public testing::GameFixture {};

TEST_F(HeadlessIslandTest, AnIslandNobodyDrawsHasNoMeshes) {
    Frames(150);
    Island& home = *hub().IslandManager->GetIslandByRowAndColIndex(0, 0);
    for (const char* look : {"Ground", "Blocks", "Roads", "Arrows"}) {
        EXPECT_EQ(Child(home, look), nullptr) << look;
    }
    const engine::GameObject* cells = Child(home, "Cells");
    ASSERT_NE(cells, nullptr);
    EXPECT_TRUE(cells->CompareTag(Island::kCellsTag));
    EXPECT_NE(home.GetNodeByRowAndCol(3, 3), nullptr);
}

}  // namespace
}  // namespace skerry
