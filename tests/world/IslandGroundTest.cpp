// A standing island draws its cells' columns as one mesh, with nothing a view from above can
// show left out and nothing it cannot show kept.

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

class IslandGroundTest : public testing::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        // Gives the match 150 frames to set the home island up before its meshes are read.
        Frames(150);
    }
};

TEST_F(IslandGroundTest, TheHomesColumnsAreOneMeshWithEveryTopAndNoUnderside) {
    Island& home = *hub().IslandManager->GetIslandByRowAndColIndex(0, 0);
    const engine::GameObject* ground = nullptr;
    for (const engine::GameObject* child : home.gameObject().children()) {
        if (child->name() == "Ground") {
            ground = child;
        }
    }
    ASSERT_NE(ground, nullptr);
    const auto* renderer = ground->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    EXPECT_TRUE(renderer->isActiveAndEnabled());
    const engine::Mesh& mesh = *ground->GetComponent<engine::MeshFilter>()->mesh;

    int cells = 0;
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 7; ++c) {
            const Node* node = home.GetNodeByRowAndCol(r, c);
            ASSERT_NE(node, nullptr);
            ASSERT_TRUE(node->Ground);
            // The cell keeps its own renderer, but switched off; otherwise the column would be
            // drawn twice.
            EXPECT_FALSE(node->Ground->GetComponent<engine::MeshRenderer>()->enabled())
                << "cell " << r << ", " << c << " is drawn with the island";
            ++cells;
        }
    }
    int tops = 0;
    int undersides = 0;
    for (const Face& f : FacesOf(mesh)) {
        const glm::vec3 n = glm::normalize(f.turn);
        // The absolute value accepts flat faces of either winding, and the mean height of the
        // corners sorts them: above 0 is a top, below -0.5 an underside. Flat faces in between
        // count as neither.
        tops += std::abs(n.y) > 0.99f && (f.a.y + f.b.y + f.d.y) / 3.0f > 0.0f;
        undersides += std::abs(n.y) > 0.99f && (f.a.y + f.b.y + f.d.y) / 3.0f < -0.5f;
    }
    // A square top is two triangles, so 49 cells give 98.
    EXPECT_EQ(tops, 2 * cells) << "every cell's top face";
    EXPECT_EQ(undersides, 0) << "no bottom face under the sea";
    // Seven cells of one unit centred on the island's origin reach 3.5 to each side. The tolerance
    // leaves room for a narrow gap at the rim.
    EXPECT_NEAR(mesh.boundsMin.x, -3.5f, 0.05f);
    EXPECT_NEAR(mesh.boundsMax.x, 3.5f, 0.05f);
    EXPECT_NEAR(mesh.boundsMin.z, -3.5f, 0.05f);
    EXPECT_NEAR(mesh.boundsMax.z, 3.5f, 0.05f);

    // Seen from afar: one gapless solid whose tops cover the island, each cell's at its own
    // height and in its colour, with tops of one height merged and far fewer triangles.
    ASSERT_EQ(renderer->farForms.size(), 1u);
    const engine::Mesh& far = *renderer->farForms.front().mesh;
    float topArea = 0.0f;
    int farTops = 0;
    const std::vector<Face> farFaces = FacesOf(far);
    for (const Face& f : farFaces) {
        // The sign counts here, unlike above, so a top wound the wrong way would be missing from
        // the area.
        if (glm::normalize(f.turn).y > 0.99f) {
            topArea += 0.5f * glm::length(f.turn);
            ++farTops;
        }
        // Vertical sides have a y of 0, and the small margin only absorbs rounding.
        EXPECT_GE(glm::normalize(f.turn).y, -0.01f) << "nothing faces down";
    }
    // 7 by 7 cells of one unit each. Gaps left between the columns, or tops lying over each other,
    // would move the sum away from 49.
    EXPECT_NEAR(topArea, 49.0f, 0.01f) << "the tops cover every cell, gaps included";
    EXPECT_LT(farTops, 2 * cells) << "tops of one height are merged";
    EXPECT_LT(far.triangleCount() * 3, mesh.triangleCount());
    // Cell positions are in world space while the mesh is in the island's own, so the centres are
    // brought over before they are compared.
    const glm::mat4 fromWorld = glm::inverse(home.transform().localToWorldMatrix());
    int roads = 0;
    for (int r = 0; r < 7; ++r) {
        for (int c = 0; c < 7; ++c) {
            const Node* node = home.GetNodeByRowAndCol(r, c);
            const glm::vec3 centre =
                glm::vec3(fromWorld * glm::vec4(node->TopFacePos->transform().position(), 1.0f));
            // A road is part of the ground from afar: its cells' tops take the road's colour.
            const engine::GameObject* road =
                node->_roadArrow ? node->_roadArrow->FindChild("Road") : nullptr;
            // The expected colour comes from whichever object shows on top of the cell: the road
            // piece under the arrow if there is one, otherwise the cell's own column.
            const engine::MeshRenderer* source =
                road != nullptr ? road->GetComponent<engine::MeshRenderer>()
                                : node->Ground->GetComponent<engine::MeshRenderer>();
            roads += road != nullptr;
            glm::vec4 expected(0.0f);
            for (const engine::Vertex& v : source->farForms.front().mesh->vertices) {
                // Only vertices facing up count, as the sides may be coloured differently. The
                // last one found decides.
                expected = v.normal.y > 0.9f ? v.color : expected;
            }
            bool covered = false;
            for (const Face& f : farFaces) {
                // Leaves out faces at another height and faces that are not level, so a cell whose
                // top was merged at the wrong height ends up uncovered.
                if (std::abs(f.a.y - centre.y) > 0.01f || std::abs(f.b.y - f.a.y) > 1e-4f ||
                    std::abs(f.d.y - f.a.y) > 1e-4f) {
                    continue;
                }
                // The sign tells on which side of the edge from p to q the cell's centre lies,
                // seen from above. With p at x 0, z 0, q at x 2, z 0 and the centre at x 1, z 1 it
                // is 2 * 1 - 0 * 1 = 2.
                const auto side = [&](glm::vec3 p, glm::vec3 q) {
                    return (q.x - p.x) * (centre.z - p.z) - (q.z - p.z) * (centre.x - p.x);
                };
                const float s1 = side(f.a, f.b), s2 = side(f.b, f.d), s3 = side(f.d, f.a);
                // The centre is inside when the three signs agree, whichever way the triangle is
                // wound. Zero counts as inside, because the centre of a square top can lie exactly
                // on the diagonal between its two triangles.
                if ((s1 >= 0 && s2 >= 0 && s3 >= 0) || (s1 <= 0 && s2 <= 0 && s3 <= 0)) {
                    covered = true;
                    EXPECT_EQ(f.colour, expected)
                        << "cell " << r << ", " << c << (road ? " (a road)" : "");
                    // One covering face is enough; a centre on a shared edge would otherwise be
                    // checked twice.
                    break;
                }
            }
            EXPECT_TRUE(covered) << "cell " << r << ", " << c << " keeps its height from afar";
        }
    }
    // Without at least one road, the colour check above would never have taken its road branch.
    EXPECT_GT(roads, 0) << "the home's road was looked at";
    const float columnThreshold = home.GetNodeByRowAndCol(0, 0)
                                      ->Ground->GetComponent<engine::MeshRenderer>()
                                      ->farForms.front()
                                      .belowPixels;
    // The island is seven cells wide and fills far more pixels than one column at the same
    // distance, so its limit for the far form has to be much higher.
    EXPECT_GT(renderer->farForms.front().belowPixels, 4.0f * columnThreshold);
    EXPECT_TRUE(mesh.releaseAfterUpload && far.releaseAfterUpload)
        << "the GPU keeps the only copy once drawn";
}

}  // namespace
}  // namespace skerry
