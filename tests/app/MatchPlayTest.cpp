// A whole match in the real game, offscreen, played through the window's event queue as a
// player would: synthetic finger touches in one run, the mouse in another, and touches whose
// finger lifts in the frame it touched (quick taps at a low frame rate) in a third. From the main
// menu to a won wave, a new island, a lost match and back to the menu.
//
// With SKERRY_STORY_DIR set, the touch run plays at 1920 x 1080 and saves a screenshot of each
// step there (scripts/story writes them into docs/).

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/PlayerView.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/platform/ImageFile.h"
#include "engine/scenes/SceneLoader.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/RectTransform.h"
#include "engine/widgets/TextLabel.h"
#include "game/GameManager.h"
#include "input/InputManager.h"
#include "prefabs/MainMenuScenePrefab.h"
#include "tests/support/GameFixture.h"
#include "tests/support/SdlPointer.h"
#include "towers/BuilderTowerManager.h"
#include "towers/TowerBase.h"
#include "ui/HandCardBase.h"
#include "ui/Panel_ChooseOne.h"
#include "ui/Panel_EnemyComing.h"
#include "ui/Panel_GameOver.h"
#include "ui/Panel_Tips.h"
#include "ui/Panel_Victory.h"
#include "world/Island.h"
#include "world/IslandManager.h"
#include "world/Node.h"

namespace skerry {
namespace {

// QuickTouch: every tap's finger lifts within the frame it touched.
enum class PointerKind { Touch, Mouse, QuickTouch };

bool IsTouch(PointerKind kind) {
    return kind != PointerKind::Mouse;
}

constexpr double kFrame = 1.0 / 60.0;

bool Shown(const engine::GameObject* object) {
    return object != nullptr && object->activeInHierarchy();
}

engine::Button* FindButton(engine::Runtime& runtime, const std::string& name) {
    return FindInteractableButton(runtime, name);
}

// Plays a match through the window: presses, moves and releases go into SDL's event queue and
// are read by the session's next frame, exactly as a device's would be.
class MatchPlayTest : public ::testing::TestWithParam<PointerKind> {
protected:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        const char* story = std::getenv("SKERRY_STORY_DIR");
        if (story != nullptr && *story != '\0' && GetParam() == PointerKind::Touch) {
            storyDir_ = story;
            std::filesystem::create_directories(storyDir_);
        }
        SessionSettings settings;
        settings.width = storyDir_.empty() ? 640 : 1920;
        settings.height = storyDir_.empty() ? 360 : 1080;
        settings.hidden = true;
        settings.vsync = false;
        settings.seed = 1;
        settings.scene = kMainMenuSceneName;
        std::string error;
        session_ = GameSession::Open(testing::ShippedConfig(), settings, error);
        ASSERT_NE(session_, nullptr) << error;
        runtime().log().SetEchoToStderr(false);
    }

