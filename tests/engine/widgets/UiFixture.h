#pragma once

#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/platform/PointerInput.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/EventSystem.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"

namespace uitest {

// A runtime with a 1920 x 1080 screen canvas and an event system, driven by synthetic pointer
// events, one frame each.
class UiTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    UiTest() {
        runtime.log().SetEchoToStderr(false);
        scene.CreateObject("EventSystem").AddComponent<engine::EventSystem>();
        canvas.AddComponent<engine::RectTransform>().Stretch();
        canvas.AddComponent<engine::Canvas>();
    }

    engine::EventSystem& events() { return *engine::EventSystem::current(runtime); }

    // A child rectangle anchored by its top-left corner at `topLeft` of its parent, with a
    // plain image that takes the pointer.
    engine::Image& Panel(const std::string& name, engine::GameObject& parent, glm::vec2 topLeft,
                         glm::vec2 size) {
        engine::GameObject& object = parent.CreateChild(name);
        object.AddComponent<engine::RectTransform>().Place({0.0f, 0.0f}, size, topLeft);
        return object.AddComponent<engine::Image>();
    }

    void Frame() { runtime.Frame(kFrame); }
    void Send(const engine::PointerEvent& event) {
        runtime.Get<engine::PointerInput>().BeginFrame();
        runtime.Get<engine::PointerInput>().Apply(event);
        Frame();
    }
    void Press(glm::vec2 at) { Send(engine::PointerEvent::MouseDown(at)); }
    void Move(glm::vec2 to) { Send(engine::PointerEvent::MouseMove(to)); }
    void Release(glm::vec2 at) { Send(engine::PointerEvent::MouseUp(at)); }
    void Tap(glm::vec2 at) {
        Press(at);
        Release(at);
    }
    // Pressed at `from`, moved to `to` in `steps` frames, released there.
    void Drag(glm::vec2 from, glm::vec2 to, int steps = 4) {
        Press(from);
        for (int i = 1; i <= steps; ++i) {
            Move(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
        }
        Release(to);
    }

    engine::Runtime runtime;
    engine::Scene& scene = runtime.CreateScene("Ui");
    engine::GameObject& canvas = scene.CreateObject("Canvas");
};

inline std::vector<std::string> HitNames(engine::EventSystem& events, glm::vec2 at) {
    std::vector<std::string> names;
    for (const engine::UiHit& hit : events.RaycastAll(at)) {
        names.push_back(hit.gameObject->name());
    }
    return names;
}

}  // namespace uitest
