#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/gfx/InterpolatedTransform.h"
#include "engine/gfx/Renderer.h"

namespace engine {
namespace {

// Moves one unit along +x every fixed step, as enemies and projectiles move.
class StepMover : public Component {
protected:
    void FixedUpdate() override { transform().localPosition.x += 1.0f; }
};

TEST(RenderInterpolation, MovingObjectsAreDrawnBetweenTheirLastTwoFixedSteps) {
    Runtime runtime;
    GameObject& object = runtime.CreateScene("Test").CreateObject("Mover");
    object.AddComponent<StepMover>();
    auto& smooth = object.AddComponent<InterpolatedTransform>();
    NullGraphicsDevice device;
    Renderer renderer(runtime, device);  // keeps the previous poses; nothing is drawn for that

    // Two logic frames (1/30 s): one fixed step, and 2/3 of a step of game time beyond it.
    runtime.Frame(1.0 / 30.0);
    EXPECT_FLOAT_EQ(object.transform().position().x, 1.0f);
    EXPECT_NEAR(runtime.time().fixedStepAlpha(), 2.0f / 3.0f, 1e-5f);
    EXPECT_NEAR(smooth.DrawMatrix(runtime.time().fixedStepAlpha())[3].x, 2.0f / 3.0f, 1e-4f);

    // A quarter of a logic frame more on a fast screen: no logic frame runs, but the drawn
    // moment moves on, and so does the drawn pose.
    runtime.Frame(1.0 / 240.0);
    EXPECT_FLOAT_EQ(object.transform().position().x, 1.0f);
    EXPECT_NEAR(runtime.time().fixedStepAlpha(), (2.25f * 5.0f - 6.0f) / 6.0f, 1e-5f);

    // Six logic frames in all: five steps, exactly at the last one.
    runtime.Frame(0.1 - 1.0 / 30.0 - 1.0 / 240.0);
    EXPECT_EQ(runtime.time().logicFrameCount(), 6);
    EXPECT_FLOAT_EQ(object.transform().position().x, 5.0f);
    EXPECT_NEAR(runtime.time().fixedStepAlpha(), 0.0f, 1e-5f);
    EXPECT_NEAR(smooth.DrawMatrix(0.0f)[3].x, 4.0f, 1e-4f) << "drawn at the step before the last";
    EXPECT_NEAR(smooth.DrawMatrix(1.0f)[3].x, 5.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
