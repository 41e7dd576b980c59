#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/widgets/Bar.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/TextLabel.h"

namespace skerry {

// Small builders for the widget objects that templates and scenes are made of; each makes a
// named child of `parent` carrying one widget.
inline engine::TextLabel& AddLabel(engine::GameObject& parent, std::string name, std::string text) {
    auto& label = parent.CreateChild(std::move(name)).AddComponent<engine::TextLabel>();
    label.SetText(std::move(text));
    return label;
}

inline engine::Button& AddButton(engine::GameObject& parent, std::string name) {
    return parent.CreateChild(std::move(name)).AddComponent<engine::Button>();
}

inline engine::Image& AddImage(engine::GameObject& parent, std::string name) {
    return parent.CreateChild(std::move(name)).AddComponent<engine::Image>();
}

inline engine::Bar& AddBar(engine::GameObject& parent, std::string name, float max) {
    auto& bar = parent.CreateChild(std::move(name)).AddComponent<engine::Bar>();
    bar.SetMaxValue(max);
    return bar;
}

}  // namespace skerry
