/*
 * Drives virtual cameras through whole runtime frames and checks where the real camera ends up. A
 * test sets priorities, targets or positions, runs `Frames`, and then reads the result, since the
 * brain picks a virtual camera and passes its view on to the `Camera` during a frame. The fixture
 * supplies one main camera with its brain and makes virtual cameras and targets on request. Tests
 * that loop over cases in one scene destroy their objects and run one more frame, so that nothing
 * left over competes in the next case.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/gfx/CameraBrain.h"
#include "engine/gfx/VirtualCamera.h"
#include "engine/math/Rotation.h"
#include "tests/engine/core/TraceComponent.h"
#include "tests/support/Near.h"

namespace engine {
namespace {

using enginetest::Near;
using enginetest::SameRotation;

constexpr float kTolerance = 1e-4f;

class VirtualCameraTest : public enginetest::RuntimeTest {
protected:
    VirtualCameraTest() { MakeMainCamera(); }

    // A fresh main camera in place of the old one, so the next pick is a first pick.
    void MakeMainCamera() {
        // The pointer is null only on the call from the constructor, because the member
        // initialisers run before the constructor's body. Later calls destroy the old object and
        // then overwrite both pointers, which would otherwise refer to it.
        if (camera != nullptr) {
            runtime.Destroy(camera->gameObject());
        }
        GameObject& object = scene.CreateObject("Main Camera");
        camera = &object.AddComponent<Camera>();
        brain = &object.AddComponent<CameraBrain>();
    }

    // Creating cameras in sequence also sets the order in which they become active, and that order
    // decides ties. The `fov` is in degrees, and the default rotation is the identity, as glm's
    // constructor takes w first.
    VirtualCamera& Vcam(const std::string& name, int priority, glm::vec3 position,
                        glm::quat rotation = glm::quat(1, 0, 0, 0), float fov = 60.0f) {
        GameObject& object = scene.CreateObject(name);
        object.transform().localPosition = position;
        object.transform().localRotation = rotation;
        VirtualCamera& vcam = object.AddComponent<VirtualCamera>();
        vcam.Priority = priority;
        vcam.fieldOfView = fov;
        return vcam;
    }

    GameObject& Target(glm::vec3 position) {
        GameObject& object = scene.CreateObject("Target");
        object.transform().localPosition = position;
        return object;
    }

    glm::vec3 CameraPosition() const { return camera->transform().position(); }

    // Both components belong to the main camera's object in the scene. These are plain pointers
    // that `MakeMainCamera` renews, so a test should not keep copies of them across that call.
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
};

TEST_F(VirtualCameraTest, HighestActivePriorityIsShownAndTiesGoToTheCameraActivatedOrRaisedLast) {
    struct Step {
        int camera;  // index into the case's cameras
        int priority;
    };
    struct Case {
        const char* name;
        std::vector<int> startPriorities;
        // One inner list per frame: `{{}}` is a single frame without changes, and `{{}, {{1,
        // 20}}}` is a quiet frame followed by one before which camera 1 is raised to 20.
        std::vector<std::vector<Step>> frames;  // priority changes before each frame
        std::vector<int> inactive;
        int expected;
    };
    // In the last tie, camera 1 wins at the start as the later one. Camera 0 then drops to 0 and
    // returns to 20, which makes it the one raised last, so it wins although it was activated
    // first.
    const Case cases[] = {
        {"the higher priority", {10, 5}, {{}}, {}, 0},
        {"raised above the other", {10, 5}, {{}, {{1, 20}}}, {}, 1},
        {"lowered below the other", {20, 10}, {{}, {{0, 0}}}, {}, 1},
        {"a tie at start goes to the one activated last", {20, 20}, {{}}, {}, 1},
        {"a tie goes to the one raised last", {20, 0, 20}, {{}, {{1, 20}}}, {}, 1},
        {"raised again after being lowered", {20, 20}, {{}, {{0, 0}}, {{0, 20}}}, {}, 0},
        {"an inactive camera is passed over", {30, 20, 10}, {{}}, {0}, 1},
    };
    // With no blend the main camera stands exactly at the chosen one after a frame, so its
    // position can be compared directly.
    brain->blendTime = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<VirtualCamera*> cams;
        for (std::size_t i = 0; i < c.startPriorities.size(); ++i) {
            // The cameras stand 10 units apart along x, so the position check also shows which of
            // them was picked.
            cams.push_back(&Vcam("Cam" + std::to_string(i), c.startPriorities[i],
                                 glm::vec3(static_cast<float>(i) * 10.0f, 5.0f, 0.0f)));
        }
        for (int index : c.inactive) {
            cams[static_cast<std::size_t>(index)]->gameObject().SetActive(false);
        }
        for (const std::vector<Step>& frame : c.frames) {
            for (const Step& step : frame) {
                cams[static_cast<std::size_t>(step.camera)]->Priority = step.priority;
            }
            Frames(1);
        }
        VirtualCamera* expected = cams[static_cast<std::size_t>(c.expected)];
        EXPECT_EQ(brain->ActiveVirtualCamera(), expected);
        EXPECT_TRUE(Near(CameraPosition(), expected->transform().position()));
        for (VirtualCamera* cam : cams) {
            // The comparison uses only the pointer value of `expected`, which matters because that
            // camera may already have been destroyed earlier in this loop.
            EXPECT_EQ(cam->IsLive(), cam == expected) << cam->gameObject().name();
            runtime.Destroy(cam->gameObject());
        }
        Frames(1);
    }
}

TEST_F(VirtualCameraTest, RaisingAPriorityBlendsWithEaseInOutInUnscaledTime) {
    struct Case {
        const char* name;
        float timeScale;
    };
    const Case cases[] = {{"running game", 1.0f}, {"paused game", 0.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A brain that had already shown a camera would blend into this case's first pick. A new
        // one cuts to it, which the first checks rely on.
        MakeMainCamera();
        // At a time scale of 0 the scaled frame time is zero, so a blend driven by it would never
        // move. The same numbers are expected in both cases.
        runtime.time().SetTimeScale(c.timeScale);
        brain->blendTime = 1.0f;
        const glm::quat fromRotation = FromHeading(0.0f);
        const glm::quat toRotation = FromHeading(90.0f);
        VirtualCamera& from = Vcam("From", 10, {0, 10, 0}, fromRotation, 60.0f);
        VirtualCamera& to = Vcam("To", 5, {10, 20, 0}, toRotation, 20.0f);
        Frames(1, 0.25);
        ASSERT_EQ(brain->ActiveVirtualCamera(), &from);
        EXPECT_FALSE(brain->IsBlending()) << "the first pick is a cut";
        EXPECT_TRUE(Near(CameraPosition(), {0, 10, 0}));

        to.Priority = 20;
        // The frame that notices the change only starts the blend, at weight 0. Its 0.25 s is not
        // counted, so the following frame is the one at a quarter of the way.
        Frames(1, 0.25);
        EXPECT_EQ(brain->ActiveVirtualCamera(), &to);
        EXPECT_TRUE(brain->IsBlending());
        EXPECT_TRUE(Near(CameraPosition(), {0, 10, 0})) << "the blend starts where the view is";

        // A quarter of the way in time, the ease-in has covered 3t^2 - 2t^3 = 0.15625.
        Frames(1, 0.25);
        EXPECT_NEAR(brain->blendWeight(), 0.15625f, kTolerance);
        EXPECT_TRUE(Near(CameraPosition(), {1.5625f, 11.5625f, 0}));

        // At half the time the curve gives 3·0.25 − 2·0.125 = 0.5, so position, field of view and
        // heading are at their midpoints: (5, 15), 40 and 45 degrees.
        Frames(1, 0.25);
        EXPECT_TRUE(brain->IsBlending());
        EXPECT_TRUE(Near(CameraPosition(), {5, 15, 0}));
        EXPECT_NEAR(camera->fieldOfView, 40.0f, kTolerance);
        EXPECT_NEAR(HeadingOf(camera->transform().rotation()), 45.0f, 1e-3f);

        // Two more quarters complete the blend time of 1 s. The view must then match the new
        // camera, rotation included, and the brain must report that it has finished.
        Frames(2, 0.25);
        EXPECT_FALSE(brain->IsBlending());
        EXPECT_TRUE(Near(CameraPosition(), {10, 20, 0}));
        EXPECT_NEAR(camera->fieldOfView, 20.0f, kTolerance);
        EXPECT_TRUE(SameRotation(camera->transform().rotation(), toRotation));

        runtime.Destroy(from.gameObject());
        runtime.Destroy(to.gameObject());
        Frames(1);
    }
}

TEST_F(VirtualCameraTest, ABlendTimeOfZeroCutsToTheNewCamera) {
    brain->blendTime = 0.0f;
    Vcam("From", 10, {0, 10, 0}, FromHeading(0.0f), 60.0f);
    VirtualCamera& to = Vcam("To", 5, {10, 20, 0}, FromHeading(90.0f), 20.0f);
    // The first pick is a cut whatever the blend time is, so this frame only sets the starting
    // view. The switch after it is what tests the zero.
    Frames(1);

    to.Priority = 20;
    Frames(1);

    EXPECT_FALSE(brain->IsBlending());
    EXPECT_TRUE(Near(CameraPosition(), {10, 20, 0}));
    EXPECT_NEAR(camera->fieldOfView, 20.0f, kTolerance);
    EXPECT_TRUE(SameRotation(camera->transform().rotation(), FromHeading(90.0f)));
}

TEST_F(VirtualCameraTest, FollowKeepsTheViewAngleAndFramesTheTargetAtTheCentre) {
    struct Case {
        const char* name;
        glm::vec3 position;
        glm::vec3 forward;
        bool fixedOffset;
        glm::vec3 offset;
        glm::vec3 expected;
    };
    const glm::vec3 target{7, 0, 3};
    // Without a fixed offset the camera slides until its view ray meets the target. In the first
    // row it is 20 above the target and looks down at 45 degrees, so it stands 20 back along z: 3
    // − 20 = −17, with its height kept. A level view never reaches the target's height, and one
    // looking down from below moves away from it, so those two keep their place.
    const Case cases[] = {
        {"looking down at 45 degrees", {0, 20, -20}, {0, -1, 1}, false, {}, {7, 20, -17}},
        {"looking straight down", {2, 30, 2}, {0, -1, 0}, false, {}, {7, 30, 3}},
        {"looking level keeps its place", {0, 5, 0}, {0, 0, 1}, false, {}, {0, 5, 0}},
        {"below the target keeps its place", {0, -5, 0}, {0, -1, 1}, false, {}, {0, -5, 0}},
        {"a fixed offset", {0, 50, 0}, {0, -1, 0}, true, {0, 10, -5}, {7, 10, -2}},
    };
    brain->blendTime = 0.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameObject& cell = Target(target);
        VirtualCamera& vcam = Vcam("Preview", 20, c.position, LookRotation(c.forward), 20.0f);
        vcam.fixedFollowOffset = c.fixedOffset;
        vcam.followOffset = c.offset;
        vcam.Follow = cell;
        vcam.LookAt = cell;
        Frames(1);

        // The same position is read at three stages: the virtual camera's own transform, the state
        // it reports, and the main camera that shows it.
        EXPECT_TRUE(Near(vcam.transform().position(), c.expected));
        EXPECT_TRUE(Near(vcam.State().position, c.expected));
        EXPECT_TRUE(Near(CameraPosition(), c.expected));
        EXPECT_NEAR(camera->fieldOfView, 20.0f, kTolerance);
        // `LookAt` turns the camera towards the target even in the rows where it keeps its place,
        // so the target must project to the middle of the screen in each row.
        const glm::vec3 onScreen = camera->WorldToScreenPoint(target);
        EXPECT_NEAR(onScreen.x, camera->pixelWidth() / 2.0f, 1e-2f);
        EXPECT_NEAR(onScreen.y, camera->pixelHeight() / 2.0f, 1e-2f);

        // The offset holds while the target moves.
        cell.transform().localPosition += glm::vec3(1, 0, 2);
        Frames(1);
        EXPECT_TRUE(Near(vcam.transform().position(), c.expected + glm::vec3(1, 0, 2)));

        runtime.Destroy(vcam.gameObject());
        runtime.Destroy(cell);
        Frames(1);
    }
}

TEST_F(VirtualCameraTest, PreviewCamerasTakingTurnsFrameEachNewTargetFromTheTopView) {
    brain->blendTime = 0.0f;
    const glm::quat down = LookRotation({0, -1, 1});
    VirtualCamera& top = Vcam("Top", 20, {0, 20, -20}, down);
    VirtualCamera& preview1 = Vcam("Preview1", 0, {}, down);
    VirtualCamera& preview2 = Vcam("Preview2", 0, {}, down);
    GameObject& cellA = Target({4, 0, 4});
    GameObject& cellB = Target({-6, 1, 10});
    Frames(1);

    // Frames `cell` with the preview camera that is not live, placed where the top view is.
    auto frame = [&](GameObject& cell) {
        // A preview with a priority other than 0 is taken as the live one. Calls therefore
        // alternate between the two, and when both are at 0 the first is chosen again.
        const bool firstIsLive = preview1.Priority != 0;
        VirtualCamera& chosen = firstIsLive ? preview2 : preview1;
        VirtualCamera& other = firstIsLive ? preview1 : preview2;
        top.Priority = 0;
        chosen.Priority = 20;
        chosen.Follow = cell;
        chosen.LookAt = cell;
        // Placing the camera at the top view gives the next frame a new starting point for the
        // follow offset. Otherwise it would start from wherever this preview was last used.
        chosen.transform().SetPosition(top.transform().position());
        chosen.fieldOfView = 20.0f;
        other.Priority = 0;
        Frames(1);
        return &chosen;
    };
    struct Case {
        GameObject* cell;
        VirtualCamera* expectedCamera;
        glm::vec3 expectedPosition;
    };
    // The order of the rows matters, as each call hands over to the other preview. For `cellB` at
    // height 1 the top view is 19 above it, so the camera stands at z = 10 − 19 = −9 and stays at
    // height 20.
    const Case cases[] = {
        {&cellA, &preview1, {4, 20, -16}},
        {&cellB, &preview2, {-6, 20, -9}},
        {&cellA, &preview1, {4, 20, -16}},
        {&cellB, &preview2, {-6, 20, -9}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.cell->transform().position().x);
        EXPECT_EQ(frame(*c.cell), c.expectedCamera);
        EXPECT_EQ(brain->ActiveVirtualCamera(), c.expectedCamera);
        EXPECT_TRUE(Near(CameraPosition(), c.expectedPosition));
        EXPECT_NEAR(camera->fieldOfView, 20.0f, kTolerance);
    }

    // Back to the top view, which then moves; framing the same cell again with the camera that
    // still follows it starts from the top view's new place.
    top.Priority = 20;
    preview1.Priority = 0;
    preview2.Priority = 0;
    top.transform().localPosition = {10, 30, -30};
    Frames(1);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &top);
    frame(cellA);
    EXPECT_EQ(brain->ActiveVirtualCamera(), &preview1);
    // The top view is now 30 above `cellA`, which gives z = 4 − 30 = −26. An offset remembered
    // from the earlier framing would leave the camera at (4, 20, −16), even though the target
    // assigned is the same.
    EXPECT_TRUE(Near(CameraPosition(), {4, 30, -26}));
}

TEST_F(VirtualCameraTest, DampingLeavesOnePercentOfTheGapAfterItsTime) {
    brain->blendTime = 0.0f;
    GameObject& cell = Target({0, 0, 0});
    VirtualCamera& vcam = Vcam("Follower", 20, {0, 10, 0});
    vcam.fixedFollowOffset = true;
    vcam.followOffset = {0, 10, 0};
    vcam.damping = 1.0f;
    vcam.Follow = cell;
    Frames(1, 0.25);
    // The follower starts at its offset from the target, so there is no gap yet and the movement
    // measured below comes only from the target's jump.
    ASSERT_TRUE(Near(vcam.transform().position(), {0, 10, 0}));

    cell.transform().localPosition = {10, 0, 0};
    Frames(1, 0.25);
    const float afterOneFrame = vcam.transform().position().x;
    EXPECT_GT(afterOneFrame, 0.0f);
    EXPECT_LT(afterOneFrame, 10.0f);
    Frames(3, 0.25);
    // One frame and then three more of 0.25 s make up the damping time of 1 s. One percent of the
    // gap of 10 is 0.1, which leaves x at 9.9.
    EXPECT_NEAR(vcam.transform().position().x, 9.9f, 1e-3f);
    EXPECT_TRUE(Near(CameraPosition(), vcam.transform().position()));
}

}  // namespace
}  // namespace engine
