#include "prefabs/SettingsPanelPrefab.h"

#include <string>

#include "engine/widgets/Slider.h"
#include "engine/widgets/Toggle.h"
#include "engine/widgets/ToggleGroup.h"
#include "prefabs/WidgetBuilders.h"
#include "ui/Panel_Settings.h"

namespace skerry {

namespace {

// Every control is at least this tall, in canvas units of the 1080 rows: 44 points or more on
// a phone 390 points tall, even with 21 of them kept clear for its home bar.
constexpr float kRow = 132.0f;
// The drawn knob of a slider; its touch target is the slider's whole row.
constexpr float kKnob = 72.0f;
// The dialog fits a canvas of 1280 x 720 units, the least the HUD is laid out for (a 16:9
// screen at the largest interface size).
constexpr glm::vec2 kBox{1240.0f, 688.0f};
constexpr float kMargin = 30.0f;
constexpr float kColumn = 575.0f;  // two columns of controls, 30 apart
constexpr float kSecondColumn = kMargin + kColumn + 30.0f;
constexpr float kTitleSize = 56.0f;
constexpr float kTextSize = 36.0f;
constexpr float kButtonTextSize = 40.0f;
constexpr float kPad = 24.0f;  // inside a row, before its first and after its last control
constexpr float kCorner = 22.0f;
constexpr glm::vec4 kBoxColor{0.05f, 0.09f, 0.15f, 0.96f};
constexpr glm::vec4 kGroup{0.11f, 0.18f, 0.27f, 1.0f};
constexpr glm::vec4 kTrack{0.02f, 0.04f, 0.08f, 0.95f};

// Placed by its top-left corner inside its parent.
engine::RectTransform& PlaceAt(engine::GameObject& object, glm::vec2 topLeft, glm::vec2 size) {
    engine::RectTransform& rect = RectOf(object);
    rect.Place({0.0f, 0.0f}, size, topLeft);
    return rect;
}

engine::TextLabel& AddCaption(engine::GameObject& parent, const std::string& name,
                              const std::string& text, glm::vec2 topLeft, glm::vec2 size,
                              engine::TextAlignment alignment = engine::TextAlignment::MiddleLeft) {
    engine::TextLabel& label = AddLabel(parent, name, text, kTextSize, alignment);
    PlaceAt(label.gameObject(), topLeft, size);
    return label;
}

// A track with a fill from the left and a round knob; the whole rectangle takes the pointer.
engine::Slider& AddSlider(engine::GameObject& parent, const std::string& name, glm::vec2 topLeft,
                          float width) {
    engine::Image& area = AddImage(parent, name, glm::vec4(0.0f));
    PlaceAt(area.gameObject(), topLeft, {width, kRow});
    auto& slider = area.gameObject().AddComponent<engine::Slider>();

    engine::Image& track = AddImage(area.gameObject(), "Track", kTrack, 9.0f);
    engine::RectTransform& trackRect = RectOf(track.gameObject());
    trackRect.anchorMin = {0.0f, 0.5f};
    trackRect.anchorMax = {1.0f, 0.5f};
    trackRect.sizeDelta = {-kKnob, 18.0f};
    track.raycastTarget = false;
    engine::Image& fill = AddImage(track.gameObject(), "Fill", ui::kDraw, 9.0f);
    fill.raycastTarget = false;
    slider.fillRect = &RectOf(fill.gameObject());

    // The knob's centre travels from half a knob inside one end to half a knob inside the other.
    engine::RectTransform& travel = AddRect(area.gameObject(), "HandleArea");
    travel.sizeDelta = {-kKnob, 0.0f};
    engine::Image& knob = AddImage(travel.gameObject(), "Handle", ui::kText, kKnob * 0.5f);
    RectOf(knob.gameObject()).Place({0.0f, 0.5f}, {kKnob, kKnob});
    knob.raycastTarget = false;
    slider.handleRect = &RectOf(knob.gameObject());
    slider.targetGraphic = &knob;  // pressed, the knob darkens

    slider.SetRange(0.0f, 100.0f);
    slider.wholeNumbers = true;
    return slider;
}

// A rounded row of controls, a thumb tall.
engine::GameObject& AddGroup(engine::GameObject& box, const std::string& name, glm::vec2 topLeft,
                             float width) {
    engine::Image& group = AddImage(box, name, kGroup, kCorner);
    PlaceAt(group.gameObject(), topLeft, {width, kRow});
    group.raycastTarget = false;
    return group.gameObject();
}

// A caption, a slider and its percentage in a row of one column.
engine::Slider& AddVolumeRow(engine::GameObject& box, const std::string& name,
                             const std::string& caption, glm::vec2 topLeft,
                             engine::Ref<engine::TextLabel>& percent) {
    constexpr float kCaption = 130.0f;
    constexpr float kPercent = 100.0f;
    engine::GameObject& group = AddGroup(box, "Group_" + name, topLeft, kColumn);
    AddCaption(group, name + "_Caption", caption, {kPad, 0.0f}, {kCaption, kRow});
    const float sliderLeft = kPad + kCaption;
    const float percentLeft = kColumn - kPad - kPercent;
    engine::Slider& slider =
        AddSlider(group, "Slider_" + name, {sliderLeft, 0.0f}, percentLeft - 16.0f - sliderLeft);
    percent = &AddCaption(group, "Text_" + name, "100%", {percentLeft, 0.0f}, {kPercent, kRow},
                          engine::TextAlignment::MiddleRight);
    return slider;
}

// A check box with its caption; the whole row takes the pointer.
engine::Toggle& AddCheckToggle(engine::GameObject& box, const std::string& name,
                               const std::string& caption, glm::vec2 topLeft, float width) {
    engine::Image& face = AddImage(box, name, kGroup, kCorner);
    PlaceAt(face.gameObject(), topLeft, {width, kRow});
    auto& toggle = face.gameObject().AddComponent<engine::Toggle>();
    engine::Image& square = AddImage(face.gameObject(), "Box", kTrack, 12.0f);
    RectOf(square.gameObject()).Place({0.0f, 0.5f}, {72.0f, 72.0f}, {kPad, 0.0f});
    square.raycastTarget = false;
    engine::Image& check = AddImage(square.gameObject(), "Checkmark", ui::kGold, 7.0f);
    RectOf(check.gameObject()).Stretch(14.0f);
    check.raycastTarget = false;
    toggle.graphic = &check;
    AddCaption(face.gameObject(), "Text", caption, {kPad + 72.0f + 24.0f, 0.0f},
               {width - kPad - 96.0f - kPad, kRow});
    return toggle;
}

// One choice of a row of them: lit while it is the one chosen.
engine::Toggle& AddChoice(engine::GameObject& parent, const std::string& name,
                          const std::string& text, glm::vec2 topLeft, float width,
                          engine::ToggleGroup& group) {
    engine::Image& face = AddImage(parent, name, ui::kNeutral, kCorner);
    PlaceAt(face.gameObject(), topLeft, {width, kRow});
    auto& toggle = face.gameObject().AddComponent<engine::Toggle>();
    engine::Image& lit = AddImage(face.gameObject(), "On", ui::kDraw, kCorner);
    lit.raycastTarget = false;
    toggle.graphic = &lit;
    AddLabel(face.gameObject(), "Text", text, kButtonTextSize);
    toggle.SetGroup(&group);
    return toggle;
}

engine::Button& AddTextButton(engine::GameObject& box, const std::string& name,
                              const std::string& text, glm::vec4 color, glm::vec2 topLeft,
                              glm::vec2 size, float textSize = kButtonTextSize) {
    engine::Button& button = AddButton(box, name, color, kCorner);
    PlaceAt(button.gameObject(), topLeft, size);
    AddLabel(button.gameObject(), "Text", text, textSize);
    return button;
}

// A box in the middle of the screen over a dimmed scene that takes the pointer.
engine::GameObject& AddDialogBox(engine::GameObject& panel, glm::vec2 size,
                                 glm::vec4 color = kBoxColor) {
    AddImage(panel, "Dim", glm::vec4(0.0f, 0.02f, 0.05f, 0.55f));
    engine::Image& box = AddImage(panel, "Box", color, 28.0f);
    RectOf(box.gameObject()).Place({0.5f, 0.5f}, size);
    return box.gameObject();
}

void BuildConfirm(engine::GameObject& panelObject, Panel_Settings& panel) {
    constexpr glm::vec2 kConfirm{900.0f, 440.0f};
    constexpr glm::vec2 kButton{340.0f, kRow};
    engine::RectTransform& confirm = AddRect(panelObject, "Panel_Confirm");
    // Lighter than the settings it stands over.
    engine::GameObject& box = AddDialogBox(confirm.gameObject(), kConfirm, kGroup);
    engine::TextLabel& question =
        AddLabel(box, "Text_Question", "Leave this match?\nIt will be lost.", 48.0f);
    PlaceAt(question.gameObject(), {kMargin, 40.0f}, {kConfirm.x - 2.0f * kMargin, 200.0f});
    question.lineSpacing = 1.25f;
    question.outlineWidth = 4.0f;
    const float buttonsTop = kConfirm.y - 40.0f - kRow;
    const float left = (kConfirm.x - 2.0f * kButton.x - 40.0f) * 0.5f;
    panel.Btn_Leave =
        &AddTextButton(box, "Btn_Leave", "Leave", ui::kHealth, {left, buttonsTop}, kButton);
    panel.Btn_Stay = &AddTextButton(box, "Btn_Stay", "Stay", ui::kDraw,
                                    {left + kButton.x + 40.0f, buttonsTop}, kButton);
    confirm.gameObject().SetActive(false);
    panel.Panel_Confirm = &confirm.gameObject();
}

}  // namespace

Panel_Settings& BuildSettingsPanel(engine::GameObject& canvas) {
    engine::RectTransform& root = AddRect(canvas, "Panel_Settings");
    root.gameObject().SetActive(false);
    auto& panel = root.gameObject().AddComponent<Panel_Settings>();
    engine::GameObject& box = AddDialogBox(root.gameObject(), kBox);

    engine::TextLabel& title = AddLabel(box, "Title", "Settings", kTitleSize);
    PlaceAt(title.gameObject(), {kMargin, 20.0f}, {kBox.x - 2.0f * kMargin, 76.0f});
    title.outlineWidth = 4.0f;

    // Rows of controls, each a thumb tall, 12 apart.
    constexpr float kTop = 100.0f;
    constexpr float kStep = kRow + 12.0f;

    // The volumes, side by side.
    panel.Slider_Music = &AddVolumeRow(box, "Music", "Music", {kMargin, kTop}, panel.Text_Music);
    panel.Slider_Effects =
        &AddVolumeRow(box, "Effects", "Effects", {kSecondColumn, kTop}, panel.Text_Effects);

    // The mute, and the language.
    panel.Toggle_Mute =
        &AddCheckToggle(box, "Toggle_Mute", "Mute", {kMargin, kTop + kStep}, kColumn);
    engine::GameObject& language =
        AddGroup(box, "Group_Language", {kSecondColumn, kTop + kStep}, kColumn);
    constexpr float kChoice = 180.0f;
    const float choicesLeft = kColumn - 2.0f * kChoice - 10.0f;
    AddCaption(language, "Language_Caption", "Language", {kPad, 0.0f},
               {choicesLeft - kPad - 10.0f, kRow});
    auto& group = language.AddComponent<engine::ToggleGroup>();
    group.allowSwitchOff = false;
    panel.Toggle_English =
        &AddChoice(language, "Toggle_English", "English", {choicesLeft, 0.0f}, kChoice, group);
    panel.Toggle_Chinese = &AddChoice(language, "Toggle_Chinese", "中文",
                                      {choicesLeft + kChoice + 10.0f, 0.0f}, kChoice, group);

    // The interface's size across the dialog: smaller, the size, larger at its end.
    constexpr float kWide = kBox.x - 2.0f * kMargin;
    constexpr float kSizeValue = 170.0f;
    engine::GameObject& size = AddGroup(box, "Group_Size", {kMargin, kTop + 2.0f * kStep}, kWide);
    AddCaption(size, "Size_Caption", "Interface size", {kPad, 0.0f}, {500.0f, kRow});
    float x = kWide - 2.0f * kRow - kSizeValue;
    panel.Btn_SizeDown =
        &AddTextButton(size, "Btn_SizeDown", "-", ui::kNeutral, {x, 0.0f}, {kRow, kRow}, 64.0f);
    x += kRow;
    panel.Text_Size = &AddCaption(size, "Text_Size", "100%", {x, 0.0f}, {kSizeValue, kRow},
                                  engine::TextAlignment::MiddleCenter);
    panel.Text_Size->fontSize = kButtonTextSize;
    x += kSizeValue;
    panel.Btn_SizeUp =
        &AddTextButton(size, "Btn_SizeUp", "+", ui::kNeutral, {x, 0.0f}, {kRow, kRow}, 64.0f);

    // Back to the game, or away from it.
    constexpr glm::vec2 kButton{440.0f, kRow};
    const float buttonsTop = kTop + 3.0f * kStep;
    const float buttonsLeft = (kBox.x - 2.0f * kButton.x - 40.0f) * 0.5f;
    panel.Btn_Close = &AddTextButton(box, "Btn_Close", "Back to the game", ui::kDraw,
                                     {buttonsLeft, buttonsTop}, kButton);
    panel.Btn_MainMenu = &AddTextButton(box, "Btn_MainMenu", "Main menu", ui::kNeutral,
                                        {buttonsLeft + kButton.x + 40.0f, buttonsTop}, kButton);

    BuildConfirm(root.gameObject(), panel);
    return panel;
}

}  // namespace skerry
