/*
 * Turns the command line into a running session of the game and returns the process's exit status.
 * RunGameApp parses the options, reads any input file, picks the video driver, loads the
 * configuration and opens one GameSession, and then exactly one route owns it: card pictures, a
 * match played by commands, or the frame loop. The order matters, because the driver must be
 * chosen before the session opens and the seed must be settled before the session is built.
 * Helpers report failure with a false or a non-zero result and a message on the error stream, and
 * RunGameApp turns that into the status. Statuses follow the help text: 2 for bad arguments or
 * input files, 1 for what fails later.
 */
#include "app/GameApp.h"

#include "app/GameSession.h"
#include "app/SessionHost.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <ostream>
#include <sstream>
#include <stdexcept>
#include <utility>

#include <algorithm>
#include <cmath>
#include <limits>

#include "config/GameConfigDataManager.h"
#include "config/GameConfigLoader.h"
#include "enemies/EnemyBase.h"
#include "enemies/EnemyManager.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/NumberText.h"
#include "engine/core/Resources.h"
#include "engine/core/SafeFile.h"
#include "engine/gfx/VirtualCamera.h"
#include "engine/platform/FrameLimiter.h"
#include "engine/platform/ImageFile.h"
#include "engine/platform/sdl/SdlUserFolder.h"
#include "engine/scenes/SceneManager.h"
#include "game/GameManager.h"
#include "game/Journal.h"
#include "game/StateDump.h"
#include "game/UserFolder.h"
#include "input/InputManager.h"
#include "prefabs/CardPictureScene.h"
#include "prefabs/GameScene.h"
#include "prefabs/MainMenuScenePrefab.h"
#include "prefabs/ShowcaseScene.h"
#include "sim/ContinueMatch.h"
#include "sim/Replay.h"
#include "sim/Script.h"
#include "towers/BuilderTowerManager.h"
#include "towers/TowerBase.h"
#include "ui/MainMenuScene.h"
#include "ui/PaceControls.h"
#include "ui/SettingsFile.h"
#include "world/Island.h"
#include "world/IslandManager.h"
#include "world/Node.h"

