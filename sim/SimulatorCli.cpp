#include "sim/SimulatorCli.h"

#include <charconv>
#include <cmath>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <type_traits>

#include "config/GameConfigLoader.h"
#include "engine/core/Format.h"
#include "engine/core/NumberText.h"
#include "engine/core/Resources.h"
#include "game/GameManager.h"
#include "sim/Simulation.h"

namespace skerry {

namespace {

constexpr const char* kHelp = R"(Usage: skerry-sim [options]

Runs a match of Skerry headless: the real game scene with a fixed frame time and a seeded
random source, driven by a script of commands. Prints a short summary of the final state
unless --dump or --hash says otherwise.

Options:
  --seed N             seed of the game's random source (default 1)
  --config FILE        configuration file (default: assets/config/game_config.json)
  --check-config       validate the configuration, print "ok" or the error, exit 0 or 1
  --script FILE        commands to run, one per line; "-" reads standard input
  --dump FILE          write the final state as JSON; "-" writes to standard output
  --hash               print the hash of the final state
  --frame-dt S         the length of a drawn frame in seconds, 0.001 to 1 (default 1/60);
                       the match advances in logic frames of 1/60 s whatever it is, so
                       every frame length plays the same match
  --frame-jitter S     spread each drawn frame's length by up to S seconds either way, 0 to
                       1 (a seeded spread of its own; the match stays the same)
  --random-stream FILE make the game's random draws reproducible: FILE holds numbers v in
                       [0, 1), one per line, and each draw takes the next one, in the order
                       the game makes its draws:
                         an int draw in [a, b)  gives a + floor(v * (b - a))
                                                (a when b <= a, still taking one number)
                         a real draw in [a, b]  gives a + v * (b - a)
                         Value()                gives v
                       When the file runs out, the seeded source takes over. Cosmetic
                       randomness never takes from it.
  --help               show this text

Script commands ('#' starts a comment):
  run SECONDS          advance the match by round(SECONDS x 60) logic frames, 0 to 86400 s
                       (a day) per command, drawing frames of --frame-dt on the way (game
                       time stands still in them while the time scale is 0, after a game
                       over)
  dump FILE            write the state as JSON now ("-": standard output)
  set coin N           set the coins (debug)
  set hp V             set the home's health (debug; 0 or less ends the match)
  set wave N           set the wave number (debug)
  set event ID NUM     store event ID with value NUM in the match's event store (debug)
  explore K            press the explore button in the empty square beyond outlet K (0-based,
                       in outlet order), shown or not; the price and the coin check apply
  build TYPE IR IC R C build a tower of TYPE (1 to 8) on cell R,C of the island at IR,IC (a
                       debug build: no card and no coins); refused for an unknown type, a
                       missing island or cell, a cell that is not ground or has a tower
  destroy IR IC R C    remove the tower on that cell (an empty cell changes nothing)
  bonus OP ARGS...     a tower bonus by name: AddDamageForBuilt T N, AddDamageForAllBuilt N,
                       AddRadiusForBuilt T N, AddRadiusForAllBuilt N, AddShotRateForBuilt T F,
                       AddShotRateForAllBuilt F, AddBulletRadiusForBuilt T N,
                       AddSlowSpeedPercentForBuilt T N
  start-wave           send the waiting enemies off at once (what the start-wave button does
                       after its 0.8 s announcement); while a wave is under way, before its
                       victory step or after the game over it changes nothing and says so on
                       standard error
  tap-cell IR IC R C   tap cell R,C of the island at IR,IC, whatever the camera shows: a
                       ground cell is selected, anything else (or the same cell again) clears
                       the selection
  select-card K        tap the K-th card of the hand (0-based): it is selected, or put back
  use-card             press the use button of the selected card (build on the selected cell,
                       or the event's effect)
  draw                 press the draw button (pays the price and opens the offer)
  take K               take the K-th offered card (0-based) into the hand
  destroy-selected     press the remove button of the selected cell's tower
  press-start          press the start-wave button, as a tap would: the announcement now and
                       the wave 0.8 s later; while the button is hidden it does nothing and
                       says so on standard error
  until-idle [SECONDS] play until a pending start has sent its wave, the wave is cleared and its victory step has run, the match
                       is over, or SECONDS of game time (default 600, at most 86400) have
                       passed; says on standard error when it stops for another reason

Dump keys: time, timeScale, state (IDLE, ENEMY_MOVING, GAME_OVER), wave, hp, hpMax, coin,
drawCardNeedCoin, hand (array of {kind: "tower"|"event", id, num}, first card first),
hud (Text_HP, Text_Coin, Text_Wave as {text, visible}; Bar_HP as {min, max, value}),
panels (visibility of each panel, the hand's and the tower information's too), islandRowCount, islandColCount, heightOdds,
islands (in order of making: {row, col, start: [r, c], exits: [[r, c], ...], enclosure,
cells: rows of {walk, height, arrow: road-arrow heading in degrees or null}, paths: lists of
[r, c]}), outlets ({island: [r, c], exit: [r, c], neighbour: [r, c], position: [x, y, z],
door: [x, y, z], waiting: enemy count}), buttons ({neighbour: [r, c], cost, visible}),
makeIslandNeedCoin, home ({position: [x, y, z], heading}), enemies (the active ones in list
order, then those walking to their doors in the order they were sent off, then the waiting
ones outlet by outlet: {type, state, hp, hpMaybeLoss, position: [x, y, z], outlet: index of
the outlet it waits at or null, slowed, distanceToUserHome}), towers (in build order: {type,
island: [r, c], cell: [r, c], state, radius, damage, damageSec, shotRate, bulletRadius,
eventDamageSec, eventDamage, eventRadius, eventShotRate, eventBulletRadius,
eventSlowSpeedPercent, eventEffectDuration, nodeAddRadius, target: index into enemies or null,
kills, damageDealt}), projectiles (in flight: {kind: arrow|mortar|iceBall|snipe, position,
target: index into enemies or null, damage}), drawsUsed (numbers the game's random source has
handed out), events (the stored events {id, num} in the order they were first stored),
selected ({island: [r, c], cell: [r, c]} or null), offer (the offered cards in order, each
{kind, id, num} as in hand), tips (texts on screen, oldest first), camera ({active: the live
virtual camera's name, fov}), log
(the log lines, in order).

Exit status: 0 on success, 1 on a runtime or script error (naming the script line),
2 on a usage error.
)";

// The longest stretch one run command plays: a day of real time, a few million frames at the
// default frame time. Longer runs are split into several commands.
constexpr double kMaxRunSeconds = 86400.0;

class UsageError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class RunError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

template <class T>
std::optional<T> ParseNumber(std::string_view text) {
    if constexpr (std::is_same_v<T, float>) {
        return engine::ParseFloatText(text);
    } else if constexpr (std::is_same_v<T, double>) {
        return engine::ParseDoubleText(text);
    } else {
        T value{};
        const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
        if (result.ec != std::errc() || result.ptr != text.data() + text.size()) {
            return std::nullopt;
        }
        return value;
    }
}

struct Options {
    std::uint32_t seed = 1;
    std::string config;
    bool checkConfig = false;
    std::string script;
    std::string dump;
    bool hash = false;
    double frameSeconds = 1.0 / 60.0;
    double frameJitter = 0.0;
    std::string randomStream;
    bool help = false;
};

Options ParseOptions(const std::vector<std::string>& args) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        std::string name = args[i];
        std::optional<std::string> inlineValue;
        if (const auto eq = name.find('='); name.rfind("--", 0) == 0 && eq != std::string::npos) {
            inlineValue = name.substr(eq + 1);
            name = name.substr(0, eq);
        }
        auto value = [&]() -> std::string {
            if (inlineValue) {
                return *inlineValue;
            }
            if (i + 1 >= args.size()) {
                throw UsageError("option " + name + " needs a value");
            }
            return args[++i];
        };
        auto flag = [&] {
            if (inlineValue) {
                throw UsageError("option " + name + " takes no value");
            }
        };
        if (name == "--seed") {
            const std::string text = value();
            const auto seed = ParseNumber<std::uint32_t>(text);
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
            const auto seconds = ParseNumber<double>(text);
            if (!seconds || !(*seconds >= 0.001 && *seconds <= 1.0)) {
                throw UsageError("--frame-dt needs a number of seconds from 0.001 to 1, not '" +
                                 text + "'");
            }
            options.frameSeconds = *seconds;
        } else if (name == "--frame-jitter") {
            const std::string text = value();
            const auto seconds = ParseNumber<double>(text);
            if (!seconds || !(*seconds >= 0.0 && *seconds <= 1.0)) {
                throw UsageError("--frame-jitter needs a number of seconds from 0 to 1, not '" +
                                 text + "'");
            }
            options.frameJitter = *seconds;
        } else if (name == "--random-stream") {
            options.randomStream = value();
        } else if (name == "--help" || name == "-h") {
            flag();
            options.help = true;
        } else {
            throw UsageError("unknown option '" + args[i] + "'");
        }
    }
    return options;
}

std::vector<double> ReadRandomStream(const std::string& file) {
    std::ifstream in(file);
    if (!in) {
        throw RunError(file + ": cannot open the random stream");
    }
    std::vector<double> values;
    std::string line;
    for (int number = 1; std::getline(in, line); ++number) {
        const auto first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos) {
            continue;
        }
        const auto last = line.find_last_not_of(" \t\r");
        const std::string text = line.substr(first, last - first + 1);
        const auto value = ParseNumber<double>(text);
        if (!value || !(*value >= 0.0 && *value < 1.0)) {
            throw RunError(file + ":" + std::to_string(number) +
                           ": expected a number in [0, 1), found '" + text + "'");
        }
        values.push_back(*value);
    }
    return values;
}

struct Command {
    int line = 0;
    std::vector<std::string> words;
};

std::vector<Command> ParseScript(std::istream& in, const std::string& name) {
    std::vector<Command> commands;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        if (const auto hash = text.find('#'); hash != std::string::npos) {
            text.erase(hash);
        }
        std::istringstream words(text);
        Command command{number, {}};
        for (std::string word; words >> word;) {
            command.words.push_back(word);
        }
        if (command.words.empty()) {
            continue;
        }
        auto fail = [&](const std::string& problem) {
            throw RunError(name + ":" + std::to_string(number) + ": " + problem);
        };
        const auto& w = command.words;
        if (w[0] == "run") {
            if (w.size() != 2) {
                fail("run needs one number of seconds");
            }
            const auto seconds = ParseNumber<double>(w[1]);
            if (!seconds || !(*seconds >= 0 && *seconds <= kMaxRunSeconds)) {
                fail("run: expected a number of seconds from 0 to " +
                     engine::FormatNumber(kMaxRunSeconds) + ", found '" + w[1] + "'");
            }
        } else if (w[0] == "dump") {
            if (w.size() != 2) {
                fail("dump needs one file name (\"-\" for standard output)");
            }
        } else if (w[0] == "set") {
            if (w.size() != 3 && !(w.size() == 4 && w[1] == "event")) {
                fail(
                    "set needs a name and a value: set coin N, set hp V, set wave N or set "
                    "event ID NUM");
            }
            if (w[1] == "event") {
                if (w.size() != 4 || !ParseNumber<int>(w[2]) || !ParseNumber<float>(w[3]) ||
                    !std::isfinite(*ParseNumber<float>(w[3]))) {
                    fail("set event needs an event id and a number: set event ID NUM");
                }
            } else if (w[1] == "coin" || w[1] == "wave") {
                if (!ParseNumber<int>(w[2])) {
                    fail("set " + w[1] + ": expected a whole number, found '" + w[2] + "'");
                }
            } else if (w[1] == "hp") {
                const auto hp = ParseNumber<float>(w[2]);
                if (!hp || !std::isfinite(*hp)) {
                    fail("set hp: expected a number, found '" + w[2] + "'");
                }
            } else {
                fail("set: unknown name '" + w[1] + "' (coin, hp, wave or event)");
            }
        } else if (w[0] == "build" || w[0] == "destroy") {
            const std::size_t count = w[0] == "build" ? 6 : 5;
            if (w.size() != count) {
                fail(w[0] == "build" ? "build needs TYPE ISLAND_ROW ISLAND_COL ROW COL"
                                     : "destroy needs ISLAND_ROW ISLAND_COL ROW COL");
            }
            for (std::size_t i = 1; i < w.size(); ++i) {
                if (!ParseNumber<int>(w[i])) {
                    fail(w[0] + ": expected a whole number, found '" + w[i] + "'");
                }
            }
        } else if (w[0] == "bonus") {
            if (w.size() < 3) {
                fail("bonus needs an operation and its numbers");
            }
            for (std::size_t i = 2; i < w.size(); ++i) {
                const auto value = ParseNumber<double>(w[i]);
                if (!value || !std::isfinite(*value)) {
                    fail("bonus: expected a number, found '" + w[i] + "'");
                }
            }
        } else if (w[0] == "tap-cell") {
            if (w.size() != 5) {
                fail("tap-cell needs ISLAND_ROW ISLAND_COL ROW COL");
            }
            for (std::size_t i = 1; i < w.size(); ++i) {
                if (!ParseNumber<int>(w[i])) {
                    fail("tap-cell: expected a whole number, found '" + w[i] + "'");
                }
            }
        } else if (w[0] == "select-card" || w[0] == "take") {
            if (w.size() != 2 || !ParseNumber<unsigned>(w[1])) {
                fail(w[0] + " needs one card index (0 or more)");
            }
        } else if (w[0] == "use-card" || w[0] == "draw" || w[0] == "destroy-selected") {
            if (w.size() != 1) {
                fail(w[0] + " takes no argument");
            }
        } else if (w[0] == "start-wave" || w[0] == "press-start") {
            if (w.size() != 1) {
                fail(w[0] + " takes no argument");
            }
        } else if (w[0] == "until-idle") {
            if (w.size() > 2) {
                fail("until-idle takes at most one number of seconds");
            }
            if (w.size() == 2) {
                const auto seconds = ParseNumber<double>(w[1]);
                if (!seconds || !(*seconds >= 0 && *seconds <= kMaxRunSeconds)) {
                    fail("until-idle: expected a number of seconds from 0 to " +
                         engine::FormatNumber(kMaxRunSeconds) + ", found '" + w[1] + "'");
                }
            }
        } else if (w[0] == "explore") {
            if (w.size() != 2) {
                fail("explore needs one outlet index");
            }
            if (!ParseNumber<unsigned>(w[1])) {
                fail("explore: expected a whole number of 0 or more, found '" + w[1] + "'");
            }
        } else {
            fail("unknown command '" + w[0] + "'");
        }
        commands.push_back(std::move(command));
    }
    return commands;
}

