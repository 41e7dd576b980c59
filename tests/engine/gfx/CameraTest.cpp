/*
 * Checks how a Camera converts between world points, screen pixels and rays, against values worked
 * out by hand or by converting there and back. The fixture builds a fresh scene with one 1920 by
 * 1080 camera and a 60 degree field of view. The tests then change its pose, field of view or
 * framed area and call it again without running a frame, so results must follow those settings at
 * once.
 */
#include "engine/gfx/Camera.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/math/Rotation.h"
#include "tests/support/Near.h"

namespace engine {
namespace {

using enginetest::Near;

class CameraTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameObject& object = runtime.CreateScene("Test").CreateObject("Camera");
        camera = &object.AddComponent<Camera>();
        camera->SetPixelSize(1920, 1080);
        camera->fieldOfView = 60.0f;
    }

    // Owns the scene and with it the camera, so the raw pointer below must not be used after this
    // runtime is gone.
    Runtime runtime;
    Camera* camera = nullptr;
};

TEST_F(CameraTest, ScreenCornersMapToTheirSidesOfTheView) {
    // Facing +z from the origin: the top-left pixel is up and to the left (-x, +y).
    const float halfHeight = 10.0f * std::tan(glm::radians(30.0f));
    // The image centre lies on the view axis, so x and y vanish. halfHeight is 10 * tan(30
    // degrees) = 5.77 and half the width is 16/9 of that, 10.26. Pixel y grows downwards and world
    // y upwards, hence the opposite signs.
    EXPECT_TRUE(
        Near(camera->ScreenToWorldPoint({960.0f, 540.0f}, 10.0f), {0.0f, 0.0f, 10.0f}, 1e-3f));
    EXPECT_TRUE(Near(camera->ScreenToWorldPoint({0.0f, 0.0f}, 10.0f),
                     {-halfHeight * 16.0f / 9.0f, halfHeight, 10.0f}, 1e-3f));
    EXPECT_TRUE(Near(camera->ScreenToWorldPoint({1920.0f, 1080.0f}, 10.0f),
                     {halfHeight * 16.0f / 9.0f, -halfHeight, 10.0f}, 1e-3f));
}

TEST_F(CameraTest, AFramedAreaHoldsTheFieldOfViewAboveAHudStrip) {
    // The upper 70 % of the image frames the 60 degrees; the view goes on below it, unstretched.
    camera->framedArea = glm::vec4(0.0f, 0.0f, 1.0f, 0.7f);
    const float halfHeight = 10.0f * std::tan(glm::radians(30.0f));
    // The framed band is 0.7 * 1080 = 756 pixels high, so the view axis lands at its middle, 378,
    // and not at the image's middle, 540.
    const glm::vec3 centre = camera->WorldToScreenPoint({0.0f, 0.0f, 10.0f});
    EXPECT_NEAR(centre.x, 960.0f, 1e-2f);
    EXPECT_NEAR(centre.y, 0.35f * 1080.0f, 1e-2f);
    EXPECT_NEAR(camera->WorldToScreenPoint({0.0f, halfHeight, 10.0f}).y, 0.0f, 1e-2f);
    EXPECT_NEAR(camera->WorldToScreenPoint({0.0f, -halfHeight, 10.0f}).y, 0.7f * 1080.0f, 1e-2f);
    // A square stays square: a unit across spans as many pixels as a unit up.
    const glm::vec3 right = camera->WorldToScreenPoint({1.0f, 0.0f, 10.0f});
    const glm::vec3 up = camera->WorldToScreenPoint({0.0f, 1.0f, 10.0f});
    EXPECT_NEAR(right.x - centre.x, centre.y - up.y, 1e-2f);
}