    engine::Runtime& runtime() { return session_->runtime(); }
    GameManager& hub() {
        GameManager* hub = GameManager::instance(runtime());
        EXPECT_NE(hub, nullptr) << "the game scene is running";
        return *hub;
    }
    InputManager& input() { return *InputOf(runtime()); }
    Hud& hud() { return *HudOf(runtime()); }
    HandCardBase* CardWidget(std::size_t index) { return HandCardWidget(runtime(), index); }
    std::size_t HandSize() { return hub().state().hand.size(); }

    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            session_->Step(kFrame);
        }
    }
    // Waiting through a wave or a fade: frames of a tenth of a second (the fixed steps run as
    // usual inside each), for at most `seconds`.
    template <class Done>
    bool RunUntil(Done done, double seconds) {
        constexpr double kWaitFrame = 0.1;
        for (double waited = 0.0; waited < seconds; waited += kWaitFrame) {
            if (done()) {
                return true;
            }
            session_->Step(kWaitFrame);
        }
        return done();
    }

    void Push(Uint32 type, glm::vec2 at) {
        if (IsTouch(GetParam())) {
            testing::PushFinger(type, at,
                                glm::vec2(static_cast<float>(session_->window().width()),
                                          static_cast<float>(session_->window().height())));
        } else if (type != SDL_MOUSEMOTION) {
            testing::PushMouseButton(type, at);
        } else {
            SDL_Event event{};
            event.type = type;
            event.motion.windowID = SDL_GetWindowID(SDL_GL_GetCurrentWindow());
            event.motion.state = SDL_BUTTON_LMASK;
            event.motion.x = static_cast<int>(at.x);
            event.motion.y = static_cast<int>(at.y);
            ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
        }
    }
    Uint32 DownType() const { return IsTouch(GetParam()) ? SDL_FINGERDOWN : SDL_MOUSEBUTTONDOWN; }
    Uint32 MoveType() const { return IsTouch(GetParam()) ? SDL_FINGERMOTION : SDL_MOUSEMOTION; }
    Uint32 UpType() const { return IsTouch(GetParam()) ? SDL_FINGERUP : SDL_MOUSEBUTTONUP; }

    // A press and a release on one spot, a frame apart (or in one frame for QuickTouch), then a
    // frame for what the tap started.
    void Tap(glm::vec2 at) {
        Push(DownType(), at);
        // A quick tap at a low frame rate: the finger lifts before the next frame.
        if (GetParam() != PointerKind::QuickTouch) {
            Run(1);
        }
        Push(UpType(), at);
        Run(2);
    }
    void Tap(const engine::Component* widget, const std::string& what) {
        ASSERT_NE(widget, nullptr) << what << " is on screen";
        ASSERT_TRUE(Shown(&widget->gameObject())) << what << " is shown";
        Tap(CentreOf(*widget));
    }
    void Drag(glm::vec2 from, glm::vec2 to) {
        Push(DownType(), from);
        Run(1);
        for (int step = 1; step <= 10; ++step) {
            Push(MoveType(), glm::mix(from, to, static_cast<float>(step) / 10.0f));
            Run(1);
        }
        Push(UpType(), to);
        Run(2);
    }

    glm::vec2 ScreenOf(const glm::vec3& world) { return WindowPointOf(*session_, world); }
    Node& HomeCell(int row, int col) {
        Island* home = hub().IslandManager->GetIslandByRowAndColIndex(0, 0);
        EXPECT_NE(home, nullptr);
        Node* node = home->GetNodeByRowAndCol(row, col);
        EXPECT_NE(node, nullptr);
        return *node;
    }
    // The middle of the band of the screen the HUD leaves to the map.
    glm::vec2 FramedMiddle() { return MapBandMiddle(*session_); }
    // What the HUD covers or the screen leaves out is first dragged into the band, as a player
    // would.
    void BringIntoView(Node& node) { BringIntoView(node.TopFacePosition()); }
    void BringIntoView(const glm::vec3& point) {
        const glm::vec4 area = input().MainCamera->framedArea;
        const float height = static_cast<float>(session_->window().height());
        const float width = static_cast<float>(session_->window().width());
        const glm::vec2 at = ScreenOf(point);
        if (at.y > (area.y + 0.1f) * height && at.y < (area.w - 0.1f) * height &&
            at.x > 0.2f * width && at.x < 0.8f * width) {
            return;
        }
        Drag(FramedMiddle(), FramedMiddle() + (FramedMiddle() - at));
        Run(40);
    }
    void TapCell(Node& node) {
        BringIntoView(node);
        Tap(ScreenOf(node.TopFacePosition()));
        Run(40);  // the camera frames the cell
    }
    Node& FreeGroundNearTheExit() {
        Node* best = skerry::FreeGroundNearTheExit(hub());
        EXPECT_NE(best, nullptr) << "the home island has free ground";
        return *best;
    }
    // Where the sea is under a point of the window.
    glm::vec3 SeaPointUnder(glm::vec2 at) {
        engine::RaycastHit hit;
        EXPECT_TRUE(engine::Physics::Raycast(runtime(), input().MainCamera->ScreenPointToRay(at),
                                             engine::Physics::kUnlimited, hit) &&
                    hit.collider->gameObject().name() == "Sea")
            << "the sea is under the point";
        return hit.point;
    }
    glm::vec2 OpenSea() {
        const std::optional<glm::vec2> sea = skerry::OpenSea(*session_);
        EXPECT_TRUE(sea.has_value()) << "no open sea on screen";
        return sea.value_or(glm::vec2(0.0f));
    }
    std::vector<std::string> TipTexts() {
        std::vector<std::string> texts;
        for (const engine::GameObject* tip : hud().Panel_Tips->gameObject().children()) {
            if (const auto* text = tip->GetComponentInChildren<engine::TextLabel>()) {
                texts.push_back(text->text());
            }
        }
        return texts;
    }
    void Shot(const std::string& name) {
        if (storyDir_.empty()) {
            return;
        }
        session_->Step(kFrame);  // drawn, not yet shown: read it back before the next frame
        std::vector<std::uint8_t> pixels;
        std::string error;
        ASSERT_TRUE(session_->window().ReadPixels(pixels));
        ASSERT_TRUE(engine::SavePng((storyDir_ / (name + ".png")).string(),
                                    session_->window().width(), session_->window().height(), pixels,
                                    error))
            << error;
    }
    bool Loading() { return engine::SceneLoader::IsLoading(runtime()); }

    std::unique_ptr<GameSession> session_;
    std::filesystem::path storyDir_;
};

