/*
 * Adds the HUD's explaining parts to a canvas that is already built: a panel of card details, a
 * row of event icons, a price dimmer on the draw button and the guide of the first match. The code
 * here makes the objects and hands them to their components through public fields; what they show
 * later is up to those components. BuildHudTelling runs the steps in order, because the guide
 * needs the rectangle of the card panel. The tips panel, the draw button and the hand view are
 * read while building, so they must be in place beforehand.
 */
#include "prefabs/HudTelling.h"

#include "engine/core/Runtime.h"
#include "engine/core/Template.h"
#include "engine/widgets/HorizontalLayout.h"
#include "game/GameManager.h"
#include "input/InputManager.h"
#include "prefabs/WidgetBuilders.h"
#include "ui/AffordDimmer.h"
#include "ui/CardInfoPanel.h"
#include "ui/EventsRow.h"
#include "ui/FirstMatchGuide.h"
#include "ui/HandView.h"
#include "ui/Hud.h"
#include "ui/Panel_TowerInfo.h"

namespace skerry {

namespace {

constexpr float kSmallText = ui::kLeastText;
constexpr float kTapSize = ui::kLeastTap;
constexpr const char* kSkipText = "Skip";

// A rectangle anchored at the parent's top-left corner, stretched across its width less
// `left` and `right`.
void PlaceAcross(engine::RectTransform& rect, float left, float right, float top, float height) {
    // Both anchors lie on the top edge, one at each corner, so sizeDelta.x is added to the
    // parent's width and has to be negative to leave margins. In a panel 580 wide, 24 on either
    // side gives -48, a rectangle 532 wide.
    rect.anchorMin = {0.0f, 0.0f};
    rect.anchorMax = {1.0f, 0.0f};
    rect.pivot = {0.0f, 0.0f};
    rect.sizeDelta = {-(left + right), height};
    rect.anchoredPosition = {left, top};
}

engine::TextLabel& AddWrapped(engine::GameObject& parent, const char* name, float size,
                              engine::TextAlignment alignment) {
    engine::TextLabel& text = AddLabel(parent, name, "", size, alignment);
    text.wordWrap = true;
    return text;
}

// Returns the rectangle of the visible panel, not of the holder around it, since the guide has to
// keep clear of the panel. The component sits on the holder, so hiding the panel leaves the
// component's own object active.
engine::RectTransform& BuildCardInfo(engine::GameObject& canvas) {
    engine::RectTransform& holder = AddRect(canvas, "CardInfo");
    auto& info = holder.gameObject().AddComponent<CardInfoPanel>();
    // Above the Draw and Start buttons, clear of the hand and of the raised card's Build button.
    engine::Image& panel = AddImage(holder.gameObject(), "Panel_CardInfo", ui::kPanel, 22.0f);
    panel.raycastTarget = false;
    // Anchored at the bottom-right corner: the right edge is 24 in from the canvas and the bottom
    // edge 202 up.
    RectOf(panel.gameObject()).Place({1.0f, 1.0f}, {580.0f, 336.0f}, {-24.0f, -202.0f});
    engine::GameObject& box = panel.gameObject();
    info.Panel = &box;
    info.Text_Name = &AddLabel(box, "Text_Name", "", 38.0f, engine::TextAlignment::MiddleLeft);
    // The three texts are stacked by hand: the name from 12 to 60, the info from 66 to 216, the
    // strength from 226 to 326. That leaves 10 of the panel's 336, so a taller text means moving
    // those below it and growing the panel.
    PlaceAcross(RectOf(info.Text_Name->gameObject()), 24.0f, 24.0f, 12.0f, 48.0f);
    info.Text_Info = &AddWrapped(box, "Text_Info", 32.0f, engine::TextAlignment::UpperLeft);
    PlaceAcross(RectOf(info.Text_Info->gameObject()), 24.0f, 24.0f, 66.0f, 150.0f);
    info.Text_Strength =
        &AddWrapped(box, "Text_Strength", kSmallText, engine::TextAlignment::UpperLeft);
    PlaceAcross(RectOf(info.Text_Strength->gameObject()), 24.0f, 24.0f, 226.0f, 100.0f);
    info.Text_Strength->color = ui::kGold;
    box.SetActive(false);
    return RectOf(box);
}

engine::TemplateRef EventIconTemplate() {
    return engine::MakeTemplate("EventIcon", [](engine::GameObject& root) {
        RectOf(root).Place({0.0f, 0.5f}, {kTapSize, kTapSize});
        engine::Button& face = AddButton(root, "Btn", ui::kPanelLight, 20.0f);
        auto& icon = root.AddComponent<EventIcon>();
        icon.Btn = &face;
        icon.Text_Tag = &AddLabel(face.gameObject(), "Text_Tag", "", kSmallText);
        // The tag ends at 18 + 44 = 62 and the value begins at 64, so neither can grow without
        // shifting the other.
        RectOf(icon.Text_Tag->gameObject()).Place({0.5f, 0.0f}, {kTapSize, 44.0f}, {0.0f, 18.0f});
        icon.Text_Value = &AddLabel(face.gameObject(), "Text_Value", "", 36.0f);
        RectOf(icon.Text_Value->gameObject()).Place({0.5f, 0.0f}, {kTapSize, 48.0f}, {0.0f, 64.0f});
        icon.Text_Value->color = ui::kGold;
    });
}

void BuildEventsRow(engine::GameObject& canvas, Hud& hud) {
    // Under the status panel, over the sea's corner: it covers neither the hand nor the buttons.
    engine::RectTransform& row = AddRect(canvas, "EventsRow");
    row.Place({0.0f, 0.0f}, {960.0f, kTapSize}, {24.0f, 166.0f});
    auto& layout = row.gameObject().AddComponent<engine::HorizontalLayout>();
    layout.spacing = 12.0f;
    auto& events = row.gameObject().AddComponent<EventsRow>();
    // The row object is both the component's own object and the layout that spaces the icons 12
    // apart.
    events.Row = &row.gameObject();
    events.IconTemplate = EventIconTemplate();
    events.Panel_Tips = hud.Panel_Tips;
}

// The frame that points out a control: four gold edges, none taking the pointer.
void AddFrameEdges(engine::GameObject& frame) {
    constexpr float kEdge = 7.0f;
    struct Edge {
        const char* name;
        glm::vec2 anchorMin, anchorMax, size;
    };
    // Each edge is stretched along its side by the anchors and has a fixed size across it, so the
    // frame can be resized and the edges follow. With the pivot in the middle, a line lies half
    // inside the border and half outside, 3.5 each way.
    const Edge edges[] = {{"Top", {0.0f, 0.0f}, {1.0f, 0.0f}, {0.0f, kEdge}},
                          {"Bottom", {0.0f, 1.0f}, {1.0f, 1.0f}, {0.0f, kEdge}},
                          {"Left", {0.0f, 0.0f}, {0.0f, 1.0f}, {kEdge, 0.0f}},
                          {"Right", {1.0f, 0.0f}, {1.0f, 1.0f}, {kEdge, 0.0f}}};
    for (const Edge& edge : edges) {
        engine::Image& line = AddImage(frame, edge.name, ui::kGold, 3.0f);
        engine::RectTransform& rect = RectOf(line.gameObject());
        rect.anchorMin = edge.anchorMin;
        rect.anchorMax = edge.anchorMax;
        rect.pivot = {0.5f, 0.5f};
        rect.sizeDelta = edge.size;
        rect.anchoredPosition = {0.0f, 0.0f};
        line.raycastTarget = false;
    }
}

// The guide's component stays on an active root while its frame and bubble start hidden. The hand
// view is looked up among the canvas's children, so the hand must be built before this runs.
void BuildGuide(engine::GameObject& canvas, Hud& hud, InputManager& input,
                engine::RectTransform& cardInfo) {
    engine::RectTransform& root = AddRect(canvas, "FirstMatchGuide");
    auto& guide = root.gameObject().AddComponent<FirstMatchGuide>();
    guide.Hud = &hud;
    guide.HandView = canvas.GetComponentInChildren<HandView>(true);
    // The camera is asked for at each call instead of being stored, so a change of the input
    // manager's camera is followed. An empty reference gives null, which the guide has to expect.
    guide.MainCamera = [inputRef = engine::Ref<InputManager>(input)]() -> engine::Camera* {
        return inputRef ? inputRef->MainCamera.get() : nullptr;
    };
    engine::RectTransform& frame = AddRect(root.gameObject(), "Highlight");
    AddFrameEdges(frame.gameObject());
    guide.Highlight = &frame;
    engine::Image& bubble = AddImage(root.gameObject(), "Bubble", ui::kPanel, 22.0f);
    bubble.raycastTarget = false;
    engine::RectTransform& bubbleRect = RectOf(bubble.gameObject());
    bubbleRect.sizeDelta = {1040.0f, 148.0f};
    guide.Bubble = &bubbleRect;
    guide.KeepClear.emplace_back(cardInfo);
    guide.Text_Step =
        &AddLabel(bubble.gameObject(), "Text_Step", "", 36.0f, engine::TextAlignment::MiddleLeft);
    // The right margin of 240 keeps the text off the Skip button: in a bubble 1040 wide the text
    // ends at 800, and the button runs from 827 to 1027.
    PlaceAcross(RectOf(guide.Text_Step->gameObject()), 28.0f, 240.0f, 0.0f, 148.0f);
    guide.Text_Step->color = ui::kGold;
    engine::Button& skip = AddButton(bubble.gameObject(), "Btn_Skip", ui::kNeutral, 20.0f);
    RectOf(skip.gameObject()).Place({1.0f, 0.5f}, {200.0f, kTapSize}, {-13.0f, 0.0f});
    AddLabel(skip.gameObject(), "Text", kSkipText, 36.0f);
    guide.Btn_Skip = &skip;
    frame.gameObject().SetActive(false);
    bubble.gameObject().SetActive(false);
}

}  // namespace

void BuildHudTelling(engine::GameObject& canvas, Hud& hud, InputManager& input) {
    engine::RectTransform& cardInfo = BuildCardInfo(canvas);
    BuildEventsRow(canvas, hud);
    // Without a draw button the dimmer is left out and the rest is still built.
    if (engine::Button* draw = hud.Btn_DrawCard.get()) {
        auto& dimmer = draw->gameObject().AddComponent<AffordDimmer>();
        dimmer.Button = draw;
        // The price is a function of the match, not a number, so a draw price that changes during
        // play is read afresh at each call.
        dimmer.Price = [](const GameManager& match) { return match.GetDrawCardNeedCoin(); };
    }
    BuildGuide(canvas, hud, input, cardInfo);
}

}  // namespace skerry
