// Every text of the match's screen reads on a phone: at 2532 x 1170 pixels (844 x 390 points,
// three pixels to a point), at the interface's own size, each label drawn with text is at least
// 11 points (33 pixels) high, in the screen's canvases and over the world (the enemies' texts,
// the explore buttons, the wave's forecast), in every state a player meets.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "config/GameConfigDataManager.h"
#include "enemies/EnemyBase.h"
#include "enemies/EnemyManager.h"
#include "engine/core/GameObject.h"
#include "engine/gfx/Camera.h"
#include "engine/widgets/Canvas.h"
#include "engine/widgets/TextLabel.h"
#include "engine/widgets/UiLayout.h"
#include "game/GameManager.h"
#include "input/InputManager.h"
#include "sim/Simulation.h"
#include "tests/support/GameFixture.h"
#include "ui/Hud.h"
#include "ui/Panel_Settings.h"

namespace skerry {
namespace {

constexpr glm::vec2 kPhone{2532.0f, 1170.0f};
constexpr float kPixelsPerPoint = 3.0f;
constexpr float kLeastPoints = 11.0f;

// "Canvas_HUD/Panel_Handcard/...": where the object stands in its scene.
std::string PathOf(const engine::GameObject& object) {
    std::string path = object.name();
    for (const engine::GameObject* at = object.parent(); at != nullptr; at = at->parent()) {
        path = at->name() + "/" + path;
    }
    return path;
}

class ReadableTextTest : public ::testing::Test {
public:  // for the states' steps below
    // A new match, the run's first (so the first match's guide is part of it), built with the
    // looks a drawn match has; the home risen.
    void NewMatch() {
        sim = std::make_unique<Simulation>(testing::ShippedConfig(), 1);
        sim->runtime().log().SetEchoToStderr(false);
        sim->runtime().SetPresenting(true);
        sim->Start();
        Camera().SetPixelSize(static_cast<int>(kPhone.x), static_cast<int>(kPhone.y));
        Frames(150);
    }

    engine::Runtime& runtime() { return sim->runtime(); }
    GameManager& hub() { return sim->hub(); }
    Hud& hud() { return testing::Find<Hud>(runtime()); }
    InputManager& input() { return testing::Find<InputManager>(runtime()); }
    engine::Camera& Camera() { return *input().MainCamera; }
    CommandResult Do(Command command) { return sim->Do(std::move(command)); }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime().Frame(1.0 / 60.0, 1);
        }
    }

    // Every label drawn with text, as the phone's screen lays the canvases out through the
    // player's camera: its path and text, and its font size in pixels.
    struct Drawn {
        std::string path;
        std::string text;
        float pixels;
        bool world;
    };
    std::vector<Drawn> DrawnLabels() {
        engine::UiLayout::UpdateCanvases(runtime(), kPhone, {0.0f, 0.0f, kPhone.x, kPhone.y},
                                         &Camera());
        std::vector<Drawn> drawn;
        for (const engine::UiDrawItem& item : engine::UiLayout::DrawList(runtime())) {
            const auto* label = dynamic_cast<const engine::TextLabel*>(item.graphic);
            if (label == nullptr || label->text().empty() || label->drawColor().a <= 0.0f) {
                continue;
            }
            drawn.push_back({PathOf(label->gameObject()), label->text(),
                             label->fontSize * item.canvas->scaleFactor(),
                             item.canvas->renderMode == engine::CanvasRenderMode::WorldSpace});
        }
        return drawn;
    }

    std::unique_ptr<Simulation> sim;
};

// The states, each from a new match, with labels (by the end of their path) that must be among
// those drawn: the state shows what it is meant to.
struct State {
    const char* name;
    std::function<void(ReadableTextTest&)> enter;
    std::vector<std::string> shows;
};

