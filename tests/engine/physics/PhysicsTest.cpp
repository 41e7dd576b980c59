/*
 * Casts rays at box colliders placed at known spots and compares the answers with results worked
 * out by hand. A test places its boxes with AddBox, runs a frame, then calls Physics::Raycast or
 * RaycastAll on a runtime and reads the RaycastHit that comes back. Two table-driven tests put new
 * boxes in the shared scene for each row and destroy them before the next, so that a leftover box
 * can't answer a later ray.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/math/Rotation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/core/TraceComponent.h"
#include "tests/support/Near.h"

namespace engine {
namespace {

using enginetest::Near;

constexpr float kTolerance = 1e-4f;

// The defaults describe a unit cube at the origin, so a case names only the fields it changes.
// Designated initialisers must follow the order of the fields here, so moving a field can stop the
// cases below from compiling.
struct BoxPlacement {
    glm::vec3 position{0.0f};
    glm::quat rotation{1, 0, 0, 0};
    glm::vec3 scale{1.0f};
    glm::vec3 center{0.0f};
    glm::vec3 size{1.0f};
    glm::vec3 parentScale{1.0f};
};

// The box sits under a holder object at the origin scaled by parentScale.
BoxCollider& AddBox(Scene& scene, const std::string& name, const BoxPlacement& placement) {
    // The table-driven tests clear a box away by destroying this holder, reached through parent(),
    // so the box has to stay its direct child.
    GameObject& holder = scene.CreateObject(name + " holder");
    holder.transform().localScale = placement.parentScale;
    GameObject& object = scene.CreateObject(name, &holder);
    object.transform().localPosition = placement.position;
    object.transform().localRotation = placement.rotation;
    object.transform().localScale = placement.scale;
    BoxCollider& box = object.AddComponent<BoxCollider>();
    box.center = placement.center;
    box.size = placement.size;
    return box;
}

using PhysicsTest = enginetest::RuntimeTest;

TEST_F(PhysicsTest, RayAgainstOneBoxGivesPointNormalAndWorldDistance) {
    struct Case {
        const char* name;
        BoxPlacement box;
        Ray ray;
        float maxDistance;
        bool hits;
        glm::vec3 point;
        glm::vec3 normal;
        float distance;
    };
    const float inf = Physics::kUnlimited;
    const float r = 0.70710678f;  // half the diagonal of a unit square
    // For the scaled box, a height of 4 puts the top at y = 2, so a ray from y = 10 travels 8.
    // Turned 45 degrees, the box has a face along x = -r + z, which at z = 0.2 gives about -0.507
    // and a distance of about 4.493. In the sheared case the top corner stays at y = r while the
    // side corner moves out to x = 2r, so the face is y = r - x / 2, or r - 0.15 at x = 0.3.
    const Case cases[] = {
        {"unit box from the front",
         {},
         {{0, 0, -5}, {0, 0, 1}},
         inf,
         true,
         {0, 0, -0.5f},
         {0, 0, -1},
         4.5f},
        {"unit box from above",
         {},
         {{0.2f, 10, 0.1f}, {0, -1, 0}},
         inf,
         true,
         {0.2f, 0.5f, 0.1f},
         {0, 1, 0},
         9.5f},
        {"passing beside", {}, {{2, 0, -5}, {0, 0, 1}}, inf, false, {}, {}, 0},
        {"pointing away", {}, {{0, 0, -5}, {0, 0, -1}}, inf, false, {}, {}, 0},
        {"too short", {}, {{0, 0, -5}, {0, 0, 1}}, 4.0f, false, {}, {}, 0},
        {"just long enough",
         {},
         {{0, 0, -5}, {0, 0, 1}},
         4.5f,
         true,
         {0, 0, -0.5f},
         {0, 0, -1},
         4.5f},
        {"far away, unlimited",
         {.position = {0, 0, 1e5f}},
         {{0, 0, 0}, {0, 0, 1}},
         inf,
         true,
         {0, 0, 1e5f - 0.5f},
         {0, 0, -1},
         1e5f - 0.5f},
        {"scaled box",
         {.position = {10, 0, 0}, .scale = {2, 4, 6}},
         {{10, 10, 0}, {0, -1, 0}},
         inf,
         true,
         {10, 2, 0},
         {0, 1, 0},
         8.0f},
        {"offset centre and size",
         {.center = {0, 1, 0}, .size = {1, 2, 1}},
         {{0, 10, 0}, {0, -1, 0}},
         inf,
         true,
         {0, 2, 0},
         {0, 1, 0},
         8.0f},
        {"turned 45 degrees",
         {.rotation = FromHeading(45)},
         {{-5, 0, 0.2f}, {1, 0, 0}},
         inf,
         true,
         {-r + 0.2f, 0, 0.2f},
         {-r, 0, r},
         5.0f - r + 0.2f},
        {"turned and stretched",
         {.rotation = FromHeading(90), .scale = {4, 1, 1}},
         {{0, 0, -10}, {0, 0, 1}},
         inf,
         true,
         {0, 0, -2},
         {0, 0, -1},
         8.0f},
        // Rolled under a parent stretched along x, the box is sheared: its faces' normals are
        // no longer their turned local normals.
        {"sheared by a stretched parent",
         {.rotation = FromEuler({0, 0, 45}), .parentScale = {2, 1, 1}},
         {{0.3f, 10, 0}, {0, -1, 0}},
         inf,
         true,
         {0.3f, r - 0.15f, 0},
         {0.4472136f, 0.8944272f, 0},
         10.0f - (r - 0.15f)},
        {"starting inside hits the far side",
         {},
         {{0, 0, 0}, {1, 0, 0}},
         inf,
         true,
         {0.5f, 0, 0},
         {1, 0, 0},
         0.5f},
        {"flattened to nothing is never hit",
         {.scale = {1, 0, 1}},
         {{0, 5, 0}, {0, -1, 0}},
         inf,
         false,
         {},
         {},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxCollider& box = AddBox(scene, c.name, c.box);
        Frames(1);
        RaycastHit hit;
        const bool hits = Physics::Raycast(runtime, c.ray, c.maxDistance, hit);
        // A mismatch ends the whole test, not just the row, because the checks below need a hit to
        // read.
        ASSERT_EQ(hits, c.hits);
        if (hits) {
            EXPECT_TRUE(Near(hit.point, c.point));
            EXPECT_TRUE(Near(hit.normal, c.normal));
            // The tolerance grows with distance because floats get coarser: near 1e5 neighbouring
            // values lie about 0.008 apart, more than kTolerance alone allows.
            EXPECT_NEAR(hit.distance, c.distance, kTolerance * (1.0f + c.distance));
            EXPECT_EQ(hit.collider, &box);
            EXPECT_EQ(hit.gameObject, &box.gameObject());
        }
        runtime.Destroy(*box.gameObject().parent());
        Frames(1);
    }
}

// Far is created before Near, so creation order can't pass for distance order. Aside covers x from
// 2.5 to 3.5 while the ray runs along x = 0, which leaves two hits, at the front faces z = 4.5 and
// z = 9.5.
TEST_F(PhysicsTest, NearestHitWinsAndRaycastAllSortsByDistance) {
    AddBox(scene, "Far", {.position = {0, 0, 10}});
    AddBox(scene, "Near", {.position = {0, 0, 5}});
    AddBox(scene, "Aside", {.position = {3, 0, 7}});
    Frames(1);
    const Ray ray{{0, 0, 0}, {0, 0, 1}};

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(runtime, ray, Physics::kUnlimited, hit));
    EXPECT_EQ(hit.gameObject->name(), "Near");
    EXPECT_NEAR(hit.distance, 4.5f, kTolerance);

    const std::vector<RaycastHit> all = Physics::RaycastAll(runtime, ray);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(all[0].gameObject->name(), "Near");
    EXPECT_NEAR(all[0].distance, 4.5f, kTolerance);
    EXPECT_EQ(all[1].gameObject->name(), "Far");
    EXPECT_NEAR(all[1].distance, 9.5f, kTolerance);

    EXPECT_EQ(Physics::RaycastAll(runtime, ray, 6.0f).size(), 1u);
}

// A collider of parts (a row of columns of three heights, under a scaled, moved object) is hit
// on the part the ray meets first, with that face's normal; a ray inside the bound that misses
// every part misses the collider; equally near parts go to the first.
TEST_F(PhysicsTest, APartedColliderIsHitOnItsNearestPart) {
    BoxCollider& row = AddBox(scene, "Row", {.position = {10, 0, 0}, .scale = {2, 2, 2}});
    // Scaled by 2 and moved to x = 10, the parts cover x from 9 to 11, 11 to 13 and 13 to 15 in
    // the world, with tops at y = 2, 4 and 1. A ray at y = 0.8 therefore meets part 0 first, and
    // one at y = 3 clears it and meets part 1.
    row.parts = {
        {{0, 0.5f, 0}, {1, 1, 1}}, {{1, 1.0f, 0}, {1, 2, 1}}, {{2, 0.25f, 0}, {1, 0.5f, 1}}};
    // The bound is set by hand to enclose the parts, and reaches y = 4 in the world. The last ray
    // starts inside it at y = 3.5, above the short part's top at y = 1, and so hits nothing.
    row.center = {1, 1, 0};
    row.size = {3, 2, 1};
    Frames(1);
    struct Case {
        const char* name;
        Ray ray;
        int part;  // -1: no hit
        glm::vec3 normal;
    };
    const Case cases[] = {
        {"down onto the first", {{10, 10, 0}, {0, -1, 0}}, 0, {0, 1, 0}},
        {"down onto the tall one", {{12, 10, 0}, {0, -1, 0}}, 1, {0, 1, 0}},
        {"along the ground: the first in the way", {{0, 0.8f, 0}, {1, 0, 0}}, 0, {-1, 0, 0}},
        {"above the low ones: the tall one", {{0, 3.0f, 0}, {1, 0, 0}}, 1, {-1, 0, 0}},
        {"inside the bound, over the short one", {{14, 3.5f, 0}, {0, 0, 1}}, -1, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RaycastHit hit;
        const bool any = Physics::Raycast(runtime, c.ray, Physics::kUnlimited, hit);
        ASSERT_EQ(any, c.part >= 0);
        if (any) {
            EXPECT_EQ(hit.part, c.part);
            EXPECT_TRUE(Near(hit.normal, c.normal));
        }
    }
    // Two parts in the same place: the first.
    row.parts = {{{0, 0.5f, 0}, {1, 1, 1}}, {{0, 0.5f, 0}, {1, 1, 1}}};
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(runtime, {{10, 10, 0}, {0, -1, 0}}, Physics::kUnlimited, hit));
    EXPECT_EQ(hit.part, 0);
}

// Near stands in front of Far on the ray, so leaving Near out shows up as a hit on Far rather than
// as a plain miss. The change is made after the frame and no frame follows before the cast, so it
// has to count at once.
TEST_F(PhysicsTest, ColliderOutOfPlayOrOutOfTheMaskIsPassedOver) {
    constexpr int kLayer = 3;
    struct Case {
        const char* name;
        std::function<void(BoxCollider&)> exclude;
        std::uint32_t mask;
        const char* expected;
    };
    const Case cases[] = {
        {"all in play", [](BoxCollider&) {}, Physics::kAllLayers, "Near"},
        {"inactive object", [](BoxCollider& b) { b.gameObject().SetActive(false); },
         Physics::kAllLayers, "Far"},
        {"inactive parent", [](BoxCollider& b) { b.gameObject().parent()->SetActive(false); },
         Physics::kAllLayers, "Far"},
        {"disabled collider", [](BoxCollider& b) { b.SetEnabled(false); }, Physics::kAllLayers,
         "Far"},
        {"destroyed this frame", [this](BoxCollider& b) { runtime.Destroy(b.gameObject()); },
         Physics::kAllLayers, "Far"},
        {"layer left out of the mask", [](BoxCollider& b) { b.gameObject().SetLayer(kLayer); },
         ~(1u << kLayer), "Far"},
        {"layer in the mask", [](BoxCollider& b) { b.gameObject().SetLayer(kLayer); }, 1u << kLayer,
         "Near"},
        {"mask of no layers", [](BoxCollider&) {}, 0u, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxCollider& near = AddBox(scene, "Near", {.position = {0, 0, 5}});
        BoxCollider& far = AddBox(scene, "Far", {.position = {0, 0, 10}});
        Frames(1);
        c.exclude(near);

        RaycastHit hit;
        // This lies beyond the ray's limit of 100, so the zero expected after a miss shows that
        // Raycast wrote to the hit.
        hit.distance = 123.0f;
        const bool hits = Physics::Raycast(runtime, {{0, 0, 0}, {0, 0, 1}}, 100.0f, hit, c.mask);
        if (c.expected == nullptr) {
            EXPECT_FALSE(hits);
            EXPECT_FALSE(hit.gameObject) << "a miss resets the hit";
            EXPECT_EQ(hit.distance, 0.0f);
        } else {
            ASSERT_TRUE(hits);
            EXPECT_EQ(hit.gameObject->name(), c.expected);
        }
        // In the row that destroys Near's object, near is still read here to find its holder, so
        // this has to happen before the next frame runs.
        runtime.Destroy(*near.gameObject().parent());
        runtime.Destroy(*far.gameObject().parent());
        Frames(1);
    }
}

// The direction has length 2, so counting in multiples of it would give 2.25 for the face at z =
// 4.5; the distance must come out as 4.5. A direction of zero length points nowhere and must
// report a miss.
TEST_F(PhysicsTest, DistanceIsInWorldUnitsForAnyDirectionLength) {
    AddBox(scene, "Box", {.position = {0, 0, 5}});
    Frames(1);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(runtime, {{0, 0, 0}, {0, 0, 2}}, 10.0f, hit));
    EXPECT_NEAR(hit.distance, 4.5f, kTolerance);
    EXPECT_TRUE(Near(hit.point, {0, 0, 4.5f}));
    EXPECT_FALSE(Physics::Raycast(runtime, {{0, 0, 0}, {0, 0, 0}}, 10.0f, hit));
}

// Both casts use the same ray. Elsewhere is the nearer box, so if the runtimes shared their
// colliders, the first cast would return it instead of Here.
TEST_F(PhysicsTest, CollidersOfAnotherRuntimeAreNotHit) {
    Runtime other;
    other.log().SetEchoToStderr(false);
    Scene& otherScene = other.CreateScene("Other");
    AddBox(otherScene, "Elsewhere", {.position = {0, 0, 5}});
    AddBox(scene, "Here", {.position = {0, 0, 10}});
    other.Frame(kFrame);
    Frames(1);

    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast(runtime, {{0, 0, 0}, {0, 0, 1}}, Physics::kUnlimited, hit));
    EXPECT_EQ(hit.gameObject->name(), "Here");
    ASSERT_TRUE(Physics::Raycast(other, {{0, 0, 0}, {0, 0, 1}}, Physics::kUnlimited, hit));
    EXPECT_EQ(hit.gameObject->name(), "Elsewhere");
}

// Looking along (0, -1, 1) from (2, 20, -20), the view drops 20 while it moves 20 forward and
// arrives at (2, 0, 0). The box is centred at y = -0.5 with height 1, so its top face lies exactly
// there.
TEST_F(PhysicsTest, CameraRayThroughTheScreenCentreHitsWhatItLooksAt) {
    GameObject& eye = scene.CreateObject("Camera");
    eye.transform().localPosition = {2, 20, -20};
    eye.transform().localRotation = LookRotation({0, -1, 1});
    Camera& camera = eye.AddComponent<Camera>();
    AddBox(scene, "Cell", {.position = {2, -0.5f, 0}, .size = {1, 1, 1}});
    Frames(1);

    RaycastHit hit;
    const glm::vec2 centre(camera.pixelWidth() / 2.0f, camera.pixelHeight() / 2.0f);
    ASSERT_TRUE(
        Physics::Raycast(runtime, camera.ScreenPointToRay(centre), Physics::kUnlimited, hit));
    EXPECT_EQ(hit.gameObject->name(), "Cell");
    EXPECT_TRUE(Near(hit.point, {2, 0, 0}));
    EXPECT_TRUE(Near(hit.normal, {0, 1, 0}));
}

}  // namespace
}  // namespace engine
