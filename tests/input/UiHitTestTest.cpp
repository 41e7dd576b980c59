// The input layer's helpers: list texts for diagnostics, and signs that face the camera.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/gfx/Camera.h"
#include "engine/math/Rotation.h"
#include "input/BillBoard.h"
#include "input/UiHitTest.h"
#include "tests/support/Near.h"

namespace skerry {
namespace {

TEST(UiHitTestTest, ListTexts) {
    // An empty list gives an empty text, with no separator.
    EXPECT_EQ(UiHitTest::ToStringWithRowColDataList({}), "");
    // The arrow follows each element, the last one included, so two cells end in a trailing " =>
    // ".
    EXPECT_EQ(UiHitTest::ToStringWithRowColDataList(
                  {std::make_shared<RowColData>(2, 3), std::make_shared<RowColData>(0, 6)}),
              "2_3 => 0_6 => ");
    EXPECT_EQ(UiHitTest::ToStringWithVector3List({}), "");
    // Whole numbers lose their decimals: 0.0 is written as 0 and -2.0 as -2.
    EXPECT_EQ(UiHitTest::ToStringWithVector3List({{1.5f, 0.0f, -2.0f}, {0.25f, 3.0f, 4.0f}}),
              "(1.5,0,-2) => (0.25,3,4) => ");
}

TEST(BillBoardTest, TurnsTheWayTheGameCameraLooks) {
    engine::Runtime runtime;
    engine::Scene& scene = runtime.CreateScene("Test");
    runtime.SetActiveScene(scene);
    engine::GameObject& eye = scene.CreateObject("MainCamera");
    eye.transform().localRotation = engine::FromEuler({30.0f, 60.0f, 0.0f});
    eye.AddComponent<engine::Camera>();
    // A camera that draws nothing is not the one to face.
    engine::GameObject& side = scene.CreateObject("CameraRipple");
    side.transform().localRotation = engine::FromEuler({-90.0f, 10.0f, 0.0f});
    side.AddComponent<engine::Camera>().cameraType = engine::CameraType::Preview;
    engine::GameObject& sign = scene.CreateObject("Sign");
    // The sign stands away from the camera, yet the checks compare only forward directions: it
    // copies the way the camera looks and does not turn towards the camera's position.
    sign.transform().localPosition = {5.0f, 1.0f, -3.0f};
    sign.AddComponent<BillBoard>();

    runtime.Frame(1.0 / 60.0);
    EXPECT_TRUE(enginetest::Near(sign.transform().forward(), eye.transform().forward(), 1e-4f));
    // A second turn shows that the sign keeps following after its first frame. The yaw now equals
    // the side camera's 10, so only the pitch, -45 against -90, tells the two apart.
    eye.transform().localRotation = engine::FromEuler({-45.0f, 10.0f, 0.0f});
    runtime.Frame(1.0 / 60.0);
    EXPECT_TRUE(enginetest::Near(sign.transform().forward(), eye.transform().forward(), 1e-4f));
}

}  // namespace
}  // namespace skerry
