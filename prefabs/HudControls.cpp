#include "prefabs/HudControls.h"

#include "engine/widgets/Canvas.h"
#include "prefabs/WidgetBuilders.h"
#include "ui/ExploreButtons.h"
#include "ui/PaceControls.h"
#include "ui/WaveForecast.h"

namespace skerry {

namespace {

// A round button of the top-right row: a thumb's width (44 points on a phone) and a gap.
constexpr float kRoundButton = ui::kLeastTap;
constexpr float kRowGap = 20.0f;
// The settings button stands rightmost, as wide, at 24 from the edge.
constexpr float kFirstRight = -24.0f - kRoundButton - kRowGap;

engine::TemplateRef MakeForecastLabelTemplate() {
    return engine::MakeTemplate("WaveForecast_Label", [](engine::GameObject& root) {
        // Its panel stands a gap above the square's explore button, at the same scale (their
        // canvases pivot on one point), so the button never covers it. Where another square's
        // button or label would cover it, it stands aside, as they do.
        root.AddComponent<engine::RectTransform>();
        auto& canvas = root.AddComponent<engine::Canvas>();
        canvas.renderMode = engine::CanvasRenderMode::WorldSpace;
        canvas.referenceResolution = kForecastPanelSize;
        canvas.worldUnitsPerUnit = 0.005f;
        canvas.minScreenScale = 0.75f;
        canvas.declutterGroup = kMapTagGroup;
        canvas.declutterAside = true;
        canvas.keepsOffPanels = true;
        auto& label = root.AddComponent<OutletForecast>();
        engine::Image& back = AddImage(root, "Panel", glm::vec4(0.45f, 0.08f, 0.1f, 0.86f), 26.0f);
        back.rectTransform()->Stretch();
        back.raycastTarget = false;
        label.Text_Count = &AddLabel(back.gameObject(), "Text_Count", "", 52.0f);
        RectOf(label.Text_Count->gameObject()).Place({0.5f, 0.0f}, {600.0f, 64.0f}, {0.0f, 6.0f});
        // 44 units: 11 points on a phone at the canvas's smallest scale.
        label.Text_Kinds = &AddLabel(back.gameObject(), "Text_Kinds", "", 44.0f);
        RectOf(label.Text_Kinds->gameObject()).Place({0.5f, 1.0f}, {600.0f, 126.0f}, {0.0f, -8.0f});
        label.Text_Kinds->color = ui::kGold;
        label.Text_Kinds->wordWrap = true;
        label.Text_Kinds->lineSpacing = 1.0f;
    });
}

}  // namespace

void BuildWaveForecast(engine::GameObject& canvas, engine::GameObject& startWave) {
    auto& forecast = canvas.AddComponent<WaveForecast>();
    forecast.LabelTemplate = MakeForecastLabelTemplate();
    engine::Image& badge = AddImage(startWave, "Badge_Total", ui::kGold, 40.0f);
    RectOf(badge.gameObject()).Place({1.0f, 0.0f}, {96.0f, 80.0f}, {26.0f, -30.0f});
    badge.raycastTarget = false;
    engine::TextLabel& total = AddLabel(badge.gameObject(), "Text_Total", "", 44.0f);
    total.color = ui::kOutline;
    total.outlineWidth = 0.0f;
    badge.gameObject().SetActive(false);
    forecast.Badge_Total = &badge.gameObject();
    forecast.Text_Total = &total;
}

engine::Button& BuildHomeButton(engine::GameObject& canvas) {
    // Leftmost of the top-right row, beside the speed button: a small house.
    engine::Button& home = AddButton(canvas, "Btn_Home", ui::kPanelLight, 48.0f);
    RectOf(home.gameObject())
        .Place({1.0f, 0.0f}, {kRoundButton, kRoundButton},
               {kFirstRight - 2.0f * (kRoundButton + kRowGap), 16.0f});
    engine::TextLabel& roof = AddLabel(home.gameObject(), "Icon_Roof", "\u25B2", 72.0f);
    RectOf(roof.gameObject()).Place({0.5f, 0.5f}, {96.0f, 64.0f}, {0.0f, -18.0f});
    roof.outlineWidth = 0.0f;
    roof.raycastTarget = false;
    engine::Image& wall = AddImage(home.gameObject(), "Icon_Wall", ui::kText, 3.0f);
    RectOf(wall.gameObject()).Place({0.5f, 0.5f}, {46.0f, 32.0f}, {0.0f, 22.0f});
    wall.raycastTarget = false;
    engine::Image& door = AddImage(home.gameObject(), "Icon_Door", ui::kPanelLight, 2.0f);
    RectOf(door.gameObject()).Place({0.5f, 0.5f}, {14.0f, 20.0f}, {0.0f, 28.0f});
    door.raycastTarget = false;
    return home;
}

void BuildPaceControls(engine::GameObject& canvas) {
    auto& pace = canvas.AddComponent<PaceControls>();
    pace.Screen = canvas.GetComponent<engine::Canvas>();

    // A light shade over the world while paused; it takes no taps, so the player can plan.
    engine::Image& dim = AddImage(canvas, "Dim_Paused", glm::vec4(0.02f, 0.05f, 0.1f, 0.28f));
    dim.raycastTarget = false;
    dim.gameObject().SetAsFirstSibling();
    dim.gameObject().SetActive(false);
    pace.Dim_Paused = &dim.gameObject();

    engine::Button& pause = AddButton(canvas, "Btn_Pause", ui::kPanelLight, 48.0f);
    RectOf(pause.gameObject())
        .Place({1.0f, 0.0f}, {kRoundButton, kRoundButton}, {kFirstRight, 16.0f});
    engine::RectTransform& bars = AddRect(pause.gameObject(), "Icon_Pause");
    for (int i = 0; i < 2; ++i) {
        engine::Image& bar =
            AddImage(bars.gameObject(), "Bar_" + std::to_string(i + 1), ui::kText, 4.0f);
        RectOf(bar.gameObject())
            .Place({0.5f, 0.5f}, {16.0f, 52.0f}, {-15.0f + 30.0f * static_cast<float>(i), 0.0f});
        bar.raycastTarget = false;
    }
    engine::TextLabel& play = AddLabel(pause.gameObject(), "Icon_Resume", "\u25B7", 70.0f);
    RectOf(play.gameObject()).Place({0.5f, 0.5f}, {kRoundButton, kRoundButton}, {6.0f, 0.0f});
    play.outlineWidth = 3.0f;
    play.gameObject().SetActive(false);
    pace.Btn_Pause = &pause;
    pace.Icon_Pause = &bars.gameObject();
    pace.Icon_Resume = &play.gameObject();

    engine::Button& speed = AddButton(canvas, "Btn_Speed", ui::kPanelLight, 48.0f);
    RectOf(speed.gameObject())
        .Place({1.0f, 0.0f}, {kRoundButton, kRoundButton},
               {kFirstRight - kRoundButton - kRowGap, 16.0f});
    pace.Btn_Speed = &speed;
    pace.Text_Speed = &AddLabel(speed.gameObject(), "Text_Speed", "1x", 46.0f);

    // The banner: one tap on it goes on.
    engine::Button& banner = AddButton(canvas, "Panel_Paused", ui::kPanelLight, 30.0f);
    RectOf(banner.gameObject()).Place({0.5f, 0.0f}, {900.0f, 130.0f}, {0.0f, 118.0f});
    engine::TextLabel& text = AddLabel(banner.gameObject(), "Text", "Paused: tap to go on", 60.0f);
    text.color = ui::kGold;
    text.outlineWidth = 4.0f;
    banner.gameObject().SetActive(false);
    pace.Panel_Paused = &banner;
}

}  // namespace skerry