void WriteDump(Simulation& sim, const std::string& file, std::ostream& out) {
    const std::string text = sim.Dump().dump(2) + "\n";
    if (file == "-") {
        out << text;
        return;
    }
    std::ofstream stream(file);
    if (!stream || !(stream << text)) {
        throw RunError(file + ": cannot write the dump");
    }
}

void RunScript(Simulation& sim, const std::vector<Command>& commands, const std::string& name,
               std::ostream& out, std::ostream& err) {
    auto note = [&](const Command& command, const std::string& what) {
        err << "skerry-sim: " << name << ":" << command.line << ": " << what << "\n";
    };
    for (const Command& command : commands) {
        const auto& w = command.words;
        try {
            if (w[0] == "run") {
                sim.Run(*ParseNumber<double>(w[1]));
            } else if (w[0] == "dump") {
                WriteDump(sim, w[1], out);
            } else if (w[0] == "explore") {
                sim.Explore(*ParseNumber<unsigned>(w[1]));
            } else if (w[0] == "build" || w[0] == "destroy") {
                std::vector<int> n;
                for (std::size_t i = 1; i < w.size(); ++i) {
                    n.push_back(*ParseNumber<int>(w[i]));
                }
                if (w[0] == "build") {
                    sim.Build(n[0], n[1], n[2], n[3], n[4]);
                } else {
                    sim.Destroy(n[0], n[1], n[2], n[3]);
                }
            } else if (w[0] == "bonus") {
                std::vector<double> numbers;
                for (std::size_t i = 2; i < w.size(); ++i) {
                    numbers.push_back(*ParseNumber<double>(w[i]));
                }
                sim.Bonus(w[1], numbers);
            } else if (w[0] == "tap-cell" || w[0] == "select-card" || w[0] == "take" ||
                       w[0] == "use-card" || w[0] == "draw" || w[0] == "destroy-selected") {
                std::string refused;
                if (w[0] == "tap-cell") {
                    refused = sim.TapCell(*ParseNumber<int>(w[1]), *ParseNumber<int>(w[2]),
                                          *ParseNumber<int>(w[3]), *ParseNumber<int>(w[4]));
                } else if (w[0] == "select-card") {
                    refused = sim.SelectCard(static_cast<int>(*ParseNumber<unsigned>(w[1])));
                } else if (w[0] == "take") {
                    refused = sim.Take(static_cast<int>(*ParseNumber<unsigned>(w[1])));
                } else if (w[0] == "use-card") {
                    refused = sim.UseCard();
                } else if (w[0] == "draw") {
                    refused = sim.Draw();
                } else {
                    refused = sim.DestroySelected();
                }
                if (!refused.empty()) {
                    note(command, w[0] + ": " + refused + "; nothing happens");
                }
            } else if (w[0] == "press-start") {
                if (const std::string refused = sim.PressStart(); !refused.empty()) {
                    note(command, "press-start: " + refused + "; nothing happens");
                }
            } else if (w[0] == "start-wave") {
                if (const std::string refused = sim.StartWave(); !refused.empty()) {
                    note(command, "start-wave: " + refused + "; nothing changes");
                }
            } else if (w[0] == "until-idle") {
                const double limit = w.size() == 2 ? *ParseNumber<double>(w[1]) : 600.0;
                if (const std::string stopped = sim.UntilIdle(limit); !stopped.empty()) {
                    note(command, "until-idle: " + stopped);
                }
            } else if (w[1] == "event") {
                sim.SetEvent(*ParseNumber<int>(w[2]), *ParseNumber<float>(w[3]));
            } else if (w[1] == "coin") {
                sim.hub().SetCoin(*ParseNumber<int>(w[2]));
            } else if (w[1] == "hp") {
                sim.hub().SetHP(*ParseNumber<float>(w[2]));
            } else {
                sim.hub().SetWave(*ParseNumber<int>(w[2]));
            }
        } catch (const std::exception& error) {
            throw RunError(name + ":" + std::to_string(command.line) + ": " + error.what());
        }
    }
}