namespace skerry {

namespace {

// Printed verbatim by --help. The limits and defaults quoted in it are plain text, separate from
// the checks in ParseOptions and from kMostFrames, so a changed range has to be changed in both
// places.
constexpr const char* kHelp = R"(Usage: skerry [options]

Plays Skerry in a window.

Options:
  --size WxH           window size in pixels (default 1280x720)
  --seed N             seed of the game's random source (default: from the clock)
  --screenshot FILE    render --frames frames, save the last one as a PNG and exit; works
                       without a display (offscreen), e.g. on a build machine
  --frames N           frames to render before the screenshot, 1 to 36000 (ten minutes of
                       frames at 60 a second; default 60)
  --scene NAME         the scene to start in: MainMenuScene (default), GameScene or Showcase
  --explore N          (with GameScene) explore N islands at once with debug coins, then show
                       the whole archipelago from above: for looking at a grown map
  --wave N             (with GameScene) start at wave N, its enemies waiting at the outlets
  --start-wave         (with GameScene) press the start-wave button at once: for looking at
                       a wave on its way
  --build-all          (with GameScene) build one tower of each of the eight kinds beside the
                       home island's road, for looking at them at work
  --card-pictures DIR  render the tower cards' pictures from the tower templates into DIR as
                       Tower_1.png to Tower_8.png (at --size, default 512x312) and exit;
                       works offscreen (tools/render_card_pictures.sh)
  --script FILE        start a match at once and play a script of the simulator's commands in
                       it ("-": standard input; see skerry-sim --help): the player's commands
                       (select-card, tap-cell, use-card, draw, take, destroy-selected,
                       press-start, explore, pause, resume, speed), run, until-idle, dump
                       and the debug commands
                       (set, build, destroy, bonus, start-wave); and the window's pointer,
                       through its own mouse events as a player's, at points of the window
                       (whole numbers, from its top-left corner; on a window that is not
                       high-density a point is a pixel):
                         tap X Y             press and release at X,Y, held one drawn frame
                         drag X0 Y0 X1 Y1 S  press at X0,Y0, move in a straight line to X1,Y1
                                             over S seconds of drawn frames (the match plays
                                             on as in run S), release at X1,Y1
                       The game exits when the script ends. Offscreen (with --screenshot, or
                       without a display) it runs on a virtual clock of --frame-dt frames; in
                       a window, on the wall clock
  --record FILE        write the journal of each match played (a new match starts it again):
                       every command with its logic frame, and the state hash every 10 s of
                       game time and at the end; skerry-sim --replay FILE plays it back
  --user-dir DIR       keep the saved match (match.journal), the settings and the records
                       (settings.json) in DIR instead of the platform's per-user folder; a
                       screenshot or a script keeps nothing without it
  --replay FILE        show a journal's match in the window at normal speed, checking its
                       marks, and exit at its last mark (1 when a mark does not match); "-"
                       reads standard input
  --hash               with --script or --replay: print the final state hash (the rules'
                       state, as skerry-sim --hash prints it) as the last token on standard
                       output
  --frame-dt S         offscreen: the length of a drawn frame, 0.001 to 1 (default 1/60)
  --frame-jitter S     offscreen: spread each drawn frame's length by up to S seconds, 0 to 1
  --help               show this text

Input files (--script, --replay) hold text of at most 16 MiB: a folder, a path that cannot be
read, a file with a NUL byte or a larger one is refused with exit status 2. A screenshot, a card
picture or a journal (--record) that cannot be written exits 1 with the system's reason. A save
or the settings that cannot be kept in the user folder are told once as a tip; play goes on.

Exit status: 0 on success, 1 on a runtime error, 2 on a usage error or an input file refused.
)";

// The most frames --frames renders before a screenshot: ten minutes of them at 60 a second.
constexpr int kMostFrames = 36000;

// Marks a mistake in the arguments. RunGameApp catches just this type around ParseOptions and
// answers with the message, a pointer to --help and status 2, which keeps such mistakes apart from
// runtime errors, which end with 1.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The parsed command line. An empty string or a zero stands for "not given" in most fields; the
// separate Given flags exist where a default value alone could not tell whether the user typed it.
struct Options {
    int width = 1280;
    int height = 720;
    // RunGameApp takes the seed from the clock when this is false, so the default in the next
    // field does not reach a session. A replay sets both fields from its journal.
    bool seedGiven = false;
    std::uint32_t seed = 1;
    std::string screenshot;
    // Used as it stands by the frame loop's screenshot. After a script or a replay it counts only
    // when framesGiven is set; otherwise one frame is drawn.
    int frames = 60;
    int explore = 0;
    // Zero means no wave was asked for; the parser accepts 1 and up, so a given value cannot be
    // confused with it.
    int wave = 0;
    bool startWave = false;
    bool buildAll = false;
    std::string scene = kMainMenuSceneName;
    bool help = false;
    // Lets card pictures keep their own size of 512x312 unless the user named one, even if the
    // named size equals the default of the window.
    bool sizeGiven = false;
    bool framesGiven = false;
    std::string cardPictures;
    std::string script;
    std::string record;
    std::string replay;
    // Empty selects the platform's per-user folder, which is why the parser refuses an empty
    // folder name instead of storing it.
    std::string userDir;
    bool hash = false;
    // The virtual clock's frame length and its jitter, handed to SessionHost by PlayByCommands.
    // The frame loop for a player does not read them.
    double frameSeconds = 1.0 / 60.0;
    double frameJitter = 0.0;
};

// Stores the number and returns true, or returns false and leaves `value` as it was. The target's
// type sets what can be parsed, so the same call serves the int options and the unsigned 32-bit
// seed; narrower ranges are checked by the caller.
template <class T>
bool Parse(std::string_view text, T& value) {
    const std::optional<T> parsed = engine::ParseNumberText<T>(text);
    if (parsed) {
        value = *parsed;
    }
    return parsed.has_value();
}

// Walks the arguments once from left to right, so a repeated option's later value replaces the
// earlier one. Conflicts between options are checked after the loop, which makes their order on
// the command line irrelevant. A mistake throws UsageError even when --help is also present.
Options ParseOptions(const std::vector<std::string>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& name = args[i];
        // Takes the argument after the option and moves `i` onto it, so the loop's own increment
        // then lands on the next option. The argument is taken whatever it looks like: in
        // "--script --hash" the script's name is "--hash". Call it once per option, since a second
        // call would consume another argument.
        auto value = [&]() -> std::string {
            if (i + 1 >= args.size()) {
                throw UsageError("option " + name + " needs a value");
            }
            return args[++i];
        };
        if (name == "--size") {
            options.sizeGiven = true;
            const std::string text = value();
            // Splits at the first 'x'. For "1920x1080" it is at index 4, so the width is read from
            // "1920" and the height from "1080". The checks run left to right, so the substrings
            // are taken only once an 'x' is known to exist.
            const auto x = text.find('x');
            if (x == std::string::npos ||
                !Parse(std::string_view(text).substr(0, x), options.width) ||
                !Parse(std::string_view(text).substr(x + 1), options.height) ||
                options.width < 64 || options.height < 64 || options.width > 8192 ||
                options.height > 8192) {
                throw UsageError(
                    "--size needs WIDTHxHEIGHT in pixels, 64 to 8192 each, such as 1920x1080, not "
                    "'" +
                    text + "'");
            }
        } else if (name == "--seed") {
            const std::string text = value();
            if (!Parse(text, options.seed)) {
                throw UsageError("--seed needs a whole number from 0 to 4294967295, not '" + text +
                                 "'");
            }
            options.seedGiven = true;
        } else if (name == "--screenshot") {
            options.screenshot = value();
        } else if (name == "--frames") {
            const std::string text = value();
            if (!Parse(text, options.frames) || options.frames < 1 ||
                options.frames > kMostFrames) {
                throw UsageError("--frames needs a whole number from 1 to " +
                                 std::to_string(kMostFrames) + ", not '" + text + "'");
            }
            options.framesGiven = true;
        } else if (name == "--script") {
            options.script = value();
        } else if (name == "--record") {
            options.record = value();
        } else if (name == "--replay") {
            options.replay = value();
        } else if (name == "--user-dir") {
            options.userDir = value();
            if (options.userDir.empty()) {
                throw UsageError("--user-dir needs a folder");
            }
        } else if (name == "--hash") {
            options.hash = true;
        } else if (name == "--frame-dt" || name == "--frame-jitter") {
            const std::string text = value();
            // One branch serves both options, since they differ only in their lower bound and in
            // the field they fill: a frame must last at least 0.001 s, while a jitter of 0 means
            // evenly long frames.
            const std::optional<double> seconds = engine::ParseDoubleText(text);
            const double least = name == "--frame-dt" ? 0.001 : 0.0;
            // Written as "not inside the range" on purpose of NaN: a comparison with NaN is false,
            // so the negated test refuses it, where "below least or above 1" would let it through.
            if (!seconds || !(*seconds >= least && *seconds <= 1.0)) {
                throw UsageError(name + " needs a number of seconds from " +
                                 engine::FormatNumber(least) + " to 1, not '" + text + "'");
            }
            (name == "--frame-dt" ? options.frameSeconds : options.frameJitter) = *seconds;
        } else if (name == "--explore") {
            const std::string text = value();
            if (!Parse(text, options.explore) || options.explore < 0 || options.explore > 500) {
                throw UsageError("--explore needs a whole number from 0 to 500, not '" + text +
                                 "'");
            }
        } else if (name == "--wave") {
            const std::string text = value();
            if (!Parse(text, options.wave) || options.wave < 1 || options.wave > 1000) {
                throw UsageError("--wave needs a whole number from 1 to 1000, not '" + text + "'");
            }
        } else if (name == "--start-wave") {
            options.startWave = true;
        } else if (name == "--build-all") {
            options.buildAll = true;
        } else if (name == "--card-pictures") {
            options.cardPictures = value();
        } else if (name == "--scene") {
            options.scene = value();
            // The name is checked here, so a misspelt scene is a usage error with status 2 rather
            // than a failure to open the session.
            if (options.scene != kMainMenuSceneName && options.scene != kGameSceneName &&
                options.scene != kShowcaseSceneName) {
                throw UsageError("--scene must be " + std::string(kMainMenuSceneName) + ", " +
                                 kGameSceneName + " or " + kShowcaseSceneName + ", not '" +
                                 options.scene + "'");
            }
        } else if (name == "--help" || name == "-h") {
            options.help = true;
        } else {
            throw UsageError("unknown option '" + name + "'");
        }
    }
    // Refusing the pair here also means that at most one input file is read later, so two options
    // cannot both claim standard input through "-".
    if (!options.script.empty() && !options.replay.empty()) {
        throw UsageError("--replay plays a journal's own commands; it takes no --script");
    }
    if (options.hash && options.script.empty() && options.replay.empty()) {
        throw UsageError("--hash needs --script or --replay: it prints the state they end at");
    }
    // The debug options prepare the scene before play. A script or a journal counts on a match
    // from its untouched start, and PlayByCommands returns before those preparations would run, so
    // the combination is refused instead of being silently ignored.
    if ((!options.script.empty() || !options.replay.empty()) &&
        (options.explore > 0 || options.wave > 0 || options.startWave || options.buildAll ||
         !options.cardPictures.empty())) {
        throw UsageError(
            "--script and --replay play the match from its start; --explore, --wave, "
            "--start-wave, --build-all and --card-pictures do not go with them");
    }
    return options;
}

