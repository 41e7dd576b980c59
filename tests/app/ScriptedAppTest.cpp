// The real app, offscreen, playing a match by commands: the same script ends in the same hash
// as in the simulator whatever the drawn frames, and the journal it records replays in the
// simulator through every mark. A script's taps and drags go through the window's own mouse
// events and do what a player's would.

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "app/GameApp.h"
#include "app/GameSession.h"
#include "app/PlayerView.h"
#include "app/SessionHost.h"
#include "engine/core/Scene.h"
#include "engine/gfx/VirtualCamera.h"
#include "engine/platform/sdl/SdlWindow.h"
#include "engine/widgets/PointerOverUi.h"
#include "game/GameManager.h"
#include "game/StateDump.h"
#include "input/InputManager.h"
#include "prefabs/GameScene.h"
#include "sim/Script.h"
#include "tests/support/AppCli.h"
#include "tests/support/GameFixture.h"
#include "tests/support/PlayerScript.h"
#include "tests/support/SimCli.h"
#include "ui/HandCardBase.h"
#include "ui/PaceControls.h"
#include "world/Island.h"
#include "world/IslandManager.h"
#include "world/Node.h"

namespace skerry::testing {
namespace {

using ::testing::HasSubstr;
using ::testing::MatchesRegex;

std::string Read(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The last whitespace-separated token of the output: where --hash puts the hash.
std::string LastToken(const std::string& out) {
    std::istringstream stream(out);
    std::string token;
    std::string last;
    while (stream >> token) {
        last = token;
    }
    return last;
}

class ScriptedAppTest : public SimCliTest {
protected:
    void SetUp() override {
        SimCliTest::SetUp();
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Write("player.txt", kPlayerScript);
    }
};

TEST_F(ScriptedAppTest, AScriptEndsInTheSimulatorsHashWhateverTheDrawnFrames) {
    const CliResult sim = RunCli({"--seed", "1", "--script", Path("player.txt"), "--hash"});
    ASSERT_EQ(sim.code, 0) << sim.err;
    const std::string hash = LastToken(sim.out);
    ASSERT_THAT(hash, MatchesRegex("[0-9a-f]{16}"));
    for (const Clock& clock : kClocks) {
        SCOPED_TRACE(clock.name);
        const CliResult app =
            RunApp({"--seed", "1", "--script", Path("player.txt"), "--hash", "--frame-dt",
                    clock.frameDt, "--frame-jitter", clock.frameJitter});
        ASSERT_EQ(app.code, 0) << app.err;
        EXPECT_EQ(LastToken(app.out), hash);
        EXPECT_THAT(app.err, HasSubstr("player.txt:20: press-start refused (start-pending): The "
                                       "wave is on its way."));
    }
}

TEST_F(ScriptedAppTest, TheAppsJournalReplaysInTheSimulatorAndTheSimulatorsInTheApp) {
    const CliResult app = RunApp({"--seed", "1", "--script", Path("player.txt"), "--hash",
                                  "--frame-jitter", "0.012", "--record", Path("app.journal")});
    ASSERT_EQ(app.code, 0) << app.err;
    const CliResult sim = RunCli(
        {"--seed", "1", "--script", Path("player.txt"), "--record", Path("sim.journal"), "--hash"});
    ASSERT_EQ(sim.code, 0) << sim.err;
    EXPECT_EQ(Read(Path("app.journal")), Read(Path("sim.journal")))
        << "the same commands at the same frames, the same marks";

    const CliResult replayed = RunCli({"--replay", Path("app.journal"), "--hash"});
    ASSERT_EQ(replayed.code, 0) << replayed.err;
    EXPECT_EQ(LastToken(replayed.out), LastToken(app.out));

    const CliResult shown = RunApp({"--replay", Path("sim.journal"), "--hash"});
    ASSERT_EQ(shown.code, 0) << shown.err;
    EXPECT_EQ(LastToken(shown.out), LastToken(sim.out));

    // A mark that the match does not reach: the app says where and fails.
    std::string text = Read(Path("sim.journal"));
    const std::size_t mark = text.find("{\"mark\":600,\"hash\":\"");
    ASSERT_NE(mark, std::string::npos);
    const std::size_t digit = mark + std::string("{\"mark\":600,\"hash\":\"").size();
    text[digit] = text[digit] == '0' ? '1' : '0';
    const CliResult wrong = RunApp({"--replay", Write("wrong.journal", text), "--hash"});
    EXPECT_EQ(wrong.code, 1);
    EXPECT_THAT(wrong.err, HasSubstr("wrong.journal: mismatch at frame 600: expected "));
    EXPECT_EQ(wrong.out, "");
}

TEST_F(ScriptedAppTest, OptionsThatCannotGoTogetherAreUsageErrors) {
    struct Case {
        std::vector<std::string> options;
        std::string message;
    };
    const std::vector<Case> cases = {
        {{"--script", "a.txt", "--replay", "b.journal"},
         "--replay plays a journal's own commands; it takes no --script"},
        {{"--hash"}, "--hash needs --script or --replay"},
        {{"--script", "a.txt", "--wave", "3"},
         "--script and --replay play the match from its start"},
        {{"--script", "a.txt", "--frame-dt", "0"}, "--frame-dt"},
        {{"--script", "a.txt", "--frame-jitter", "2"}, "--frame-jitter"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        const CliResult result = RunApp(c.options);
        EXPECT_EQ(result.code, 2);
        EXPECT_THAT(result.err, HasSubstr(c.message));
    }
    const CliResult missing = RunApp({"--script", Path("none.txt")});
    EXPECT_EQ(missing.code, 2);  // refused as an input file that cannot be read
    EXPECT_THAT(missing.err, HasSubstr("none.txt: cannot open the file"));
}

TEST_F(ScriptedAppTest, MalformedPointerLinesAreScriptErrorsNamingTheLine) {
    struct Case {
        std::string line;
        std::string problem;
    };
    // The window is 160 x 90 points.
    const std::vector<Case> cases = {
        {"tap 10", "tap needs X Y: a point of the window"},
        {"tap 10 20 30", "tap needs X Y: a point of the window"},
        {"tap -1 20",
         "tap: expected a coordinate in the window's points, a whole number of 0 or "
         "more, found '-1'"},
        {"tap ten 20", "found 'ten'"},
        {"tap 10 2.5", "found '2.5'"},
        {"drag 1 2 3 4", "drag needs X0 Y0 X1 Y1 SECONDS"},
        {"drag 1 2 3 4 5 6", "drag needs X0 Y0 X1 Y1 SECONDS"},
        {"drag 1 2 3 -4 1",
         "drag: expected a coordinate in the window's points, a whole number "
         "of 0 or more, found '-4'"},
        {"drag 1 2 3 4 soon", "drag: expected a number of seconds from 0 to 86400, found 'soon'"},
        {"drag 1 2 3 4 -1", "drag: expected a number of seconds from 0 to 86400, found '-1'"},
        {"tap 160 10",
         "tap: 160 10 is outside the window, which is 160 x 90 points (0 to 159 across, 0 to 89 "
         "down)"},
        {"tap 10 90", "tap: 10 90 is outside the window"},
        {"drag 10 10 159 90 0.5", "drag: 159 90 is outside the window"},
        {"drag 200 10 10 10 0.5", "drag: 200 10 is outside the window"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        const std::string script =
            Write("script.txt", "# a comment, then a blank line\n\n" + c.line + "\ndump -\n");
        const CliResult result = RunApp({"--seed", "1", "--script", script});
        EXPECT_EQ(result.code, 1);
        EXPECT_THAT(result.err, HasSubstr("skerry: " + script + ":3: "));
        EXPECT_THAT(result.err, HasSubstr(c.problem));
        EXPECT_EQ(result.out, "") << "the script stops at the line";
    }
}

TEST_F(ScriptedAppTest, AJournalOfTapsAndDragsReplaysInTheSimulator) {
    // Taps and drags anywhere on the small window: whatever they hit, the commands they gave
    // are the journal's, and the simulator plays them back through every mark.
    const std::string script = Write("pointer.txt",
                                     "run 2.5\n"
                                     "tap 80 80\n"
                                     "run 0.5\n"
                                     "drag 20 30 120 50 0.75\n"
                                     "tap 80 40\n"
                                     "drag 100 40 60 40 0\n"
                                     "tap 80 45\n"
                                     "run 10\n");
    const CliResult app =
        RunApp({"--seed", "1", "--script", script, "--hash", "--record", Path("pointer.journal")});
    ASSERT_EQ(app.code, 0) << app.err;
    EXPECT_THAT(Read(Path("pointer.journal")), HasSubstr("\"mark\":600"));
    const CliResult replayed = RunCli({"--replay", Path("pointer.journal"), "--hash"});
    ASSERT_EQ(replayed.code, 0) << replayed.err;
    EXPECT_EQ(LastToken(replayed.out), LastToken(app.out));
}

// The game's session offscreen as skerry --script plays it, for scripts whose pointer lines are
// worked out from what the scene shows: where a card or a cell is on the window.
class PointerScriptTest : public ::testing::Test {
public:
    void SetUp() override {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Open();
    }

    // A new match on seed 1 (the window of the last one closed first: one at a time).
    void Open() {
        host_.reset();
        session_.reset();
        SessionSettings settings;
        settings.width = 640;
        settings.height = 360;
        settings.hidden = true;
        settings.vsync = false;
        settings.seed = 1;
        settings.scene = kGameSceneName;
        std::string error;
        session_ = GameSession::Open(ShippedConfig(), settings, error);
        ASSERT_NE(session_, nullptr) << error;
        runtime().log().SetEchoToStderr(false);
        runtime().Get<AutoPause>().enabled = false;
        host_ = std::make_unique<SessionHost>(*session_, SessionHost::Clock{});
    }

    engine::Runtime& runtime() { return session_->runtime(); }
    GameManager& hub() { return host_->hub(); }
    InputManager& input() {
        InputManager* input = InputOf(runtime());
        EXPECT_NE(input, nullptr);
        return *input;
    }

    // Plays script lines as skerry --script does; returns what they said on standard error.
    std::string Play(const std::string& lines) {
        std::istringstream in(lines);
        const std::vector<ScriptLine> script = ParseScript(in, "pointer.txt");
        std::ostringstream out;
        std::ostringstream err;
        RunScript(*host_, script, "pointer.txt", "skerry", out, err);
        return err.str();
    }

    // A window pixel in the window's points, the script's coordinates.
    glm::ivec2 Points(glm::vec2 pixels) {
        const auto& window = dynamic_cast<const engine::SdlWindow&>(session_->window());
        const glm::vec2 perPoint(
            static_cast<float>(window.width()) / static_cast<float>(window.pointsWide()),
            static_cast<float>(window.height()) / static_cast<float>(window.pointsHigh()));
        return glm::ivec2(glm::round(pixels / perPoint));
    }
    static std::string Text(glm::ivec2 at) {
        return std::to_string(at.x) + " " + std::to_string(at.y);
    }

    // Where the home island's cell shows on the window, in pixels, with nothing of the
    // interface over it.
    glm::vec2 CellOnScreen(int row, int col) {
        Island* home = hub().IslandManager->GetIslandByRowAndColIndex(0, 0);
        EXPECT_NE(home, nullptr);
        const Node* node = home != nullptr ? home->GetNodeByRowAndCol(row, col) : nullptr;
        EXPECT_NE(node, nullptr);
        if (node == nullptr) {
            return glm::vec2(-1.0f);
        }
        const glm::vec2 at = WindowPointOf(*session_, node->TopFacePosition());
        EXPECT_TRUE(at.x >= 0 && at.y >= 0 &&
                    at.x < static_cast<float>(session_->window().width()) &&
                    at.y < static_cast<float>(session_->window().height()))
            << "cell " << row << "," << col << " shows at " << at.x << "," << at.y;
        EXPECT_FALSE(engine::PointerOverUi(runtime(), at, InputManager::kPassThroughPrefix))
            << "no widget over cell " << row << "," << col;
        return at;
    }

    // The scene object of the top view the player pans.
    engine::GameObject& TopView() {
        for (engine::GameObject* root : runtime().activeScene()->rootObjects()) {
            for (engine::VirtualCamera* view :
                 root->GetComponentsInChildren<engine::VirtualCamera>(true)) {
                if (view->gameObject().name() == "Vcam_TOP") {
                    return view->gameObject();
                }
            }
        }
        throw std::logic_error("no Vcam_TOP in the scene");
    }

    // Where the main camera's ray through a window pixel meets the level y = `level`.
    glm::vec3 OnLevel(glm::vec2 pixels, float level) {
        const engine::Ray ray = input().MainCamera->ScreenPointToRay(pixels);
        EXPECT_GT(std::abs(ray.direction.y), 1e-4f);
        return ray.GetPoint((level - ray.origin.y) / ray.direction.y);
    }

    std::unique_ptr<GameSession> session_;
    std::unique_ptr<SessionHost> host_;
};

// Seed 1's home: the road runs down column 3; (5, 4) is empty ground. Each tap ends in the very
// state its command gives, at the same logic frame.
TEST_F(PointerScriptTest, ATapDoesWhatTheCommandOfWhatItHitsDoes) {
    struct Case {
        const char* what;
        std::function<glm::vec2(PointerScriptTest&)> where;  // window pixels
        const char* command;
        std::function<void(const MatchState&)> check;
    };
    const std::vector<Case> cases = {
        {"the hand's first card",
         [](PointerScriptTest& test) {
             const HandCardBase* card = HandCardWidget(test.runtime(), 0);
             EXPECT_NE(card, nullptr) << "the match starts with a card in the hand";
             return card != nullptr ? CentreOf(*card) : glm::vec2(-1.0f);
         },
         "select-card 0",
         [](const MatchState& state) {
             EXPECT_EQ(state.SelectedCardIndex(), std::optional<std::size_t>(0));
             EXPECT_FALSE(state.selectedCell);
         }},
        {"empty ground at 5,4", [](PointerScriptTest& test) { return test.CellOnScreen(5, 4); },
         "tap-cell 0 0 5 4",
         [](const MatchState& state) {
             EXPECT_EQ(state.selectedCell, std::optional<CellAddress>(CellAddress{0, 0, 5, 4}));
             EXPECT_FALSE(state.SelectedCardIndex());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        EXPECT_EQ(Play("run 2.5\n"), "");
        ASSERT_FALSE(hub().state().selectedCell);
        ASSERT_FALSE(hub().state().SelectedCardIndex());
        const glm::ivec2 at = Points(c.where(*this));
        const std::int64_t frame = runtime().time().logicFrameCount();
        EXPECT_EQ(Play("tap " + Text(at) + "\n"), "");
        EXPECT_EQ(runtime().time().logicFrameCount(), frame) << "a tap takes no game time";
        c.check(hub().state());
        const std::string tapped = StateHash(hub());

        Open();
        EXPECT_EQ(Play("run 2.5\n" + std::string(c.command) + "\n"), "");
        c.check(hub().state());
        EXPECT_EQ(tapped, StateHash(hub())) << "the tap at " << Text(at) << " is " << c.command;
    }
}

// A drag that starts on a cell pans the view with the finger and taps nothing: the cell stays
// under the finger and is not selected when it lifts. The match plays on as in run SECONDS.
TEST_F(PointerScriptTest, ADragPansTheTopViewWithTheFingerAndSelectsNothing) {
    struct Case {
        const char* what;
        const char* before;  // script lines before the drag
        glm::vec2 move;      // of the window's size
        const char* seconds;
        std::int64_t logicFrames;
    };
    const std::vector<Case> cases = {
        {"up, over half a second, from the home's first framing",
         "run 2.5\n",
         {0.0f, -0.2f},
         "0.5",
         30},
        {"left, over a second, from the home's first framing",
         "run 2.5\n",
         {-0.25f, 0.0f},
         "1",
         60},
        // The view a first move comes from pans from the next frame: a drag of no time starts
        // on the top view, which a tap on the road brings back.
        {"down and right, at once, from the top view",
         "run 2.5\ntap-cell 0 0 5 3\nrun 1\n",
         {0.15f, 0.15f},
         "0",
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Open();
        Play(c.before);
        const glm::vec2 size(static_cast<float>(session_->window().width()),
                             static_cast<float>(session_->window().height()));
        const glm::vec2 from = CellOnScreen(5, 4);
        const glm::vec2 to = from + c.move * size;
        const float level = hub()
                                .IslandManager->GetIslandByRowAndColIndex(0, 0)
                                ->GetNodeByRowAndCol(5, 4)
                                ->TopFacePosition()
                                .y;
        // The map follows the finger: the view moves against it, from the ground under the
        // finger's end toward the ground under its start.
        const glm::vec3 expected = OnLevel(from, level) - OnLevel(to, level);
        const glm::vec3 before = TopView().transform().position();
        const std::int64_t frame = runtime().time().logicFrameCount();

        EXPECT_EQ(
            Play("drag " + Text(Points(from)) + " " + Text(Points(to)) + " " + c.seconds + "\n"),
            "");
        const glm::vec3 after = TopView().transform().position();
        const glm::vec2 moved(after.x - before.x, after.z - before.z);
        const glm::vec2 toward(expected.x, expected.z);
        EXPECT_GT(glm::length(moved), 0.1f) << "the top view moved";
        if (glm::length(moved) > 0.0f) {
            EXPECT_GT(glm::dot(glm::normalize(moved), glm::normalize(toward)), 0.7f)
                << "moved " << moved.x << "," << moved.y << ", the finger's way " << toward.x << ","
                << toward.y;
        }
        EXPECT_FALSE(hub().state().selectedCell) << "the cell the drag started on is not tapped";
        EXPECT_FALSE(hub().state().SelectedCardIndex());
        EXPECT_EQ(runtime().time().logicFrameCount() - frame, c.logicFrames);
    }
}

}  // namespace
}  // namespace skerry::testing