TEST_F(CameraTest, WorldAndScreenPointsRoundTripUnderAnyPose) {
    camera->transform().localPosition = glm::vec3(3.0f, 12.0f, -7.0f);
    camera->transform().localRotation = FromEuler({25.0f, 60.0f, 0.0f});
    for (const glm::vec4 area :
         {glm::vec4(0.0f, 0.0f, 1.0f, 1.0f), glm::vec4(0.1f, 0.2f, 0.8f, 0.7f)}) {
        camera->framedArea = area;
        // The last point lies below the second area, so pixels outside the framed area must
        // convert both ways too.
        for (const glm::vec2 screen :
             {glm::vec2(0.0f, 0.0f), glm::vec2(1919.0f, 17.0f), glm::vec2(640.5f, 1003.0f)}) {
            const glm::vec3 world = camera->ScreenToWorldPoint(screen, 14.0f);
            const glm::vec3 back = camera->WorldToScreenPoint(world);
            EXPECT_NEAR(back.x, screen.x, 1e-2f);
            EXPECT_NEAR(back.y, screen.y, 1e-2f);
            EXPECT_NEAR(back.z, 14.0f, 1e-3f);
            const Ray ray = camera->ScreenPointToRay(screen);
            EXPECT_NEAR(glm::length(ray.direction), 1.0f, 1e-5f);
            // The 14 is depth along the camera's forward axis. An off-centre point is farther away
            // than that in a straight line, so the ray is followed for the length measured from
            // its own origin.
            const glm::vec3 along = ray.GetPoint(glm::length(world - ray.origin));
            EXPECT_TRUE(Near(along, world, 1e-2f));
        }
    }
}

// The ray a camera would cast from another pose and field of view is the one it casts when it
// stands there: what the pan uses to measure the finger as a view being blended to will show it.
TEST_F(CameraTest, ARayFromAnotherPoseIsTheRayCastFromThere) {
    camera->framedArea = glm::vec4(0.0f, 0.0f, 1.0f, 0.75f);
    const glm::vec3 there(-4.0f, 20.0f, -10.0f);
    const glm::quat facing = FromEuler({60.0f, 15.0f, 0.0f});
    camera->transform().localPosition = glm::vec3(3.0f, 8.0f, 1.0f);
    camera->transform().localRotation = FromEuler({20.0f, -40.0f, 0.0f});
    // Pose and field of view both differ from those asked for below, so a ray that leaned on the
    // camera's current state would not match.
    camera->fieldOfView = 20.0f;
    std::vector<Ray> asked;
    const std::vector<glm::vec2> screens = {{0.0f, 0.0f}, {1919.0f, 17.0f}, {640.5f, 1003.0f}};
    for (const glm::vec2 screen : screens) {
        asked.push_back(camera->ScreenPointToRay(screen, there, facing, 45.0f));
    }
    camera->transform().localPosition = there;
    camera->transform().localRotation = facing;
    camera->fieldOfView = 45.0f;
    for (std::size_t i = 0; i < screens.size(); ++i) {
        const Ray cast = camera->ScreenPointToRay(screens[i]);
        EXPECT_TRUE(Near(asked[i].origin, cast.origin, 1e-4f));
        EXPECT_TRUE(Near(asked[i].direction, cast.direction, 1e-4f)) << i;
    }
}

TEST_F(CameraTest, CameraToWorldTakesViewForwardToTheCamerasForward) {
    camera->transform().localPosition = glm::vec3(1.0f, 2.0f, 3.0f);
    camera->transform().localRotation = FromHeading(90.0f);
    // A heading of 90 degrees turns +z to +x, so one unit ahead of (1, 2, 3) is (2, 2, 3). The
    // fourth component of 1 makes the matrix apply the position as well as the rotation.
    EXPECT_TRUE(Near(glm::vec3(camera->cameraToWorldMatrix() * glm::vec4(0.0f, 0.0f, 1.0f, 1.0f)),
                     {2.0f, 2.0f, 3.0f}, 1e-3f));
    EXPECT_TRUE(Near(glm::vec3(camera->worldToCameraMatrix() * glm::vec4(2.0f, 2.0f, 3.0f, 1.0f)),
                     {0.0f, 0.0f, 1.0f}, 1e-3f));
    EXPECT_FLOAT_EQ(camera->aspect(), 16.0f / 9.0f);
}

}  // namespace
}  // namespace engine