// Explores `count` islands through the explore buttons with debug coins from wave 2, lets them
// rise, and raises the top view until it frames every island.
bool ExploreForOverview(GameSession& session, int count, std::string& error) {
    // Without the game scene there is no GameManager to drive, and the later steps rely on the
    // managers found here, so both are checked before time is advanced. If several InputManagers
    // exist, the last one found is used.
    GameManager* hub = GameManager::instance(session.runtime());
    IslandManager* islands = hub != nullptr ? hub->IslandManager.get() : nullptr;
    InputManager* input = nullptr;
    for (InputManager* found : session.runtime().All<InputManager>()) {
        input = found;
    }
    if (islands == nullptr || input == nullptr) {
        error = "--explore needs the game scene (--scene GameScene)";
        return false;
    }
    for (int frame = 0; frame < 60; ++frame) {
        session.Step(1.0 / 60.0);  // the home island rises first
    }
    // The wave is set before the first Explore command, and a later --wave replaces it, because
    // RunGameApp calls PrepareWave after this function.
    hub->SetWave(2);
    for (int i = 0; i < count; ++i) {
        // Refilled before each exploration, so the price of the earlier ones cannot stop the loop.
        // The amount, 1073741824, still fits a 32-bit int.
        hub->SetCoin(1 << 30);
        if (islands->AllIslandOutletDataList().empty()) {
            break;  // no open square left
        }
        // The same command is applied every time; the outlet list is read afresh in each round
        // because an exploration changes which squares are open. The frame stepped after it lets
        // the new island take effect before the next check.
        hub->Apply(command::Explore{0, 0, 0});
        session.Step(1.0 / 60.0);
    }
    // The debug coins are taken away again, so the map is shown with an empty purse. The 90 frames
    // that follow are 1.5 s of game time for the last islands to rise, and their positions are
    // measured only after that.
    hub->SetCoin(0);
    for (int frame = 0; frame < 90; ++frame) {
        session.Step(1.0 / 60.0);
    }
    // Starts with the box inside out, so the first island sets both corners. It has to be lowest()
    // and not min(), which for a float is the smallest positive value and would spoil the upper
    // corner of islands at negative coordinates.
    glm::vec3 low(std::numeric_limits<float>::max());
    glm::vec3 high(std::numeric_limits<float>::lowest());
    for (const auto& island : islands->AllIslandList()) {
        // A reference whose island is gone yields null and is left out of the box.
        if (const Island* live = island.get()) {
            low = glm::min(low, live->transform().position());
            high = glm::max(high, live->transform().position());
        }
    }
    // The top view first takes over from the framing of the last island, then is raised.
    input->CameraToTop();
    engine::VirtualCamera* top = input->Vcam_TOP.get();
    if (top != nullptr) {
        // Worked example: islands spanning 30 along x and 12 along z give an extent of 30 + 10 =
        // 40, a height of 42.4 and a step back of 42.4 / tan(62°), about 22.5. A lone island has
        // an extent of 10, which would give 10.6, so the floor of 12 applies.
        const glm::vec3 centre = (low + high) * 0.5f;
        // The islands and the squares beyond their outlets, where the next wave waits.
        const float extent = std::max(high.x - low.x, high.z - low.z) + 10.0f;
        // The band between the top row and the hand is a little over half the screen high;
        // at 40 degrees and this pitch it spans the extent from about this height.
        const float height = std::max(12.0f, extent * 1.06f);
        // Height over distance back equals the tangent of 62 degrees, so the line from the camera
        // to the centre falls at that angle. Changing the height alone would shift the aim; the
        // two must stay tied to the pitch.
        const float back = height / std::tan(glm::radians(62.0f));
        // The camera frames its view above the hand, so the middle of the map is aimed at.
        top->transform().localPosition = centre + glm::vec3(0.0f, height, -back);
        top->fieldOfView = 40.0f;
    }
    return true;
}

