/*
 * Checks which virtual camera is live, what it follows and how wide it looks after calls on an
 * InputManager. The live view holds priority 20 and the ones put aside hold 0, so most tests read
 * the choice straight from the rig. The fixture wires one manager to a newly built rig, and each
 * test then calls it directly or, for a new island, through the island manager's event.
 * Priorities, targets and fields of view are set by the time a call returns; positions that follow
 * a view and the main camera's blend need runtime.Frame first.
 */
#include <gtest/gtest.h>

#include <string>

#include "input/InputManager.h"
#include "prefabs/IslandPrefabs.h"
#include "prefabs/SceneLook.h"
#include "tests/support/WorldScene.h"
#include "world/IslandManager.h"

namespace skerry::testing {
namespace {

class InputCameraRigTest : public WorldScene {
protected:
    void SetUp() override {
        WorldScene::SetUp();
        input = &scene->CreateObject("InputManager").AddComponent<InputManager>();
        rig = BuildCameraRig(*scene);
        // The manager gets the very cameras the rig holds, so the tests can compare its ActiveView
        // with the rig's pointers.
        input->MainCamera = rig.mainCamera;
        input->Vcam_TOP = rig.topView;
        input->Vcam_TOP_Preview_1 = rig.preview1;
        input->Vcam_TOP_Preview_2 = rig.preview2;
    }

    engine::GameObject& Target(glm::vec3 position) {
        engine::GameObject& object = scene->CreateObject("Target");
        object.transform().localPosition = position;
        return object;
    }

