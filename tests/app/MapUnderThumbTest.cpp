// The map under a finger, in the real game on a phone-shaped window, offscreen: fingers go into
// SDL's event queue and the session's frames read them, as a device's would. The cells are big
// enough to hit, a drag keeps the map under the finger, the pan stays over the islands, a tap
// selects the cell under it, and the home button brings the view back.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "app/GameSession.h"
#include "app/PlayerView.h"
#include "engine/math/Rotation.h"
#include "engine/physics/Physics.h"
#include "engine/widgets/Button.h"
#include "game/GameManager.h"
#include "input/InputManager.h"
#include "prefabs/GameScene.h"
#include "tests/support/GameFixture.h"
#include "tests/support/SdlPointer.h"
#include "ui/HandCardBase.h"
#include "world/Island.h"
#include "world/IslandManager.h"
#include "world/Node.h"

namespace skerry {
namespace {

constexpr double kFrame = 1.0 / 60.0;
// Frames enough for a framing's blend (0.8 s) to end.
constexpr int kSettle = 60;

class MapUnderThumbTest : public ::testing::Test {
protected:
    void Open(int width, int height) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        SessionSettings settings;
        settings.width = width;
        settings.height = height;
        settings.hidden = true;
        settings.vsync = false;
        settings.seed = 1;
        settings.scene = kGameSceneName;
        std::string error;
        session_ = GameSession::Open(testing::ShippedConfig(), settings, error);
        ASSERT_NE(session_, nullptr) << error;
        runtime().log().SetEchoToStderr(false);
        Run(150);  // the home island rises with its first tower
    }

    engine::Runtime& runtime() { return session_->runtime(); }
    GameManager& hub() { return *GameManager::instance(runtime()); }
    InputManager& input() { return *InputOf(runtime()); }
    glm::vec2 Size() {
        return {static_cast<float>(session_->window().width()),
                static_cast<float>(session_->window().height())};
    }
    void Run(int frames) {
        for (int i = 0; i < frames; ++i) {
            session_->Step(kFrame);
        }
    }

    // One finger, in window points (the offscreen window's points are its pixels).
    void Finger(Uint32 type, glm::vec2 at) { testing::PushFinger(type, at, Size()); }
    void Tap(glm::vec2 at) {
        Finger(SDL_FINGERDOWN, at);
        Run(1);
        Finger(SDL_FINGERUP, at);
        Run(2);
    }
    // Down at `from`, ten moves to `to` a frame apart, held there for a frame, then up.
    void Drag(glm::vec2 from, glm::vec2 to) {
        Finger(SDL_FINGERDOWN, from);
        Run(1);
        for (int step = 1; step <= 10; ++step) {
            Finger(SDL_FINGERMOTION, glm::mix(from, to, static_cast<float>(step) / 10.0f));
            Run(1);
        }
        Finger(SDL_FINGERUP, to);
        Run(2);
    }

    glm::vec2 ScreenOf(const glm::vec3& world) { return WindowPointOf(*session_, world); }
    // What the finger would grab at a point of the window: the first thing the ray meets.
    glm::vec3 Under(glm::vec2 at) {
        engine::RaycastHit hit;
        EXPECT_TRUE(engine::Physics::Raycast(runtime(), input().MainCamera->ScreenPointToRay(at),
                                             engine::Physics::kUnlimited, hit))
            << "something is under the point";
        return hit.point;
    }
    // The width on the window of one unit of the world across the screen, at a world point.
    float CellWidthAt(const glm::vec3& point) {
        return ScreenOf(point + glm::vec3(0.5f, 0.0f, 0.0f)).x -
               ScreenOf(point - glm::vec3(0.5f, 0.0f, 0.0f)).x;
    }
    // The middle of the band the HUD leaves to the map.
    glm::vec2 FramedMiddle() { return MapBandMiddle(*session_); }
    Island& Home() { return *hub().IslandManager->GetIslandByRowAndColIndex(0, 0); }