// One tower of each kind on the home island's ground cells nearest its road, nearest first.
bool BuildAllKinds(GameSession& session, std::string& error) {
    GameManager* hub = GameManager::instance(session.runtime());
    if (hub == nullptr || !hub->IslandManager || !hub->BuilderTowerManager ||
        !hub->GameConfigDataManager) {
        error = "--build-all needs the game scene (--scene GameScene)";
        return false;
    }
    // 150 frames are 2.5 s of game time. Building has to wait for this, since the home's own first
    // tower would otherwise arrive after the debug ones.
    for (int frame = 0; frame < 150; ++frame) {
        session.Step(1.0 / 60.0);  // the home rises and gets its first tower
    }
    Island* home = hub->IslandManager->GetIslandByRowAndColIndex(0, 0);
    // An island without a road has no cell to measure from; the check also guarantees that
    // Paths().front() below exists.
    if (home == nullptr || home->Map().Paths().empty()) {
        error = "--build-all: the home island has no road";
        return false;
    }
    for (TowerBase* tower : hub->BuilderTowerManager->Towers()) {
        hub->BuilderTowerManager->DestroyTower(tower->Cell());
    }
    // A buildable cell and its distance in steps from the road, kept so that the cells can be
    // sorted before any tower is placed.
    struct Spot {
        int distance;
        int row;
        int col;
    };
    std::vector<Spot> spots;
    const IslandMap& map = home->Map();
    for (int r = 0; r < map.RowCount(); ++r) {
        for (int c = 0; c < map.ColCount(); ++c) {
            const NodeDataRef cell = map.GetCell(r, c);
            // Only ground cells can be candidates; absent cells and cells of other kinds, the road
            // among them, are passed over.
            if (cell == nullptr || cell->WalkAble != NodeData::kGround) {
                continue;
            }
            // Distance is counted in rows plus columns, without diagonals, to the closest step of
            // the island's first path. A cell at row 2, column 3 and a step at row 4, column 4 are
            // 2 + 1 = 3 apart. The starting value just has to exceed any distance on a map.
            int nearest = 1 << 20;
            for (const RowColDataRef& step : map.Paths().front()) {
                nearest =
                    std::min(nearest, std::abs(step->RowIndex - r) + std::abs(step->ColIndex - c));
            }
            spots.push_back({nearest, r, c});
        }
    }
    // A stable sort keeps cells of equal distance in the order they were scanned, row by row, so
    // the same map gives the same arrangement of towers each time.
    std::stable_sort(spots.begin(), spots.end(),
                     [](const Spot& a, const Spot& b) { return a.distance < b.distance; });
    // Kind 1 takes the nearest cell, kind 2 the next, and so on, each on a cell of its own. With
    // fewer than eight ground cells the higher kinds are left out, and the call still counts as a
    // success.
    for (int type = 1; type <= 8 && static_cast<std::size_t>(type) <= spots.size(); ++type) {
        const Spot& spot = spots[static_cast<std::size_t>(type - 1)];
        hub->BuilderTowerManager->BuildTower(*home, spot.row, spot.col,
                                             hub->GameConfigDataManager->GetTowerConfigData(type));
    }
    return true;
}