TEST_F(ReadableTextTest, EveryTextDrawnIsElevenPointsOrMoreInEveryState) {
    using T = ReadableTextTest;
    const State states[] = {
        {"the start",
         [](T&) {},
         {"Panel_Status/Text_Coin", "Btn_StartWave/Text", "Btn_DrawCard/Text_Coin_Btn_DrawCard",
          "Tower_HandCard/CardBG/Text_Name", "Tower_HandCard/CardBG/Bar_ATK_Caption",
          "FirstMatchGuide/Bubble/Text_Step", "Btn_Skip/Text"}},
        {"an event card raised beside a tower card",
         [](T& t) {
             // The longest text of the events.
             t.hub().AddEventHandCard(
                 &t.hub().GameConfigDataManager->GetEventConfigDataList().at(42), 2.0f);
             ASSERT_TRUE(t.Do(command::SelectCard{0}).accepted());
             t.Frames(1);
         },
         {"Event_HandCard/CardBG/Text_Name", "Event_HandCard/CardBG/Text_Intro",
          "Btn_Use/Text_Btn_Use", "Tower_HandCard/CardBG/Bar_SPD_Caption",
          "Panel_CardInfo/Text_Info"}},
        {"a tower card raised over a free cell",
         [](T& t) {
             ASSERT_TRUE(t.Do(command::SelectCard{0}).accepted());
             ASSERT_TRUE(t.Do(command::TapCell{CellAddress{0, 0, 5, 4}}).accepted());
             t.Frames(1);
         },
         {"Btn_Use/Text_Btn_Use", "Panel_CardInfo/Text_Strength"}},
        {"a built tower selected",
         [](T& t) {
             ASSERT_TRUE(t.Do(command::TapCell{CellAddress{0, 0, 6, 2}}).accepted());
             t.Frames(1);
         },
         {"Panel_TowerInfo/Text_Name", "Panel_TowerInfo/ATK_Caption", "Panel_TowerInfo/Text_RNG",
          "Btn_Destory/Text"}},
        {"the offer open",
         [](T& t) {
             ASSERT_TRUE(t.Do(command::SetCoin{1000}).accepted());
             ASSERT_TRUE(t.Do(command::Draw{}).accepted());
             t.Frames(1);
         },
         {"Panel_ChooseOne/Box/Title", "Face/Text_Name", "Face/Text_ATK"}},
        {"the settings open",
         [](T& t) {
             t.hud().Btn_Setting->Click();
             t.Frames(1);
         },
         {"Panel_Settings/Box/Title", "Group_Music/Text_Music", "Toggle_Chinese/Text",
          "Btn_MainMenu/Text"}},
        {"leaving the match asked",
         [](T& t) {
             t.hud().Btn_Setting->Click();
             t.hud().Panel_Settings->onClickBtn_MainMenu();
             t.Frames(1);
         },
         {"Panel_Confirm/Box/Text_Question", "Btn_Stay/Text"}},
        {"events in effect, one told, and a refused tap's tip",
         [](T& t) {
             ASSERT_TRUE(t.Do(command::StoreEvent{34, 5.0f}).accepted());
             ASSERT_TRUE(t.Do(command::StoreEvent{43, 2.0f}).accepted());
             t.Frames(1);
             t.hud().Btn_DrawCard->Click();  // too few coins
             t.Frames(1);
         },
         {"EventsRow/EventIcon/Btn/Text_Tag", "EventIcon/Btn/Text_Value", "Tip/Text_Tip"}},
        {"the enemies coming",
         [](T& t) {
             ASSERT_TRUE(t.Do(command::PressStart{}).accepted());
             t.Frames(1);
         },
         {"Panel_EnemyComing/Banner/Text"}},
        {"a wave under way with the enemies' health texts",
         [](T& t) {
             ASSERT_TRUE(t.Do(command::SetWave{10}).accepted());
             t.hub().EnemyManager->GenerateAllWaitEnemy(10);
             ASSERT_TRUE(t.Do(command::StartWave{}).accepted());
             t.Frames(60);
             // The health text is the debug view's: shown on every enemy under way.
             for (EnemyBase* enemy : t.hub().EnemyManager->allEnemiesList()) {
                 enemy->NeedDebug = true;
                 if (enemy->HPText) {
                     enemy->HPText->gameObject().SetActive(true);
                 }
             }
             t.Frames(2);
         },
         {"HPCanvas/HPText", "Panel_Status/Text_Wave"}},
        {"the match paused",
         [](T& t) {
             ASSERT_TRUE(t.Do(command::Pause{}).accepted());
             t.Frames(1);
         },
         {"Panel_Paused/Text"}},
        {"a wave cleared",
         [](T& t) {
             ASSERT_TRUE(t.Do(command::StartWave{}).accepted());
             EXPECT_EQ(PlayUntilIdle(*t.sim, 300.0), "");
             t.Frames(1);
         },
         {"Panel_Victory/Box/Title", "Panel_Victory/Box/Text_Next", "Btn_OK/Text"}},
        {"the match lost",
         [](T& t) {
             ASSERT_TRUE(t.Do(command::StartWave{}).accepted());
             EXPECT_EQ(PlayUntilIdle(*t.sim, 300.0), "");
             ASSERT_TRUE(t.Do(command::SetHp{0.0f}).accepted());
             t.Frames(1);
         },
         {"Panel_GameOver/Box/Text_Values", "Panel_GameOver/Box/Text_TowerKinds",
          "Panel_GameOver/Box/Text_TowerDamage", "Btn_GoMainMenuScene/Text"}},
        {"a larger wave waiting beyond a new island, with its forecast",
         [](T& t) {
             ASSERT_TRUE(t.Do(command::SetWave{10}).accepted());
             t.hub().EnemyManager->GenerateAllWaitEnemy(10);
             ASSERT_TRUE(t.Do(command::SetCoin{100000}).accepted());
             ASSERT_TRUE(t.sim->Explore(0).accepted());
             t.Frames(2);
         },
         {"Text_Count", "Text_Kinds", "Badge_Total/Text_Total", "Btn_Explore/Text",
          "Btn_Explore/Text_Cost"}},
    };
    const float least = kLeastPoints * kPixelsPerPoint;
    for (const State& state : states) {
        SCOPED_TRACE(state.name);
        NewMatch();
        state.enter(*this);
        const std::vector<Drawn> drawn = DrawnLabels();
        std::set<std::string> missing(state.shows.begin(), state.shows.end());
        for (const Drawn& label : drawn) {
            EXPECT_GE(label.pixels, least)
                << (label.world ? "over the world, " : "") << label.path << " \"" << label.text
                << "\" is drawn at " << label.pixels << " px";
            std::erase_if(missing,
                          [&label](const std::string& end) { return label.path.ends_with(end); });
        }
        for (const std::string& end : missing) {
            ADD_FAILURE() << "no label drawn at .../" << end;
        }
    }
}

}  // namespace
}  // namespace skerry