void PrintSummary(Simulation& sim, std::uint32_t seed, std::ostream& out) {
    const GameManager& gm = sim.hub();
    const auto dump = sim.Dump();
    out << "Skerry headless match, seed " << seed << "\n";
    out << "  game time " << engine::FormatNumber(static_cast<float>(dump["time"].get<double>()))
        << " s, state " << GameStateName(gm.GetGameState()) << ", wave " << gm.GetWave() << "\n";
    out << "  home " << engine::FormatNumber(gm.GetHP()) << "/" << engine::FormatNumber(gm.HPMax)
        << ", coins " << gm.GetCoin() << ", next card draw " << gm.GetDrawCardNeedCoin()
        << " coins\n";
    out << "  hand:";
    if (dump["hand"].empty()) {
        out << " empty";
    }
    for (const auto& card : dump["hand"]) {
        out << " " << card["kind"].get<std::string>() << " " << card["id"].get<int>();
    }
    out << "\n";
    for (const auto& line : sim.logLines()) {
        out << "  log: " << line << "\n";
    }
}

}  // namespace

int RunSimulatorCli(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                    std::ostream& err) {
    Options options;
    try {
        options = ParseOptions(args);
    } catch (const UsageError& error) {
        err << "skerry-sim: " << error.what() << "\nTry 'skerry-sim --help'.\n";
        return 2;
    }
    if (options.help) {
        out << kHelp;
        return 0;
    }

    const std::string configPath =
        options.config.empty()
            ? (engine::DefaultAssetRoot() / "config" / "game_config.json").string()
            : options.config;
    const GameConfigLoadResult config = LoadGameConfigFile(configPath);
    if (options.checkConfig) {
        (config.ok() ? out : err) << (config.ok() ? "ok" : config.error) << "\n";
        return config.ok() ? 0 : 1;
    }
    if (!config.ok()) {
        err << "skerry-sim: " << config.error << "\n";
        return 1;
    }

    try {
        std::vector<Command> commands;
        const std::string scriptName = options.script == "-" ? "<stdin>" : options.script;
        if (options.script == "-") {
            commands = ParseScript(in, scriptName);
        } else if (!options.script.empty()) {
            std::ifstream file(options.script);
            if (!file) {
                throw RunError(options.script + ": cannot open the script");
            }
            commands = ParseScript(file, scriptName);
        }
        const std::vector<double> stream = options.randomStream.empty()
                                               ? std::vector<double>{}
                                               : ReadRandomStream(options.randomStream);

        Simulation sim(config.data, options.seed, options.frameSeconds, options.frameJitter);
        sim.runtime().log().SetEchoToStderr(false);
        sim.runtime().random().QueueScripted(stream);
        sim.Start();
        RunScript(sim, commands, scriptName, out, err);

        if (!options.dump.empty()) {
            WriteDump(sim, options.dump, out);
        }
        if (options.hash) {
            out << sim.Hash() << "\n";
        }
        if (options.dump.empty() && !options.hash) {
            PrintSummary(sim, options.seed, out);
        }
    } catch (const std::exception& error) {
        err << "skerry-sim: " << error.what() << "\n";
        return 1;
    }
    return 0;
}

}  // namespace skerry