// Replaces the waiting enemies with those of wave `wave`, and presses the start-wave button when
// asked: the debug options --wave and --start-wave.
bool PrepareWave(GameSession& session, int wave, bool start, std::string& error) {
    // The two debug options are handled in a fixed order: the waiting enemies are replaced first
    // and the button is pressed last, so "--wave 5 --start-wave" sends out wave 5. With a wave of
    // 0 the enemies already waiting stay.
    GameManager* hub = GameManager::instance(session.runtime());
    if (hub == nullptr || !hub->IslandManager || !hub->EnemyManager) {
        error = "--wave and --start-wave need the game scene (--scene GameScene)";
        return false;
    }
    if (wave > 0) {
        for (const IslandOutletDataRef& outlet : hub->IslandManager->AllIslandOutletDataList()) {
            for (const auto& enemy : outlet->AllWaitStartEnemy) {
                // An entry may refer to an enemy that no longer exists, in which case there is
                // nothing to destroy.
                if (EnemyBase* alive = enemy.get()) {
                    session.runtime().Destroy(alive->gameObject());
                }
            }
            // The list is emptied along with its enemies, so that the ones generated below do not
            // stand beside entries of the old wave.
            outlet->AllWaitStartEnemy.clear();
        }
        hub->SetWave(wave);
        // The hub's wave number and the generated enemies have to agree, so both get the same
        // value. One frame then passes before the start button may be pressed.
        hub->EnemyManager->GenerateAllWaitEnemy(wave);
        session.Step(1.0 / 60.0);
    }
    if (start) {
        hub->Apply(command::PressStart{});
    }
    return true;
}

// Judges from the environment alone, without opening anything. An empty variable counts as unset.
// RunGameApp must ask before it sets SDL_VIDEODRIVER itself, as the answer would be true from then
// on.
bool HasDisplay() {
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && *driver != '\0') {
        return true;  // the user chose a driver, offscreen included
    }
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

}  // namespace

// Each tower kind's stage, drawn a few frames (the look settles) and saved as its card picture.
int RenderCardPictures(GameSession& session, const std::string& dir, std::ostream& out,
                       std::ostream& err) {
    // A folder that already exists is not an error, so pictures can be rendered into the same
    // place again; missing parent folders are made too.
    std::error_code made;
    std::filesystem::create_directories(dir, made);
    if (made) {
        err << "skerry: cannot make the folder " << dir << ": " << made.message() << "\n";
        return 1;
    }
    // Stops at the first failure with status 1; pictures saved before it stay in the folder. The
    // session opens on the first stage already, and loading it again here keeps all eight on the
    // same path.
    for (int id = 1; id <= 8; ++id) {
        if (session.runtime().Get<engine::SceneManager>().LoadSceneNow(CardPictureSceneName(id)) ==
            nullptr) {
            err << "skerry: the stage of tower " << id << " cannot be loaded\n";
            return 1;
        }
        for (int frame = 0; frame < 4; ++frame) {
            session.Step(1.0 / 60.0);
        }
        const std::string file =
            (std::filesystem::path(dir) / ("Tower_" + std::to_string(id) + ".png")).string();
        std::vector<std::uint8_t> pixels;
        std::string error;
        engine::Window& window = session.window();
        // The frame fault is tested first, so an incompletely drawn picture is neither read nor
        // saved. It is also the fallback for the message: `error` is still empty when the failure
        // came before SavePng.
        if (!session.renderer().frameFault().empty() || !window.ReadPixels(pixels) ||
            !engine::SavePng(file, window.width(), window.height(), pixels, error)) {
            err << "skerry: cannot save " << file << ": "
                << (error.empty() ? session.renderer().frameFault() : error) << "\n";
            return 1;
        }
        out << "saved " << file << " (" << window.width() << "x" << window.height() << ")\n";
    }
    return 0;
}

