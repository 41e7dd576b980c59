/*
 * Carries out one run of the command line simulator, from its arguments to its exit status.
 * Options are parsed and checked against each other first, then the input files are read whole,
 * and only then is a match built, since a journal or a saved match may replace the seed. The match
 * is brought to its starting point by a replay or a continued save where one is asked for, then
 * played by the script and the bot. The save and the recording are closed before the final state
 * is written. Exit status 2 stands for bad usage or a refused input file, 1 for other failures.
 */
#include "sim/SimulatorCli.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>

#include "config/GameConfigLoader.h"
#include "engine/core/Format.h"
#include "engine/core/NumberText.h"
#include "engine/core/Resources.h"
#include "engine/core/SafeFile.h"
#include "game/GameManager.h"
#include "game/Journal.h"
#include "game/MatchSave.h"
#include "game/SavedMatch.h"
#include "sim/Bot.h"
#include "sim/ContinueMatch.h"
#include "sim/Replay.h"
#include "sim/Script.h"
#include "sim/Simulation.h"

namespace skerry {

namespace {

// Printed as it stands by --help. The ranges and defaults in it are written by hand, so a change
// to a check in ParseOptions or in the script parser needs the same change here. The raw string
// ends at the first closing parenthesis followed directly by a double quote, so the text must not
// contain that pair.
constexpr const char* kHelp = R"(Usage: skerry-sim [options]

Runs a match of Skerry headless: the real game scene driven by a script of commands, with a
seeded random source. The match advances in logic frames of exactly 1/60 s; drawn frames (never
drawn here, but run) only decide how many of them pass at a time, so any frame length plays the
same match. Prints a short summary of the final state unless --dump or --hash says otherwise.

Options:
  --seed N             seed of the game's random source (default 1)
  --config FILE        configuration file (default: assets/config/game_config.json); "-"
                       reads standard input
  --check-config       validate the configuration, print "ok" or the error, exit 0 or 1
  --script FILE        commands to run, one per line; "-" reads standard input
  --dump FILE          write the final state as JSON; "-" writes to standard output
  --hash               print the hash of the final state (of the rules' state only: the screen
                       is left out) as the last token on standard output
  --frame-dt S         the length of a drawn frame in seconds, 0.001 to 1 (default 1/60)
  --frame-jitter S     spread each drawn frame's length by up to S seconds either way, 0 to
                       1 (a seeded spread of its own; the match stays the same)
  --record FILE        write the match's journal: every command applied (debug ones marked)
                       with its logic frame, and the state hash every 10 s of game time and at
                       the end
  --replay FILE        replay a journal (written by skerry or skerry-sim --record) with its
                       seed: each command at its frame, each mark's hash checked; ends at the
                       last mark ("-" reads standard input). A mark that differs prints the
                       frame with the expected and found hashes and exits 1; so does a journal
                       of another format version or configuration, or one that is not a
                       journal. --script is not taken with it
  --user-dir DIR       save the match as the game does, in DIR/match.journal (made when
                       missing): after every command, every 10 s of game time and at the end
                       of the script; a new match replaces any save there
  --continue           (with --user-dir) go on with the match saved in DIR, unpaused, before
                       the script: its journal is played to its last mark, every mark checked.
                       No save, or one that cannot be continued (cut, not a journal, another
                       version or configuration, marks that do not match), exits 1 with the
                       reason; such a file is kept aside as match-cannot-continue-*.journal
  --bot NAME           play the match with a bot instead of a script, after the script if
                       one is given: it gives only the player's commands, decided each turn
                       from the match's state (the same for a seed), so --record keeps its
                       match as a journal that skerry --replay shows. NAME is one of:
                         idle      only starts each wave
                         builder   places every tower card at the free ground cell whose
                                   reach covers the most road, uses event cards at once,
                                   draws whenever it can pay (taking the best tower, or
                                   an event worth more than a new tower to what
                                   stands), never explores
                         explorer  the builder that explores whenever it can pay
                         sensible  the builder that explores once a wave when it can pay
                                   for the island and a draw, the home has three
                                   quarters of its health, the last wave took none,
                                   and its towers could take the wave exploring
                                   brings (twice the waiting one, by one exit more,
                                   at 800 health a tower)
                       It prints "bot NAME: wave W, lost" (or "stopped") and what it did
  --bot-waves N        the last wave a bot plays, 1 to 100000 (default 60): it stops once that
                       wave is cleared
  --bot-report FILE    write what each wave of the bot's match was, a JSON object a line:
                       bot, seed, wave, coinsEarned and coinsSpent (in the turn before it and
                       the wave), coinsHeld and drawPrice (when it set off), enemyHealth (of
                       the enemies that set off), towerDamage, homeLost, towers (by kind:
                       count standing, damage in the wave, and helped: the share of others'
                       damage their slow added), drawAffordable and largestOffer
                       (the choices of the turn before it); then {bot, seed, end: the wave
                       reached, lost, built, drawn, explored}; scripts/balance reads them
  --random-stream FILE make the game's random draws reproducible: FILE holds numbers v in
                       [0, 1), one per line, and each draw takes the next one, in the order
                       the game makes its draws:
                         an int draw in [a, b)  gives a + floor(v * (b - a))
                                                (a when b <= a, still taking one number)
                         a real draw in [a, b]  gives a + v * (b - a)
                         Value()                gives v
                       When the file runs out, the seeded source takes over. Cosmetic
                       randomness never takes from it. "-" reads standard input
  --help               show this text

Input files (--config, --script, --replay, --random-stream; "-" is standard input, which only
one of them may read) hold text of at most 16 MiB: a folder, a path that cannot be read, a file
with a NUL byte or a larger one is refused naming the file, with exit status 2 (1 for
--config, as any configuration that cannot be taken). A file that cannot be written
(--dump, --record, --bot-report) exits 1 with the system's reason.

Script commands ('#' starts a comment). The player's commands are those of the screen's
controls; each is applied before the next logic frame, at the frame the match stands at. One
the rules refuse changes nothing and says why on standard error (exit status 0); one that
names what is not there (no such card, cell, island or outlet) is a script error.
  tap-cell IR IC R C   tap cell R,C of the island at IR,IC, whatever the camera shows: a
                       ground cell is selected, anything else (or the same cell again) lets
                       the selection go
  select-card K        tap the K-th card of the hand (0-based): it is selected, or put back
  use-card             press the use button of the selected card (build on the selected cell,
                       or the event's effect)
  draw                 press the draw button (pays the price and opens the offer)
  take K               take the K-th offered card (0-based) into the hand
  destroy-selected     press the remove button of the selected cell's tower
  explore K            press the explore button of the empty square beyond outlet K (0-based,
                       in outlet order), shown or not; the price and the coin check apply
  press-start          press the start-wave button: the announcement now and the wave 0.8 s
                       later; refused while a wave is pending or under way or the match is over
  pause                press pause: no logic frame runs until resume (the other commands
                       still apply at once); the simulator never pauses by itself
  resume               go on after a pause
  speed N              1, 2 or 3 logic frames for every 1/60 s of real time (every match
                       starts at 1); the match is the same at any speed
Steps of the script:
  run SECONDS          SECONDS of real time, 0 to 86400 (a day) per command: round(SECONDS x
                       60) x speed logic frames, drawing frames of --frame-dt on the way (game
                       time stands still in them while the time scale is 0, after a game
                       over); while paused, only the drawn frames and no logic frame
  until-idle [SECONDS] play until a pending start has sent its wave, the wave is cleared and
                       its victory step has run, the match is over, or SECONDS of game time
                       (default 600, at most 86400) have passed; says on standard error when it
                       stops for another reason (at once while paused)
  dump FILE            write the state as JSON now ("-": standard output)
The game's window only (skerry --script; the simulator has no screen and stops at them with a
script error):
  tap X Y              press and release the pointer at X,Y of the window, in points from its
                       top-left corner (whole numbers), as a quick tap: held one drawn frame
  drag X0 Y0 X1 Y1 S   press at X0,Y0, move in a straight line to X1,Y1 over S seconds of drawn
                       frames (the match plays on as in run S), release at X1,Y1
Debug commands (journals mark them):
  set coin N           set the coins, 0 to 2147483647 (the game saturates there)
  set hp V             set the home's health, any finite number (0 or less ends the match)
  set wave N           set the wave number, 0 to 2147483647
  set event ID NUM     store event ID (1 to 43) with value NUM in the match's event store;
                       NUM within what the event plays with: damage 0 to 1000 (events 1-9),
                       range and splash 0 to 100 (10-18, 28-30), rate factor 0.1 to 10
                       (19-27), slow factor 0 to 1 (31), flags 0 to 1 (32, 33, 37-39),
                       coins 0 to 1000000 (34-36, 40), health 0 to 1000 (41-43)
  build TYPE IR IC R C build a tower of TYPE (1 to 8) on cell R,C of the island at IR,IC (no
                       card and no coins); a script error for an unknown type, a missing
                       island or cell, a cell that is not ground or has a tower
  destroy IR IC R C    remove the tower on that cell (an empty cell changes nothing)
  bonus OP ARGS...     a tower bonus by name: AddDamageForBuilt T N, AddDamageForAllBuilt N,
                       AddRadiusForBuilt T N, AddRadiusForAllBuilt N, AddShotRateForBuilt T F,
                       AddShotRateForAllBuilt F, AddBulletRadiusForBuilt T N,
                       AddSlowSpeedPercentForBuilt T N; T a tower type 1 to 8, N and F in
                       the ranges of set event (damage 0 to 1000, radius 0 to 100, rate
                       factor 0.1 to 10, slow 0 to 1); beyond them a script error naming the
                       argument
  start-wave           send the waiting enemies off at once (what the start-wave button does
                       after its 0.8 s announcement); refused while a pressed start is
                       pending, while a wave is under way, before its victory step or after
                       the game over

Dump keys: time, timeScale, paused (true or false), speed (1, 2 or 3), state (IDLE, ENEMY_MOVING, GAME_OVER), phase (Idle, WaveStarting,
EnemyMoving, VictoryPending, GameOver), wave, hp, hpMax, coin, drawCardNeedCoin, hand (array
of {kind: "tower"|"event", id, num}, first card first), hud (Text_HP, Text_Coin, Text_Wave as
{text, visible}; Bar_HP as {min, max, value}), panels (visibility of each panel, the hand's and
the tower information's too), tips (texts on screen, oldest first), camera ({active: the live
virtual camera's name, fov}), islandRowCount, islandColCount, heightOdds, islands (in order of
making: {row, col, start: [r, c], exits: [[r, c], ...], enclosure, cells: rows of {walk,
height, arrow: road-arrow heading in degrees or null}, paths: lists of [r, c]}), outlets
({island: [r, c], exit: [r, c], neighbour: [r, c], position: [x, y, z], door: [x, y, z],
waiting: enemy count}), buttons ({neighbour: [r, c], cost, visible}), nextWave (one per outlet,
in outlet order: {outlet: index into outlets, count, types: the distinct enemy type ids waiting
there}), makeIslandNeedCoin, home
({position: [x, y, z], heading}), enemies (the active ones in list order, then those walking to
their doors in the order they were sent off, then the waiting ones outlet by outlet: {type,
state, hp, hpMaybeLoss, position: [x, y, z], outlet: index of the outlet it waits at or null,
slowed, distanceToUserHome}), towers (in build order: {type, island: [r, c], cell: [r, c],
state, radius, damage, damageSec, shotRate, bulletRadius, eventDamageSec, eventDamage,
eventRadius, eventShotRate, eventBulletRadius, eventSlowSpeedPercent, eventEffectDuration,
nodeAddRadius, target: index into enemies or null, kills, damageDealt, damageHelped: the
share of others' hits its slow added}), projectiles (in
flight: {kind: arrow|mortar|iceBall|snipe, position, target: index into enemies or null,
damage, age: game seconds since it was fired, flightTime: the time its flight was given}), events (the stored events {id, num} in the order they were first stored), selected
({island: [r, c], cell: [r, c]} or null), selectedCard (its index in hand, or null), toBuild
(the tower type a selected tower card builds, or null), offer (the offered cards in order, each
{kind, id, num} as in hand), drawsUsed (numbers the game's random source has handed out),
stats ({killed: the kills of every tower ever built, coinEarned: coins from kills and events,
coinSpent: coins paid for draws and explorations, timePlayed: game seconds, towers: one per
type ever built, removed towers included, {type, built, kills, damageDealt, damageHelped}}),
log (the log
lines, debug ones included, in order). The hash covers every key but paused, speed, hud,
panels, tips, camera, buttons, nextWave, stats and log.

Exit status: 0 on success, 1 on a runtime or script error (naming the script line), a file that
cannot be written, a configuration that cannot be read or taken, or a replay that does not
match; 2 on a usage error or an input file refused.
)";

// Thrown for a wrong option or a wrong combination of options. It has a handler of its own, which
// adds the hint about --help and returns 2.
class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Thrown once the options are accepted, for input or output that cannot be used. It reaches the
// general handler at the end of RunSimulatorCli, which returns 1.
class RunError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The options as given, before files are read. An empty string means the option was not given, so
// "--script=" counts as no script. Where a file is named, "-" stands for standard input or
// standard output.
struct Options {
    // Replaced by the seed in the journal when a match is replayed or continued, whatever --seed
    // said.
    std::uint32_t seed = 1;
    std::string config;
    bool checkConfig = false;
    std::string script;
    std::string dump;
    bool hash = false;
    double frameSeconds = 1.0 / 60.0;
    double frameJitter = 0.0;
    std::string randomStream;
    std::string record;
    std::string replay;
    std::string userDir;
    bool continueSaved = false;
    // No value means no bot; botWaves is then not used, and botReport is refused.
    std::optional<BotKind> bot;
    int botWaves = 60;
    std::string botReport;
    bool help = false;
};

// Checks each option by itself; rules between options are left to RunSimulatorCli. An option given
// twice keeps its last value, because each one simply overwrites its field.
Options ParseOptions(const std::vector<std::string>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        // Splits at the first '=', so "--dump=a=b" gives the name "--dump" and the value "a=b".
        // Words without the two leading dashes are not split, so "-h=x" ends as an unknown option.
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        // Gives the inline value or else takes the next word and moves i past it. It must be
        // called once per option, or a second word would be swallowed. The next word is taken
        // whatever it looks like: "--dump --hash" names a file "--hash".
        auto value = [&]() -> std::string {
            if (inlineValue) {
                return *inlineValue;
            }
            if (i + 1 >= args.size()) {
                throw UsageError("option " + name + " needs a value");
            }
            return args[++i];
        };
        // Called by the options that take no value, so that "--hash=1" is an error and its value
        // is not quietly dropped.
        auto flag = [&] {
            if (inlineValue) {
                throw UsageError("option " + name + " takes no value");
            }
        };
        if (name == "--seed") {
            const std::string text = value();
            // Parsed at the width of the seed itself, so a number that does not fit is refused
            // instead of being cut down.
            const auto seed = engine::ParseNumberText<std::uint32_t>(text);
            if (!seed) {
                throw UsageError("--seed needs a whole number from 0 to 4294967295, not '" + text +
                                 "'");
            }
            options.seed = *seed;
        } else if (name == "--config") {
            options.config = value();
        } else if (name == "--check-config") {
            flag();
            options.checkConfig = true;
        } else if (name == "--script") {
            options.script = value();
        } else if (name == "--dump") {
            options.dump = value();
        } else if (name == "--hash") {
            flag();
            options.hash = true;
        } else if (name == "--frame-dt") {
            const std::string text = value();
            const auto seconds = engine::ParseNumberText<double>(text);
            // The negated range also refuses a NaN. The lower bound keeps a drawn frame from
            // lasting no time at all.
            if (!seconds || !(*seconds >= 0.001 && *seconds <= 1.0)) {
                throw UsageError("--frame-dt needs a number of seconds from 0.001 to 1, not '" +
                                 text + "'");
            }
            options.frameSeconds = *seconds;
        } else if (name == "--frame-jitter") {
            const std::string text = value();
            const auto seconds = engine::ParseNumberText<double>(text);
            if (!seconds || !(*seconds >= 0.0 && *seconds <= 1.0)) {
                throw UsageError("--frame-jitter needs a number of seconds from 0 to 1, not '" +
                                 text + "'");
            }
            options.frameJitter = *seconds;
        } else if (name == "--random-stream") {
            options.randomStream = value();
        } else if (name == "--record") {
            options.record = value();
        } else if (name == "--replay") {
            options.replay = value();
        } else if (name == "--user-dir") {
            options.userDir = value();
            // Refused here because an empty folder later means that no save was asked for:
            // "--user-dir=" would otherwise play without saving and say nothing.
            if (options.userDir.empty()) {
                throw UsageError("--user-dir needs a folder");
            }
        } else if (name == "--continue") {
            flag();
            options.continueSaved = true;
        } else if (name == "--bot") {
            const std::string text = value();
            options.bot = BotByName(text);
            if (!options.bot) {
                std::string names;
                // The list comes from BotNames, so a new bot shows up in this message by itself,
                // while the help text names the bots by hand.
                for (const std::string& known : BotNames()) {
                    names += (names.empty() ? "" : ", ") + known;
                }
                throw UsageError("--bot needs one of " + names + ", not '" + text + "'");
            }
        } else if (name == "--bot-waves") {
            const std::string text = value();
            const auto waves = engine::ParseNumberText<int>(text);
            if (!waves || *waves < 1 || *waves > 100000) {
                throw UsageError("--bot-waves needs a whole number from 1 to 100000, not '" + text +
                                 "'");
            }
            options.botWaves = *waves;
        } else if (name == "--bot-report") {
            options.botReport = value();
        } else if (name == "--help" || name == "-h") {
            flag();
            options.help = true;
        } else {
            // Shows the word as typed, since name has already lost its value: "--foo=3" is
            // reported whole. No value has been taken at this point, so i still stands at that
            // word.
            throw UsageError("unknown option '" + args[i] + "'");
        }
    }
    return options;
}

// Reads one number per line. Blank lines are skipped but still counted, so an error names the line
// as an editor shows it. One bad line refuses the whole stream.
std::vector<double> ParseRandomStream(const std::string& text, const std::string& file) {
    std::istringstream in(text);
    std::vector<double> values;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        // The carriage return is trimmed as well, so files with Windows line ends are read.
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) {
            continue;
        }
        const auto last = line.find_last_not_of(" \t\r");
        // For two spaces, "0.25" and a carriage return, first is 2 and last is 5, so four
        // characters are kept: "0.25".
        const std::string text = line.substr(first, last - first + 1);
        const auto value = engine::ParseNumberText<double>(text);
        // 1 itself must stay out: a whole draw in [2, 5) is 2 + floor(v * 3), so 0.99 gives 4, but
        // 1 would give 5, outside the range.
        if (!value || !(*value >= 0.0 && *value < 1.0)) {
            throw RunError(file + ":" + std::to_string(number) +
                           ": expected a number in [0, 1), found '" + text + "'");
        }
        values.push_back(*value);
    }
    return values;
}

