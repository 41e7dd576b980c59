#pragma once

#include <string>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/widgets/Bar.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/TextLabel.h"
#include "ui/RotateHint.h"

namespace skerry {

// The colours of the game's interface.
namespace ui {
inline constexpr glm::vec4 kPanel{0.05f, 0.09f, 0.15f, 0.84f};
inline constexpr glm::vec4 kPanelLight{0.13f, 0.2f, 0.3f, 0.92f};
inline constexpr glm::vec4 kText{1.0f, 0.98f, 0.93f, 1.0f};
inline constexpr glm::vec4 kOutline{0.03f, 0.05f, 0.1f, 0.9f};
inline constexpr glm::vec4 kGold{1.0f, 0.8f, 0.28f, 1.0f};
inline constexpr glm::vec4 kHealth{0.91f, 0.29f, 0.33f, 1.0f};
inline constexpr glm::vec4 kHealthBack{0.22f, 0.08f, 0.1f, 0.9f};
inline constexpr glm::vec4 kStart{0.96f, 0.53f, 0.18f, 1.0f};
inline constexpr glm::vec4 kDraw{0.18f, 0.66f, 0.62f, 1.0f};
inline constexpr glm::vec4 kNeutral{0.36f, 0.45f, 0.58f, 1.0f};

// The least size of any text, in canvas units of the screen's 1080 rows: 31 units are 11 points
// on a phone whose landscape screen is 390 points high (1170 pixels, three to a point). Where a
// text does not fit its place at this size the layout makes room or the text is cut, never made
// smaller.
inline constexpr float kLeastText = 31.0f;
// The least side of a control that takes a tap: 44 points on that phone, even where its home
// bar is kept clear (the canvas then spans 1107 of its 1170 rows: 122 units would be 42).
inline constexpr float kLeastTap = 130.0f;
}  // namespace ui

// A named child of `parent` with a rectangle filling it; callers place it.
inline engine::RectTransform& AddRect(engine::GameObject& parent, std::string name) {
    auto& rect = parent.CreateChild(std::move(name)).AddComponent<engine::RectTransform>();
    rect.Stretch();
    return rect;
}

inline engine::RectTransform& RectOf(engine::GameObject& object) {
    auto* rect = object.GetComponent<engine::RectTransform>();
    return rect != nullptr ? *rect : object.AddComponent<engine::RectTransform>();
}

// A text label filling its rectangle, white with a dark outline so it reads over the sea.
inline engine::TextLabel& AddLabel(
    engine::GameObject& parent, std::string name, std::string text, float size = 36.0f,
    engine::TextAlignment alignment = engine::TextAlignment::MiddleCenter) {
    engine::RectTransform& rect = AddRect(parent, std::move(name));
    auto& label = rect.gameObject().AddComponent<engine::TextLabel>();
    label.SetText(std::move(text));
    label.fontSize = size;
    label.alignment = alignment;
    label.color = ui::kText;
    label.outlineColor = ui::kOutline;
    label.outlineWidth = size >= 30.0f ? 3.0f : 2.0f;
    label.raycastTarget = false;
    return label;
}

// A plain or pictured rectangle filling its rectangle.
inline engine::Image& AddImage(engine::GameObject& parent, std::string name,
                               glm::vec4 color = glm::vec4(1.0f), float cornerRadius = 0.0f) {
    engine::RectTransform& rect = AddRect(parent, std::move(name));
    auto& image = rect.gameObject().AddComponent<engine::Image>();
    image.color = color;
    image.cornerRadius = cornerRadius;
    return image;
}

// A button: a rounded face that takes the pointer, filling its rectangle.
inline engine::Button& AddButton(engine::GameObject& parent, std::string name,
                                 glm::vec4 color = ui::kNeutral, float cornerRadius = 22.0f) {
    engine::Image& face = AddImage(parent, std::move(name), color, cornerRadius);
    auto& button = face.gameObject().AddComponent<engine::Button>();
    return button;
}

// A bar: a rounded back with a fill that grows from the left.
inline engine::Bar& AddBar(engine::GameObject& parent, std::string name, float max,
                           glm::vec4 fillColor = ui::kHealth, glm::vec4 backColor = ui::kHealthBack,
                           float cornerRadius = 10.0f) {
    engine::Image& back = AddImage(parent, std::move(name), backColor, cornerRadius);
    auto& bar = back.gameObject().AddComponent<engine::Bar>();
    engine::Image& fill = AddImage(back.gameObject(), "Fill", fillColor, cornerRadius);
    fill.raycastTarget = false;
    bar.fillRect = fill.gameObject().GetComponent<engine::RectTransform>();
    bar.SetMaxValue(max);
    bar.SetValue(max);
    return bar;
}

// A canvas over everything that, on a portrait screen, covers it and asks for landscape.
inline void AddRotateHint(engine::Scene& scene) {
    engine::GameObject& canvasObject = scene.CreateObject("Canvas_RotateHint");
    canvasObject.AddComponent<engine::RectTransform>().Stretch();
    auto& canvas = canvasObject.AddComponent<engine::Canvas>();
    canvas.sortingOrder = 100;
    canvas.matchWidthOrHeight = 0.0f;  // scaled by the width, which is the short side then
    auto& hint = canvasObject.AddComponent<RotateHint>();
    hint.Screen = &canvas;
    engine::Image& panel = AddImage(canvasObject, "Panel", glm::vec4(0.04f, 0.08f, 0.14f, 0.96f));
    engine::TextLabel& text =
        AddLabel(panel.gameObject(), "Text", "Please turn your device\nto landscape", 140.0f);
    text.color = ui::kGold;
    text.outlineWidth = 5.0f;
    hint.Panel = &panel.gameObject();
    panel.gameObject().SetActive(false);
}

}  // namespace skerry