namespace {

// Reads the frame just drawn, so callers use it right after drawing, and the frame loop before
// Present. The frame count is only for the message; the size comes from the window itself.
bool SaveScreenshot(GameSession& session, const std::string& file, int frames, std::ostream& out,
                    std::ostream& err) {
    engine::Window& window = session.window();
    std::vector<std::uint8_t> pixels;
    std::string error;
    if (!window.ReadPixels(pixels) ||
        !engine::SavePng(file, window.width(), window.height(), pixels, error)) {
        err << "skerry: cannot save the screenshot " << file << ": " << error << "\n";
        return false;
    }
    out << "saved " << file << " (" << window.width() << "x" << window.height() << ", " << frames
        << " frames)\n";
    return true;
}

// --script and --replay: a match played by commands rather than by the pointer, then the
// frames before a screenshot, then the hash.
int PlayByCommands(GameSession& session, const Options& options, const std::string& configDigest,
                   std::optional<Journal> journal, const std::string& scriptText, bool offscreen,
                   std::ostream& out, std::ostream& err) {
    // Offscreen the match runs on fixed frame lengths instead of the wall clock, so its course
    // does not depend on how fast the machine draws. The journal's seed wins over the option's
    // when there is a journal.
    SessionHost::Clock clock;
    clock.virtualClock = offscreen;
    clock.frameSeconds = options.frameSeconds;
    clock.frameJitter = options.frameJitter;
    clock.seed = journal ? journal->header.seed : options.seed;
    // Its commands make the match: the game adds no pause of its own.
    session.runtime().Get<AutoPause>().enabled = false;
    SessionHost host(session, clock);
    // Declared after the host, so it is destroyed before the host whose hub it records. It is
    // opened before the first command is played, as the journal has to hold the match from its
    // start.
    std::unique_ptr<JournalRecorder> recorder;
    try {
        if (!options.record.empty()) {
            std::string problem;
            // Cleared so that an error left by some earlier call is not reported as the reason. If
            // the failure sets no errno, EIO stands in and the message still names a cause.
            errno = 0;
            recorder = JournalRecorder::Open(host.hub(), options.record, configDigest, problem);
            if (!recorder || !recorder->ok()) {
                err << "skerry: " << options.record << ": cannot be written ("
                    << std::strerror(errno != 0 ? errno : EIO) << ")\n";
                return 1;
            }
        }
        // The presence of a journal, not the option text, decides between replay and script. A
        // mark that does not match comes back as a failed result, while exceptions thrown on
        // either route are caught below; both end with status 1.
        if (journal) {
            const ReplayResult replayed = Replay(host, *journal);
            if (!replayed.ok) {
                err << "skerry: " << options.replay << ": " << replayed.error << "\n";
                return 1;
            }
        } else {
            const std::string name = options.script == "-" ? "<stdin>" : options.script;
            std::istringstream file(scriptText);
            const std::vector<ScriptLine> script = ParseScript(file, name);
            RunScript(host, script, name, "skerry", out, err);
        }
        // Finish comes after the last command and its result is checked, because a journal that
        // opened well can still fail while it is written, for example on a full disk.
        if (recorder) {
            errno = 0;
            recorder->Finish();
            if (!recorder->ok()) {
                err << "skerry: " << options.record << ": the journal could not be written whole ("
                    << std::strerror(errno != 0 ? errno : EIO) << ")\n";
                return 1;
            }
        }
    } catch (const std::exception& error) {
        err << "skerry: " << error.what() << "\n";
        return 1;
    }
    // Checked after the whole match, so a drawing failure cancels the screenshot and the hash but
    // not the journal, which is complete by now.
    if (!host.fault().empty()) {
        err << "skerry: cannot draw the game at " << session.window().width() << "x"
            << session.window().height() << ": " << host.fault() << "\n";
        return 1;
    }
    if (!options.screenshot.empty()) {
        // The frames after the script's end are drawn frames only: the match stands still in
        // them unless time was left running.
        const int frames = options.framesGiven ? options.frames : 1;
        for (int frame = 0; frame < frames; ++frame) {
            host.DrawFrame();
        }
        if (!SaveScreenshot(session, options.screenshot, frames, out, err)) {
            return 1;
        }
    }
    // Comes after the screenshot, whose "saved" line goes to the same stream, so the hash stays
    // the last token as the help text promises.
    if (options.hash) {
        out << StateHash(host.hub()) << "\n";
    }
    return 0;
}

// While the player plays with --record: each match that starts gets its journal, and a match
// that ends (the scene left, the window closed) its last mark.
class MatchRecorder {
public:
    // Opens nothing yet: the journal is created by Follow once a match exists, so a player who
    // stays in the menu leaves the file untouched.
    MatchRecorder(std::string path, std::string digest)
        : path_(std::move(path)), digest_(std::move(digest)) {}