TEST_P(MatchPlayTest, FromTheMenuThroughAWonWaveAndANewIslandToALossAndBackToTheMenu) {
    Run(10);
    Shot("match-1-menu");
    Tap(FindButton(runtime(), "Btn_GameStart"), "the start button");
    ASSERT_TRUE(Loading()) << "the tap started the loader";
    ASSERT_TRUE(RunUntil([&] { return !Loading(); }, 10.0));
    ASSERT_NE(GameManager::instance(runtime()), nullptr);
    Run(90);  // the home island rises
    Shot("match-2-home");

    // No coins yet: the draw says so, and nothing opens.
    Tap(hud().Btn_DrawCard.get(), "the draw button");
    EXPECT_EQ(TipTexts(), std::vector<std::string>{"Not enough coins."});
    EXPECT_FALSE(Shown(&hud().Panel_ChooseOne->gameObject()));

    // A drag pans the top view (the view it starts from blends in under the finger). In the top
    // view the map then follows the finger: the point of the sea grabbed stays under it, however
    // far the camera still has to go, and a drag back puts the view back where it was.
    const glm::vec3 before = input().Vcam_TOP->transform().position();
    const glm::vec2 sea = OpenSea();
    const glm::vec2 up(0.0f, -0.1f * static_cast<float>(session_->window().height()));
    Drag(sea, sea + up);
    EXPECT_EQ(input().ActiveView(), input().Vcam_TOP.get());
    EXPECT_GT(glm::distance(input().Vcam_TOP->transform().position(), before), 0.5f);
    Run(40);
    const glm::vec3 panned = input().Vcam_TOP->transform().position();
    const glm::vec3 grabbed = SeaPointUnder(sea + up);
    Drag(sea + up, sea);
    EXPECT_GT(glm::distance(input().Vcam_TOP->transform().position(), panned), 0.5f);
    Run(40);
    EXPECT_LT(glm::distance(SeaPointUnder(sea), grabbed), 0.25f)
        << "the map stayed under the finger";
    Drag(sea, sea + up);
    EXPECT_LT(glm::distance(input().Vcam_TOP->transform().position(), panned), 0.05f);
    Run(40);

    // The hand's arrow tower card, then a cell beside the road, then Build.
    ASSERT_EQ(HandSize(), 1u) << "a match starts with one tower card";
    HandCardBase* card = CardWidget(0);
    Tap(card, "the hand's first card");
    EXPECT_EQ(hub().state().SelectedCardIndex(), std::optional<std::size_t>(0));
    EXPECT_TRUE(card->GetSelected());
    Node& first = FreeGroundNearTheExit();
    TapCell(first);
    ASSERT_EQ(input().SelectedNode(), &first);
    Shot("match-3-cell-selected");
    // The Build button rises above the hand over the scene: a press on it is the button's alone.
    Tap(card->Btn_Use.get(), "the card's Build button");
    ASSERT_NE(first.GetTower(), nullptr) << "built where the player tapped";
    EXPECT_EQ(HandSize(), 0u);
    EXPECT_EQ(input().SelectedNode(), nullptr);
    Run(30);
    Shot("match-4-built");

    // The wave: announced, walked, cleared by the two towers, the victory panel.
    Tap(hud().Btn_StartWave.get(), "the start-wave button");
    EXPECT_TRUE(Shown(&hud().Panel_EnemyComing->gameObject()));
    Run(70);
    EXPECT_EQ(hub().GetGameState(), GameState::ENEMY_MOVING);
    Shot("match-5-wave-1");
    ASSERT_TRUE(RunUntil([&] { return Shown(&hud().Panel_Victory->gameObject()); }, 60.0));
    EXPECT_EQ(hub().GetWave(), 2);
    EXPECT_EQ(hub().GetHP(), hub().GetHPMax()) << "the towers stopped the enemy";
    EXPECT_GT(hub().GetCoin(), 0) << "it paid its coins";
    Shot("match-6-victory");
    Tap(FindButton(runtime(), "Btn_OK"), "the victory panel's OK");
    EXPECT_FALSE(Shown(&hud().Panel_Victory->gameObject()));

    // A few waves' coins (as skerry-sim's set coin), a draw, a card taken and built.
    hub().SetCoin(400);
    Tap(hud().Btn_DrawCard.get(), "the draw button");
    ASSERT_TRUE(Shown(&hud().Panel_ChooseOne->gameObject()));
    EXPECT_EQ(hub().GetCoin(), 350);
    Run(10);
    Shot("match-7-offer");
    Tap(FindButton(runtime(), "Face"), "an offered card");
    EXPECT_FALSE(Shown(&hud().Panel_ChooseOne->gameObject()));
    ASSERT_EQ(HandSize(), 1u);
    card = CardWidget(0);
    Tap(card, "the new card");
    Node& second = FreeGroundNearTheExit();
    TapCell(second);
    Tap(card->Btn_Use.get(), "the card's Build button");
    ASSERT_NE(second.GetTower(), nullptr);

    // Wave 2 may explore: a new island rises beyond an exit.
    Run(30);
    engine::Button* explore = FindButton(runtime(), "Btn_Explore");
    ASSERT_NE(explore, nullptr);
    BringIntoView(explore->gameObject().parent()->transform().position());
    Tap(explore, "an explore button");
    EXPECT_EQ(hub().IslandManager->AllIslandList().size(), 2u);
    EXPECT_EQ(hub().GetCoin(), 250);
    Run(120);
    Shot("match-8-explored");

    // The towers taken away through their panels, one health left: the wave gets through.
    Tap(OpenSea());  // a tap on the sea returns to the top view
    Run(40);
    for (TowerBase* tower : hub().BuilderTowerManager->Towers()) {
        Node& cell = *tower->Cell();
        TapCell(cell);
        ASSERT_TRUE(Shown(input().Panel_TowerInfo.get()));
        Tap(input().Btn_Destroy.get(), "the remove button");
        EXPECT_EQ(cell.GetTower(), nullptr);
        EXPECT_EQ(input().SelectedNode(), &cell) << "the emptied cell stays selected";
        TapCell(cell);
        EXPECT_EQ(input().SelectedNode(), nullptr) << "tapped again, it is let go";
    }
    EXPECT_EQ(HandSize(), 3u) << "every tower's card is back in the hand";
    hub().SetHP(1.0f);
    Tap(hud().Btn_StartWave.get(), "the start-wave button");
    ASSERT_TRUE(RunUntil([&] { return hub().GetGameState() == GameState::GAME_OVER; }, 60.0));
    Run(10);
    EXPECT_TRUE(Shown(&hud().Panel_GameOver->gameObject()));
    Shot("match-9-game-over");

    Tap(FindButton(runtime(), "Btn_GoMainMenuScene"), "the game-over panel's Main menu");
    ASSERT_TRUE(RunUntil([&] { return !Loading(); }, 10.0));
    EXPECT_EQ(runtime().activeScene()->name(), kMainMenuSceneName);
    EXPECT_NE(FindButton(runtime(), "Btn_GameStart"), nullptr) << "ready for the next match";
    EXPECT_EQ(runtime().time().timeScale(), 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Pointers, MatchPlayTest,
                         ::testing::Values(PointerKind::Touch, PointerKind::Mouse,
                                           PointerKind::QuickTouch),
                         [](const ::testing::TestParamInfo<PointerKind>& info) {
                             return info.param == PointerKind::Touch   ? "Touch"
                                    : info.param == PointerKind::Mouse ? "Mouse"
                                                                       : "QuickTouch";
                         });

}  // namespace
}  // namespace skerry
