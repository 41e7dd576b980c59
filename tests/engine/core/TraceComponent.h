#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"

namespace enginetest {

// Hook calls in the order they happened, as "Label:Hook".
using Trace = std::vector<std::string>;

enum class Hook {
    Awake,
    OnEnable,
    Start,
    FixedUpdate,
    LogicUpdate,
    Update,
    LateUpdate,
    OnDisable,
    OnDestroy
};

// Records every hook it receives into a shared trace and counts them; a test can attach an
// action that runs inside a hook, after the call is recorded.
class TraceComponent : public engine::Component {
public:
    using Action = std::function<void(TraceComponent& self)>;

    TraceComponent(Trace& trace, std::string label) : trace_(trace), label_(std::move(label)) {}

    const std::string& label() const { return label_; }
    int count(Hook hook) const { return counts_[Index(hook)]; }
    void On(Hook hook, Action action) { actions_[Index(hook)] = std::move(action); }

protected:
    void Awake() override { Record(Hook::Awake, "Awake"); }
    void OnEnable() override { Record(Hook::OnEnable, "OnEnable"); }
    void Start() override { Record(Hook::Start, "Start"); }
    void FixedUpdate() override { Record(Hook::FixedUpdate, "FixedUpdate"); }
    void LogicUpdate() override { Record(Hook::LogicUpdate, "LogicUpdate"); }
    void Update() override { Record(Hook::Update, "Update"); }
    void LateUpdate() override { Record(Hook::LateUpdate, "LateUpdate"); }
    void OnDisable() override { Record(Hook::OnDisable, "OnDisable"); }
    void OnDestroy() override { Record(Hook::OnDestroy, "OnDestroy"); }

private:
    static constexpr std::size_t kHookCount = 9;
    static std::size_t Index(Hook hook) { return static_cast<std::size_t>(hook); }

    void Record(Hook hook, const char* name) {
        trace_.push_back(label_ + ":" + name);
        ++counts_[Index(hook)];
        if (const Action& action = actions_[Index(hook)]) {
            action(*this);
        }
    }

    Trace& trace_;
    std::string label_;
    std::array<int, kHookCount> counts_{};
    std::array<Action, kHookCount> actions_{};
};

// The trace without the rules' steps (fixed steps and logic updates): what a drawn frame of
// the screen does, for tests of the object model.
inline Trace Drawn(const Trace& trace) {
    Trace drawn;
    for (const std::string& entry : trace) {
        if (!entry.ends_with(":FixedUpdate") && !entry.ends_with(":LogicUpdate")) {
            drawn.push_back(entry);
        }
    }
    return drawn;
}

inline std::ptrdiff_t Count(const Trace& trace, std::string_view entry) {
    return std::count(trace.begin(), trace.end(), entry);
}

// A runtime with one loaded scene and a trace; log lines stay off stderr.
class RuntimeTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;
    // Short enough that a few frames run no logic frame.
    static constexpr double kShortFrame = 0.001;

    RuntimeTest() { runtime.log().SetEchoToStderr(false); }

    // A new object named `name` carrying a TraceComponent labelled the same.
    TraceComponent& Traced(const std::string& name, engine::GameObject* parent = nullptr) {
        return scene.CreateObject(name, parent).AddComponent<TraceComponent>(trace, name);
    }

    // `count` drawn frames of `seconds`, each running the logic frames the runtime's clock owes.
    void Frames(int count, double seconds = kFrame) {
        for (int i = 0; i < count; ++i) {
            runtime.Frame(seconds);
        }
    }

    Trace trace;  // declared first: the runtime's teardown still records OnDestroy here
    engine::Runtime runtime;
    engine::Scene& scene = runtime.CreateScene("Test");
};

}  // namespace enginetest