    // Points at the component added in SetUp; the fixture does not delete it.
    InputManager* input = nullptr;
    CameraRig rig;
};

TEST_F(InputCameraRigTest, PreviewFieldOfViewByRange) {
    // The field of view does not simply grow with the count: it rises from 20 at 0 to 54 at 10,
    // yet is down to 2.25 at 60.
    const struct {
        float nodeCount;
        float fieldOfView;
    } cases[] = {{0.0f, 20.0f}, {3.0f, 27.75f}, {5.0f, 36.75f}, {10.0f, 54.0f}, {60.0f, 2.25f}};
    for (const auto& c : cases) {
        EXPECT_NEAR(InputManager::PreviewFieldOfView(c.nodeCount), c.fieldOfView, 1e-4f)
            << c.nodeCount;
    }
}

TEST_F(InputCameraRigTest, PreviewCamerasTakeTurnsStartingAtTheTopView) {
    engine::GameObject& a = Target({4.0f, 0.0f, 4.0f});
    engine::GameObject& b = Target({-6.0f, 1.0f, 10.0f});
    const struct {
        engine::GameObject* target;
        float nodeCount;
        engine::VirtualCamera* chosen;
        engine::VirtualCamera* other;
    } cases[] = {
        {&a, 0.0f, rig.preview1, rig.preview2},
        {&b, 3.0f, rig.preview2, rig.preview1},
        {&a, 5.0f, rig.preview1, rig.preview2},
    };
    // The cases depend on their order, since each starts from the camera the last one left live:
    // first, second, then first again.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.nodeCount);
        // The top view moves between framings; the chosen camera starts where it is now.
        rig.topView->transform().localPosition += glm::vec3(1.0f, 0.0f, 0.0f);
        input->CameraToTopPreview(c.target, c.nodeCount);
        EXPECT_EQ(rig.topView->Priority, 0);
        EXPECT_EQ(c.chosen->Priority, 20);
        EXPECT_EQ(c.other->Priority, 0);
        EXPECT_EQ(c.chosen->Follow.get(), c.target);
        EXPECT_EQ(c.chosen->LookAt.get(), c.target);
        // Compared before the frame below runs, because a later update moves the preview camera on
        // from this starting place.
        EXPECT_EQ(c.chosen->transform().position(), rig.topView->transform().position());
        EXPECT_FLOAT_EQ(c.chosen->fieldOfView, InputManager::PreviewFieldOfView(c.nodeCount));
        EXPECT_EQ(input->ActiveView(), c.chosen);
        runtime.Frame(0.05);
    }
}

TEST_F(InputCameraRigTest, CameraToTopRestoresTheTopViewAndClearsThePreviewTargets) {
    engine::GameObject& a = Target({4.0f, 0.0f, 4.0f});
    input->CameraToTopPreview(&a, 0.0f);
    // The second call takes the other preview camera, so both have been given a target and
    // clearing them is really tested.
    input->CameraToTopPreview(&a, 0.0f);
    input->CameraToTop();
    EXPECT_EQ(rig.topView->Priority, 20);
    EXPECT_EQ(input->ActiveView(), rig.topView);
    for (engine::VirtualCamera* preview : {rig.preview1, rig.preview2}) {
        EXPECT_EQ(preview->Priority, 0) << preview->gameObject().name();
        EXPECT_EQ(preview->Follow.get(), nullptr) << preview->gameObject().name();
        EXPECT_EQ(preview->LookAt.get(), nullptr) << preview->gameObject().name();
    }
}

TEST_F(InputCameraRigTest, SecondaryCameraKeepsBesideTheActiveViewAtItsOwnHeight) {
    engine::GameObject& ripple = scene->CreateObject("CameraRipple");
    ripple.transform().localPosition = {0.0f, 7.0f, 0.0f};
    input->CameraRipple = &ripple.AddComponent<engine::Camera>();
    engine::GameObject& a = Target({4.0f, 0.0f, 4.0f});

    // Only x and z come from the view: one at (10, 40, -5) puts the secondary camera at (35, 7,
    // 20).
    const auto expectedBeside = [&](const engine::VirtualCamera& view) {
        const glm::vec3 p = view.transform().position();
        return glm::vec3(p.x + 25.0f, 7.0f, p.z + 25.0f);
    };
    runtime.Frame(0.05);
    EXPECT_EQ(ripple.transform().position(), expectedBeside(*rig.topView));
    input->CameraToTopPreview(&a, 0.0f);
    // The preview camera reaches its place in a late update, after that frame's fixed steps.
    runtime.Frame(0.05);
    runtime.Frame(0.05);
    EXPECT_EQ(ripple.transform().position(), expectedBeside(*rig.preview1));
}

TEST_F(InputCameraRigTest, MakingTheHomeIslandFramesItWithFieldOfView20) {
    // A copy, so setting the two island templates leaves the fixture's own database as it was.
    auto templates = std::make_shared<PrefabDatabase>(*prefabs);
    templates->Island = MakeIslandTemplate();
    templates->UserHome = MakeUserHomeTemplate();
    auto& islands = scene->CreateObject("IslandManager").AddComponent<IslandManager>();
    islands.HeightOdds = {0.1f, 0.3f, 0.6f};
    islands.Prefabs = templates;
    islands.BuildTower = [](Island&, int, int, int) {};
    islands.OnIslandMade.AddListener([this](Island& island) { input->FrameNewIsland(island); });
    runtime.random().QueueScripted({0.01});
    // The listener and the scripted draw must be in place by now, as the home island is made while
    // these starts run.
    runtime.RunPendingStarts();

    Island* home = islands.GetIslandByRowAndColIndex(0, 0);
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(rig.preview1->Priority, 20);
    // It rises from below the sea: what is framed is where it will stand.
    ASSERT_NE(rig.preview1->Follow.get(), nullptr);
    // Held by value, so the checks after the frames can tell whether the followed target moved
    // while the island rose.
    const glm::vec3 framed = rig.preview1->Follow->transform().position();
    // 40 frames of 0.05 s give 2 s, enough for both the rise and the camera blend to be over.
    for (int i = 0; i < 40; ++i) {
        runtime.Frame(0.05);
    }
    EXPECT_EQ(framed, home->transform().position()) << "risen";
    EXPECT_EQ(rig.preview1->Follow->transform().position(), framed);
    EXPECT_EQ(rig.brain->ActiveVirtualCamera(), rig.preview1);
    EXPECT_FALSE(rig.brain->IsBlending());
    EXPECT_NEAR(rig.mainCamera->fieldOfView, 20.0f, 1e-4f);
}

}  // namespace
}  // namespace skerry::testing