    std::unique_ptr<GameSession> session_;
};

// A phone's landscape screen, 844 x 390 points at 3 pixels a point.
TEST_F(MapUnderThumbTest, OnAPhoneTheHomeIslandsCellsAreAFingerWideAndTheIslandWholeAcross) {
    Open(2532, 1170);
    constexpr float kFingerPixels = 132.0f;  // 44 points
    const auto expectFingerSized = [&](const std::string& when) {
        SCOPED_TRACE(when);
        float least = 1e9f;
        float left = 1e9f;
        float right = -1e9f;
        for (int row = 0; row < hub().IslandManager->IslandRowCount; ++row) {
            for (int col = 0; col < hub().IslandManager->IslandColCount; ++col) {
                const glm::vec3 top = Home().GetNodeByRowAndCol(row, col)->TopFacePosition();
                least = std::min(least, CellWidthAt(top));
                left = std::min(left, ScreenOf(top - glm::vec3(0.5f, 0.0f, 0.0f)).x);
                right = std::max(right, ScreenOf(top + glm::vec3(0.5f, 0.0f, 0.0f)).x);
            }
        }
        EXPECT_GE(least, kFingerPixels) << "the narrowest cell of the home island";
        EXPECT_GE(left, 0.0f) << "the island's left edge is in view";
        EXPECT_LE(right, Size().x) << "the island's right edge is in view";
    };
    expectFingerSized("at the start");
    HandCardBase* card = HandCardWidget(runtime(), 0);
    ASSERT_NE(card, nullptr);
    Tap(CentreOf(*card));
    ASSERT_EQ(hub().state().SelectedCardIndex(), std::optional<std::size_t>(0));
    Run(kSettle);
    expectFingerSized("with the first card raised");
}

class MapPanTest : public MapUnderThumbTest {
protected:
    void SetUp() override { Open(844, 390); }  // the phone, a pixel a point
};

TEST_F(MapPanTest, TheGrabbedPointStaysUnderTheFingerInEveryDirection) {
    // A tenth of the screen each way: across, up and down, and on both diagonals. The first
    // drag starts in the framing of the home island the match opens with.
    const glm::vec2 tenth = 0.1f * Size();
    const struct {
        const char* name;
        glm::vec2 move;
    } cases[] = {
        {"up", {0.0f, -tenth.y}},          {"down", {0.0f, tenth.y}},
        {"right", {tenth.x, 0.0f}},        {"left", {-tenth.x, 0.0f}},
        {"up-right", {tenth.x, -tenth.y}}, {"down-left", {-tenth.x, tenth.y}},
        {"up-left", {-tenth.x, -tenth.y}}, {"down-right", {tenth.x, tenth.y}},
    };
    // The width of a cell at the level of what is grabbed, under the middle of the band.
    const auto cellUnderMiddle = [&](float level) {
        const engine::Ray ray = input().MainCamera->ScreenPointToRay(FramedMiddle());
        return CellWidthAt(ray.GetPoint((level - ray.origin.y) / ray.direction.y));
    };
    // At the top view's own pitch, then with the view tipped lower and raised higher.
    for (const float pitch : {0.0f, 40.0f, 85.0f})
        for (const auto& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at a pitch of " + std::to_string(pitch));
            if (pitch > 0.0f) {
                input().Vcam_TOP->transform().localRotation =
                    engine::FromEuler({0.0f, pitch, 0.0f});
                Run(2);
            }
            const glm::vec2 from = FramedMiddle();
            const glm::vec3 grabbed = Under(from);
            const float cell = CellWidthAt(grabbed);
            Drag(from, from + c.move);
            const glm::vec2 now = ScreenOf(grabbed);
            EXPECT_LT(glm::distance(now, from + c.move), 0.25f * cell)
                << "the grabbed point is at (" << now.x << ", " << now.y << ")";
            EXPECT_NEAR(cellUnderMiddle(grabbed.y), cell, 0.01f * cell) << "the scale holds";
            EXPECT_EQ(input().ActiveView(), input().Vcam_TOP.get());
            Run(kSettle);
            EXPECT_LT(glm::distance(ScreenOf(grabbed), from + c.move), 0.25f * cell)
                << "and stays there once the view has settled";
        }
}

TEST_F(MapPanTest, ThePanStopsAtAMarginPastTheIslandsAndTheHomeButtonBringsItBack) {
    const glm::vec4 bounds = input().PanBounds();
    const glm::vec3 home = Home().transform().position();
    EXPECT_NEAR(bounds.x, home.x - 3.5f - InputManager::kPanMargin, 1e-4f);
    EXPECT_NEAR(bounds.w, home.z + 3.5f + InputManager::kPanMargin, 1e-4f);
    const glm::vec2 quarter = 0.25f * Size();
    // Dragging the map one way moves the view the other.
    const struct {
        const char* name;
        glm::vec2 move;
        float glm::vec3::*axis;
        float bound;
    } cases[] = {
        {"to the west", {quarter.x, 0.0f}, &glm::vec3::x, bounds.x},
        {"to the east", {-quarter.x, 0.0f}, &glm::vec3::x, bounds.z},
        {"to the north", {0.0f, quarter.y}, &glm::vec3::z, bounds.w},
        {"to the south", {0.0f, -quarter.y}, &glm::vec3::z, bounds.y},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (int i = 0; i < 12; ++i) {
            const glm::vec2 from = FramedMiddle() - 0.5f * c.move;
            Drag(from, from + c.move);
            const glm::vec3 look = input().TopViewLookPoint();
            EXPECT_GE(look.x, bounds.x - 1e-3f);
            EXPECT_LE(look.x, bounds.z + 1e-3f);
            EXPECT_GE(look.z, bounds.y - 1e-3f);
            EXPECT_LE(look.z, bounds.w + 1e-3f);
        }
        EXPECT_NEAR(input().TopViewLookPoint().*c.axis, c.bound, 1e-3f) << "stopped at the edge";
        // And from the edge a drag the other way brings it back at once.
        const glm::vec2 back = FramedMiddle() + 0.5f * c.move;
        Drag(back, back - c.move);
        EXPECT_GT(std::abs(input().TopViewLookPoint().*c.axis - c.bound), 1.0f) << "back";

        engine::Button* button = FindInteractableButton(runtime(), "Btn_Home");
        ASSERT_NE(button, nullptr);
        Tap(CentreOf(*button));
        Run(kSettle);
        const glm::vec3 look = input().TopViewLookPoint();
        EXPECT_NEAR(look.x, home.x, 1e-3f) << "back over the home";
        EXPECT_NEAR(look.z, home.z, 1e-3f) << "back over the home";
        EXPECT_EQ(input().ActiveView(), input().Vcam_TOP.get());
    }
}

TEST_F(MapPanTest, ATapWithinACellsInnerTwoThirdsSelectsThatCell) {
    // Every ground cell of the home island, towers or not.
    for (int row = 0; row < hub().IslandManager->IslandRowCount; ++row) {
        for (int col = 0; col < hub().IslandManager->IslandColCount; ++col) {
            Node& cell = *Home().GetNodeByRowAndCol(row, col);
            if (cell.data->WalkAble != 1) {
                continue;
            }
            SCOPED_TRACE("cell " + std::to_string(row) + "_" + std::to_string(col));
            // Framed first, as a tap on it does, so the cell stands clear of the HUD.
            input().TapNode(&cell);
            Run(kSettle);
            ASSERT_EQ(input().SelectedNode(), &cell);
            const glm::vec3 middle = cell.TopFacePosition();
            for (const float dx : {-1.0f / 3.0f, 0.0f, 1.0f / 3.0f}) {
                for (const float dz : {-1.0f / 3.0f, 0.0f, 1.0f / 3.0f}) {
                    const glm::vec2 at = ScreenOf(middle + glm::vec3(dx, 0.0f, dz));
                    Tap(at);  // the selected cell tapped again lets it go
                    EXPECT_EQ(input().SelectedNode(), nullptr) << dx << ", " << dz;
                    Tap(at);
                    EXPECT_EQ(input().SelectedNode(), &cell) << dx << ", " << dz;
                }
            }
        }
    }
}

TEST_F(MapPanTest, FramingsKeepWhatTheyFrameInTheBandTheHudLeaves) {
    // A cell by the exit, under the hand's strip in the opening view, and a new island.
    Node& cell = *Home().GetNodeByRowAndCol(6, 2);
    input().TapNode(&cell);
    Run(kSettle);
    const glm::vec4 area = input().MainCamera->framedArea;
    EXPECT_GT(area.y, 0.05f) << "the band starts below the top row";
    EXPECT_LT(area.w, 0.95f) << "and ends above the hand";
    const auto expectInBand = [&](const glm::vec3& point, const char* what) {
        const glm::vec2 at = ScreenOf(point);
        EXPECT_NEAR(at.x, FramedMiddle().x, 2.0f) << what;
        EXPECT_NEAR(at.y, FramedMiddle().y, 2.0f) << what;
    };
    expectInBand(cell.TopFacePosition(), "the selected cell");

    hub().SetCoin(1000);
    hub().SetWave(2);
    const auto& outlets = hub().IslandManager->AllIslandOutletDataList();
    ASSERT_FALSE(outlets.empty());
    const RowColData square = *outlets.front()->CanExtendToIslandRowColData;
    hub().Submit(command::Explore{square.RowIndex, square.ColIndex, std::nullopt});
    Run(kSettle + 30);
    Island* made = hub().IslandManager->GetIslandByRowAndColIndex(square.RowIndex, square.ColIndex);
    ASSERT_NE(made, nullptr);
    expectInBand(made->transform().position(), "the new island's middle");
}

}  // namespace
}  // namespace skerry