    // After each drawn frame.
    bool Follow(engine::Runtime& runtime, std::ostream& err) {
        // Compares the current match with the one being recorded. Nothing happens while they are
        // the same; a different match closes the old journal and opens a new one. Returns false
        // when the journal cannot be opened or written, and RunGameApp then ends with status 1.
        GameManager* hub = GameManager::instance(runtime);
        if (recorder_ && !recorder_->ok()) {
            err << "skerry: " << path_ << ": the journal could not be written whole ("
                << std::strerror(errno != 0 ? errno : EIO) << ")\n";
            return false;
        }
        // The usual case on most frames: either there is still no match, or the known one already
        // has its recorder.
        if (hub == match_.get() && (hub == nullptr || recorder_)) {
            return true;
        }
        // The old recorder is finished and released before the next is opened, because both write
        // to the same path.
        if (recorder_) {
            recorder_->Finish();
            recorder_.reset();
        }
        match_ = hub;
        if (hub == nullptr) {
            return true;
        }
        std::string problem;
        errno = 0;
        recorder_ = JournalRecorder::Open(*hub, path_, digest_, problem);
        if (!recorder_ || !recorder_->ok()) {
            err << "skerry: " << path_ << ": cannot be written ("
                << std::strerror(errno != 0 ? errno : EIO) << ")\n";
            return false;
        }
        return true;
    }

private:
    std::string path_;
    std::string digest_;
    // Identifies the match the recorder belongs to; set before the journal is opened and compared
    // with the current GameManager in each call.
    engine::Ref<GameManager> match_;
    std::unique_ptr<JournalRecorder> recorder_;
};

}  // namespace

