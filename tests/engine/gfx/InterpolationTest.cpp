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

    runtime.Frame(0.03);  // one step of 0.02 s, half a step left over
    EXPECT_FLOAT_EQ(object.transform().position().x, 1.0f);
    EXPECT_NEAR(runtime.time().fixedStepAlpha(), 0.5f, 1e-5f);
    EXPECT_NEAR(smooth.DrawMatrix(runtime.time().fixedStepAlpha())[3].x, 0.5f, 1e-4f);

    runtime.Frame(0.03);  // two more steps: 0.02 s of the 0.04 s
    EXPECT_FLOAT_EQ(object.transform().position().x, 3.0f);
    EXPECT_NEAR(runtime.time().fixedStepAlpha(), 0.0f, 1e-5f);
    EXPECT_NEAR(smooth.DrawMatrix(0.0f)[3].x, 2.0f, 1e-4f) << "drawn at the step before the last";
    EXPECT_NEAR(smooth.DrawMatrix(1.0f)[3].x, 3.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