// Takes the time and the hand from the dump and the rest from the match itself. The dump is made
// first, and since it applies queued commands, the values read from the match afterwards belong to
// the same state.
void PrintSummary(Simulation& sim, std::uint32_t seed, std::ostream& out) {
    const GameManager& gm = sim.hub();
    const auto dump = sim.Dump();
    out << "Skerry headless match, seed " << seed << "\n";
    out << "  game time " << engine::FormatNumber(static_cast<float>(dump["time"].get<double>()))
        << " s, state " << GameStateName(gm.GetGameState()) << ", wave " << gm.GetWave() << "\n";
    out << "  home " << engine::FormatNumber(gm.GetHP()) << "/"
        << engine::FormatNumber(gm.GetHPMax()) << ", coins " << gm.GetCoin() << ", next card draw "
        << gm.GetDrawCardNeedCoin() << " coins\n";
    out << "  hand:";
    if (dump["hand"].empty()) {
        out << " empty";
    }
    // Shows each card as its kind and id, as in "tower 3"; the card's num is left out.
    for (const auto& card : dump["hand"]) {
        out << " " << card["kind"].get<std::string>() << " " << card["id"].get<int>();
    }
    out << "\n";
    for (const auto& line : sim.logLines()) {
        out << "  log: " << line << "\n";
    }
}

}  // namespace