// The entry point of the game, with its arguments and output streams passed in. Arguments and
// input files are settled before the configuration is read or a session opened, so mistakes in
// them leave no window behind.
int RunGameApp(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    Options options;
    try {
        options = ParseOptions(args);
    } catch (const UsageError& error) {
        err << "skerry: " << error.what() << "\nTry 'skerry --help'.\n";
        return 2;
    }
    if (options.help) {
        out << kHelp;
        return 0;
    }
    // The input files, read whole before anything opens: one that cannot be taken is refused as
    // the other argument errors are.
    std::string scriptText;
    std::string replayText;
    // Pairs each option with the text it fills, so both go through the same reading and the same
    // refusal. Since the parser refuses the two together, at most one of them has a path here.
    for (const auto& [path, into] :
         {std::pair{&options.script, &scriptText}, std::pair{&options.replay, &replayText}}) {
        if (path->empty()) {
            continue;
        }
        std::string problem;
        std::optional<std::string> text = engine::ReadInputFile(*path, std::cin, problem);
        if (!text) {
            err << "skerry: " << problem << "\n";
            return 2;
        }
        *into = std::move(*text);
    }

    const bool byCommands = !options.script.empty() || !options.replay.empty();
    const bool screenshotMode = !options.screenshot.empty() || !options.cardPictures.empty();
    const bool display = HasDisplay();
    // Without a display, work that needs no viewer goes on with SDL's offscreen driver, while
    // ordinary play ends with advice. The variable must be set before the session opens, since SDL
    // picks its driver when its video part starts.
    if (!display) {
        if (!screenshotMode && !byCommands) {
            err << "skerry: there is no display to open a window on (neither DISPLAY nor "
                   "WAYLAND_DISPLAY is set).\n"
                   "To render without a screen, save a screenshot offscreen instead:\n"
                   "  skerry --screenshot shot.png --frames 60\n";
            return 1;
        }
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
    }
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    // True for a screenshot even on a machine with a display, and for a driver the user set to
    // "offscreen". For a script or replay this decides between the virtual clock and the wall
    // clock.
    const bool offscreen =
        screenshotMode || !display || (driver != nullptr && std::string(driver) == "offscreen");

    const auto configPath = engine::DefaultAssetRoot() / "config" / "game_config.json";
    // The configuration's digest travels with its data: it is compared with a replayed journal,
    // written into recorded ones and given to the user folder.
    const GameConfigLoadResult config = LoadGameConfigFile(configPath);
    if (!config.ok()) {
        err << "skerry: " << config.error << "\n";
        return 1;
    }
    std::optional<Journal> journal;
    if (!options.replay.empty()) {
        std::istringstream file(replayText);
        std::string problem;
        // `problem` holds either the reason the journal could not be read or the reason it is
        // refused for this configuration; only an empty one lets the replay go on.
        if (journal = ReadJournal(file, problem); journal) {
            problem = ReplayRefusal(*journal, config.digest);
        }
        if (!problem.empty()) {
            err << "skerry: " << options.replay << ": " << problem << "\n";
            return 1;
        }
        // The match must be built from the journal's random seed, so this overrides a --seed given
        // on the command line.
        options.seed = journal->header.seed;
        options.seedGiven = true;
    }

    SessionSettings settings;
    const bool cardPictures = !options.cardPictures.empty();
    settings.width = cardPictures && !options.sizeGiven ? 512 : options.width;
    settings.height = cardPictures && !options.sizeGiven ? 312 : options.height;
    // Nobody watches these runs, so the window stays hidden, and vsync is turned off with it, as
    // waiting for a screen's refresh would only slow them down.
    settings.hidden = screenshotMode || (byCommands && offscreen);
    settings.vsync = !settings.hidden;
    settings.seed =
        options.seedGiven ? options.seed : static_cast<std::uint32_t>(std::time(nullptr));
    // Written back so that PlayByCommands, which reads the options, uses the same seed as the
    // session, also when it came from the clock.
    options.seed = settings.seed;
    // Commands need a match at once, so they start in the game scene whatever --scene says; card
    // pictures start on the first tower's stage.
    settings.scene =
        cardPictures ? CardPictureSceneName(1) : (byCommands ? kGameSceneName : options.scene);
    std::string error;
    std::unique_ptr<GameSession> session = GameSession::Open(config.data, settings, error);
    if (!session) {
        err << "skerry: " << error << "\n";
        return 1;
    }
    if (cardPictures) {
        return RenderCardPictures(*session, options.cardPictures, out, err);
    }
    if (byCommands) {
        return PlayByCommands(*session, options, config.digest, std::move(journal), scriptText,
                              offscreen, out, err);
    }
    engine::Window& window = session->window();
    // The debug preparations run in this order because each leaves the match changed for the next:
    // exploring sets wave 2 and an empty purse, building lets 2.5 s pass, and the wave asked for
    // is put in place last.
    if (options.explore > 0 && !ExploreForOverview(*session, options.explore, error)) {
        err << "skerry: " << error << "\n";
        return 1;
    }
    if (options.buildAll && !BuildAllKinds(*session, error)) {
        err << "skerry: " << error << "\n";
        return 1;
    }
    if ((options.wave > 0 || options.startWave) &&
        !PrepareWave(*session, options.wave, options.startWave, error)) {
        err << "skerry: " << error << "\n";
        return 1;
    }

    // A player's game keeps its match, settings and records in the user folder.
    if (!screenshotMode || !options.userDir.empty()) {
        UserFolder& folder = session->runtime().Get<UserFolder>();
        std::string problem;
        // `problem` is filled for the platform's folder only; a folder named by the user can fail
        // just in the creation below, which has its own message.
        folder.path = options.userDir.empty() ? engine::SdlUserFolder("Skerry", "Skerry", problem)
                                              : options.userDir;
        folder.configDigest = config.digest;
        std::error_code made;
        if (!folder.path.empty()) {
            std::filesystem::create_directories(folder.path, made);
        }
        if (folder.path.empty() || made) {
            err << "skerry: " << (made ? folder.path.string() + ": " + made.message() : problem)
                << "; nothing is kept after the game closes\n";
            // Clearing the path keeps the game from using a folder that could not be made. Play
            // goes on with a warning, since a missing save folder is no reason to refuse to start.
            folder.path.clear();
        }
        LoadAndKeepUserSettings(session->runtime());
        if (folder.keeps()) {
            // The menu built before the folder was known reads the save now.
            for (MainMenuScene* menu : session->runtime().All<MainMenuScene>()) {
                menu->ShowSave();
            }
        }
    }

    // Declared after the session, so it is destroyed first, while the match it may still be
    // recording exists.
    std::optional<MatchRecorder> recorder;
    if (!options.record.empty()) {
        recorder.emplace(options.record, config.digest);
    }
    // A player's game is held to 60 frames a second, while a screenshot passes 0, as there is no
    // one to pace its frames for.
    engine::FrameLimiter limiter(screenshotMode ? 0 : 60);
    double frameSeconds = 1.0 / 60.0;
    // Each pass steps the game, serves a request to continue a saved match, lets the recorder look
    // at the match that stands after that, and only then checks and shows the frame. Counting from
    // 1 makes `frame` the number of frames drawn so far.
    for (int frame = 1; !session->shouldQuit(); ++frame) {
        session->Step(frameSeconds);
        ServeContinueRequest(session->runtime());
        if (recorder && !recorder->Follow(session->runtime(), err)) {
            return 1;
        }
        // A frame drawn without one of its images shows black or stale pixels. That ends a
        // screenshot, and a window that cannot be drawn at the size it opened with; a window
        // resized too far later keeps running (the renderer has logged why) and draws again
        // once its size allows.
        if (const std::string& fault = session->renderer().frameFault();
            !fault.empty() && (screenshotMode || frame == 1)) {
            err << "skerry: cannot draw the game at " << window.width() << "x" << window.height()
                << ": " << fault
                << (screenshotMode ? "; the screenshot " + options.screenshot + " was not saved"
                                   : std::string())
                << "\n";
            return 1;
        }
        // With --frames 60 the first 59 frames are presented and the 60th is saved instead. The
        // drawing fault was checked just before, so a faulty last frame does not reach the file.
        if (screenshotMode && frame >= options.frames) {
            return SaveScreenshot(*session, options.screenshot, frame, out, err) ? 0 : 1;
        }
        session->Present();
        // The measured length of this frame becomes the time step of the next one, so the game
        // keeps pace with the wall clock.
        const double measured = limiter.EndFrame();
        // Offscreen frames take as long as they take; the game still sees 60 per second.
        frameSeconds = screenshotMode || measured <= 0 ? 1.0 / 60.0 : measured;
    }
    return 0;
}

}  // namespace skerry