// Returns the exit status and does not let standard exceptions from the match escape. Its text
// goes to `out` and `err` and standard input is taken from `in`, so a caller can run it on streams
// of its own.
int RunSimulatorCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                    std::ostream& err) {
    Options options;
    try {
        options = ParseOptions(args);
        // The combinations are checked before any file is opened, so a contradictory command line
        // touches nothing on the disk.
        if (!options.replay.empty() && !options.script.empty()) {
            throw UsageError("--replay plays a journal's own commands; it takes no --script");
        }
        if (options.continueSaved && options.userDir.empty()) {
            throw UsageError("--continue needs the --user-dir that holds the saved match");
        }
        if (options.continueSaved && !options.replay.empty()) {
            throw UsageError("--continue and --replay each play a journal; give one of them");
        }
        if (!options.botReport.empty() && !options.bot) {
            throw UsageError("--bot-report needs a --bot to report on");
        }
        if (options.bot && !options.replay.empty()) {
            throw UsageError("--replay plays a journal's own commands; it takes no --bot");
        }
    } catch (const UsageError& error) {
        err << "skerry-sim: " << error.what() << "\nTry 'skerry-sim --help'.\n";
        return 2;
    }
    // Comes after the option checks, so --help beside a wrong option still reports the error and
    // returns 2.
    if (options.help) {
        out << kHelp;
        return 0;
    }

    // The input files, read whole before anything runs: one that cannot be taken is refused as
    // the other argument errors are.
    const std::string configPath =
        options.config.empty()
            ? (engine::DefaultAssetRoot() / "config" / "game_config.json").string()
            : options.config;
    // No value means the file was not asked for. An empty file is different: it has a value, and
    // an empty script simply has no steps.
    std::optional<std::string> configText;
    std::optional<std::string> scriptText;
    std::optional<std::string> streamText;
    std::optional<std::string> replayText;
    {
        // Standard input can be read through just once, so a second "-" would find nothing left;
        // such a command line is refused before anything is read.
        int fromStandardInput = 0;
        for (const std::string* path :
             {&options.config, &options.script, &options.randomStream, &options.replay}) {
            fromStandardInput += *path == "-" ? 1 : 0;
        }
        if (fromStandardInput > 1) {
            err << "skerry-sim: only one of --config, --script, --random-stream and --replay can "
                   "read standard input (\"-\")\nTry 'skerry-sim --help'.\n";
            return 2;
        }
        // Reports the problem itself and returns whether there is text, which lets the calls below
        // be chained into one condition.
        const auto read = [&](const std::string& path, std::optional<std::string>& into) {
            std::string problem;
            into = engine::ReadInputFile(path, in, problem);
            if (!into) {
                err << "skerry-sim: " << problem << "\n";
            }
            return into.has_value();
        };
        if (!read(configPath, configText)) {
            return 1;  // a configuration that cannot be read, as one that is not valid
        }
        // The chain stops at the first file that fails, so one problem is reported at a time.
        // Files that were not asked for are passed over.
        if ((!options.script.empty() && !read(options.script, scriptText)) ||
            (!options.randomStream.empty() && !read(options.randomStream, streamText)) ||
            (!options.replay.empty() && !read(options.replay, replayText))) {
            return 2;
        }
    }
    // The name goes along for the messages: "<stdin>" where the path was "-".
    const GameConfigLoadResult config =
        ParseGameConfig(*configText, options.config == "-" ? "<stdin>" : configPath);
    // The verdict goes to standard output when the configuration is good and to standard error
    // when it is not. A script, journal or random stream named beside it has been read by now, but
    // is not parsed.
    if (options.checkConfig) {
        (config.ok() ? out : err) << (config.ok() ? "ok" : config.error) << "\n";
        return config.ok() ? 0 : 1;
    }
    // Past this point the configuration's data and digest can be relied on.
    if (!config.ok()) {
        err << "skerry-sim: " << config.error << "\n";
        return 1;
    }

    try {
        // Read before the match is built, because its header supplies the seed.
        std::optional<Journal> journal;
        if (replayText) {
            std::istringstream file(*replayText);
            std::string problem;
            journal = ReadJournal(file, problem);
            if (!journal) {
                throw RunError(options.replay + ": " + problem);
            }
            // A journal fits just the configuration it was made with, which the digest identifies;
            // checking now names the cause, where a replay would fail later on a mark that
            // differs.
            if (const std::string refused = ReplayRefusal(*journal, config.digest);
                !refused.empty()) {
                throw RunError(options.replay + ": " + refused);
            }
            // Overrides --seed, since the recorded commands make sense only on the match of that
            // seed.
            options.seed = journal->header.seed;
        }
        SavedMatch saved;
        if (!options.userDir.empty()) {
            std::error_code made;
            // Reports through the error code instead of throwing. A folder that already exists is
            // not an error.
            std::filesystem::create_directories(options.userDir, made);
            if (made) {
                throw RunError(options.userDir + ": cannot make the user folder (" +
                               made.message() + ")");
            }
        }
        if (options.continueSaved) {
            saved = ReadSavedMatch(options.userDir, config.digest);
            // Having nothing to continue and having a save that was refused both end with 1, but
            // the second also has a detail and perhaps a file kept aside to name.
            if (saved.state == SavedMatch::State::None) {
                err << "skerry-sim: " << kNoSavedMatch << " (" << options.userDir << ")\n";
                return 1;
            }
            if (saved.state == SavedMatch::State::Refused) {
                err << "skerry-sim: " << saved.message << "\nskerry-sim: " << saved.detail
                    << (saved.keptAs.empty() ? "" : "; kept as " + saved.keptAs.string()) << "\n";
                return 1;
            }
            // As with a replay, the saved match's seed takes the place of --seed.
            options.seed = saved.journal->header.seed;
        }
        // Parsed before the match exists, so a malformed line is reported while the recording has
        // not been opened and no new match has taken the place of an earlier save.
        std::vector<ScriptLine> script;
        const std::string scriptName = options.script == "-" ? "<stdin>" : options.script;
        if (scriptText) {
            std::istringstream file(*scriptText);
            script = ParseScript(file, scriptName);
        }
        const std::vector<double> stream =
            streamText
                ? ParseRandomStream(*streamText,
                                    options.randomStream == "-" ? "<stdin>" : options.randomStream)
                : std::vector<double>{};

        // Built only now because options.seed has its final value here.
        Simulation sim(config.data, options.seed, options.frameSeconds, options.frameJitter);
        // Log lines are still collected by the simulation and printed in the summary; standard
        // error is kept for this program's own messages.
        sim.runtime().log().SetEchoToStderr(false);
        // Queued before Start so that draws made while the scene loads come from the stream as
        // well.
        sim.runtime().random().QueueScripted(stream);
        sim.Start();
        // Opened after Start, because it needs the running match, and before a replay, a continued
        // save or the script, so that it sees their commands from the first one on. Like the save
        // below, it is declared after sim and so destroyed before it.
        std::unique_ptr<JournalRecorder> recorder;
        if (!options.record.empty()) {
            std::string problem;
            // Cleared so that a value found afterwards comes from this attempt; if nothing set it,
            // the message falls back to a general input/output error.
            errno = 0;
            recorder = JournalRecorder::Open(sim.hub(), options.record, config.digest, problem);
            if (!recorder || !recorder->ok()) {
                throw RunError(options.record + ": cannot be written (" +
                               std::strerror(errno != 0 ? errno : EIO) + ")");
            }
        }
        // Must come right after Start, since Replay expects a match on which nothing has been
        // played. No script can accompany it, so RunScript below then has no steps to play.
        if (journal) {
            const ReplayResult replayed = Replay(sim, *journal);
            if (!replayed.ok) {
                err << "skerry-sim: " << options.replay << ": " << replayed.error << "\n";
                return 1;
            }
        }
        std::unique_ptr<MatchSave> save;
        if (options.continueSaved) {
            // Plays the saved journal on the fresh match. On failure it is `saved` that holds the
            // reason, as after ReadSavedMatch.
            if (!ContinueSavedMatch(sim, options.userDir, saved)) {
                err << "skerry-sim: " << saved.message << "\nskerry-sim: " << saved.detail
                    << (saved.keptAs.empty() ? "" : "; kept as " + saved.keptAs.string()) << "\n";
                return 1;
            }
            // The saved journal is handed over so that the save goes on from it; the call further
            // down, without a journal, begins a new one. The pointer leads into `saved`, which is
            // declared earlier and outlives the save.
            save = MatchSave::Begin(sim.hub(), options.userDir, config.digest, &*saved.journal);
            // Done after the save has begun. A match left paused would otherwise let the script's
            // run commands pass without a single logic frame.
            if (sim.hub().Paused()) {
                sim.Do(command::Resume{});  // the simulator goes on at once
            }
        } else if (!options.userDir.empty()) {
            save = MatchSave::Begin(sim.hub(), options.userDir, config.digest);
        }
        // Called even when there is no script: it then has no steps and just applies what is
        // queued.
        RunScript(sim, script, scriptName, "skerry-sim", out, err);
        if (options.bot) {
            // The bot takes over the match where the script left it, so a script can prepare the
            // coins or the wave it starts from.
            const BotResult played = PlayBot(sim, *options.bot, options.botWaves);
            // Gives a line such as "bot idle: wave 60, stopped; 0 built, 0 drawn, 0 explored". It
            // is written before the dump and the hash, which keeps the hash last.
            out << "bot " << BotName(*options.bot) << ": wave " << played.wave << ", "
                << (played.lost ? "lost" : "stopped") << "; " << played.built << " built, "
                << played.draws << " drawn, " << played.explored << " explored\n";
            if (!options.botReport.empty()) {
                std::string problem;
                // The seed passed on is the one the match was played with, which may come from a
                // continued save and not from --seed.
                if (!engine::WriteWholeFile(options.botReport,
                                            BotReportLines(played, *options.bot, options.seed),
                                            problem)) {
                    throw RunError(problem);
                }
            }
        }
        if (save) {
            save->Close();  // the last mark, at the frame the script ended at
        }
        if (recorder) {
            errno = 0;
            recorder->Finish();
            // Checked again after Finish because writing may have failed at any time since the
            // file was opened. The failure ends the run before a dump or a hash is printed.
            if (!recorder->ok()) {
                throw RunError(options.record + ": the journal could not be written whole (" +
                               std::strerror(errno != 0 ? errno : EIO) + ")");
            }
        }

        if (options.dump == "-") {
            WriteDump(sim, options.dump, out);
        } else if (!options.dump.empty()) {
            std::string problem;
            // The same text as WriteDump makes, two-space indent and a final line break, but a
            // failure comes back in `problem` with its reason.
            if (!engine::WriteWholeFile(options.dump, sim.Dump().dump(2) + "\n", problem)) {
                throw RunError(problem);
            }
        }
        // Follows the dump so that the hash is the last token on standard output even when both
        // are asked for.
        if (options.hash) {
            out << sim.Hash() << "\n";
        }
        // The summary is left out when a dump or a hash was asked for, so a program reading those
        // does not have to skip it.
        if (options.dump.empty() && !options.hash) {
            PrintSummary(sim, options.seed, out);
        }
    } catch (const std::exception& error) {
        err << "skerry-sim: " << error.what() << "\n";
        return 1;
    }
    // Also reached when the rules refused some of the script's commands: those are noted on `err`
    // and do not change the status.
    return 0;
}

}  // namespace skerry
