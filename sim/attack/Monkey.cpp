// skerry-monkey: random command sequences through the command layer, as the simulator's script
// lines, with the match's invariants checked after every line.
//
//   skerry-monkey [--seed S] [--commands N | --minutes M] [--length L] [--out FILE]
//                 [--mild | --mild-wholes]
//
// Each sequence is a new match of the shipped configuration (seed S + its number) that takes
// L lines: player and debug commands with good and bad arguments in any order (select, tap
// cells at addresses that exist and do not, use, draw, take, explore, press-start, start-wave,
// set coin/wave/hp/event and bonus with extreme values, build/destroy, pause/resume, speed, run
// N seconds, and lines that are not the language), then plays until its wave is won or lost. On
// a broken invariant it prints the seed, the sequence so far as a script skerry-sim replays
// (`skerry-sim --seed SEED --script FILE`) and what broke, writes that script to FILE (default
// monkey-failure.txt), and exits 1. --mild keeps the numbers modest (no coins, waves or values
// near the limits of their types), to look past the faults of extreme values; --mild-wholes only
// the whole numbers (coins, waves), the others (health, events, bonuses) still extreme. Exits 0
// when N lines (or M minutes) passed without one.

#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <memory>
#include <random>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "config/GameConfigLoader.h"
#include "engine/core/Resources.h"
#include "game/GameManager.h"
#include "sim/Script.h"
#include "sim/Simulation.h"
#include "sim/attack/Invariants.h"

#if defined(__SANITIZE_ADDRESS__)
#include <dlfcn.h>
#include <sanitizer/common_interface_defs.h>
#define SKERRY_MONKEY_DEATH_CALLBACK 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#include <sanitizer/common_interface_defs.h>
#define SKERRY_MONKEY_DEATH_CALLBACK 1
#endif
#endif

using namespace skerry;

namespace {

// The game time a sequence may take to end its wave once the lines are done.
constexpr double kWaveEndsWithin = 900.0;

class Lines {
public:
    Lines(std::uint64_t seed, bool mild, bool mildWholes)
        : random_(seed), mild_(mild), mildWholes_(mild || mildWholes) {}

    std::string Next() {
        switch (Below(24)) {
            case 0:
            case 1:
                return "select-card " + Index();
            case 2:
            case 3:
            case 4:
                return "tap-cell " + Cell();
            case 5:
            case 6:
                return "use-card";
            case 7:
                return "draw";
            case 8:
                return "take " + Index();
            case 9:
                return "explore " + Index();
            case 10:
                return "press-start";
            case 11:
                return "start-wave";
            case 12:
                return "set coin " + Whole();
            case 13:
                return "set wave " +
                       (mildWholes_ ? Pick({"0", "1", "2", "5", "20", "60", "-1", "1000"})
                                    : Pick({"0", "1", "2", "5", "20", "60", "-1", "-2147483648",
                                            "2147483646", "2147483647", "1000"}));
            case 14:
                return "set hp " + Real();
            case 15:
                return "set event " +
                       Pick({"-1", "0", "1", "2", "3", "4", "5", "6", "7", "8", "99",
                             "2147483647"}) +
                       " " + Real();
            case 16: {
                std::string line =
                    "bonus " +
                    Pick({"AddDamageForBuilt", "AddRadiusForBuilt", "AddShotRateForBuilt",
                          "AddBulletRadiusForBuilt", "AddSlowSpeedPercentForBuilt",
                          "AddDamageForAllBuilt", "AddRadiusForAllBuilt", "AddShotRateForAllBuilt",
                          "NoSuchBonus"});
                const int count = 1 + Below(2);
                for (int i = 0; i < count; ++i) {
                    line += ' ';
                    line += i == 0 && Below(2) == 0
                                ? Pick({"1", "2", "3", "4", "8", "0", "-1", mild_ ? "5" : "1e300"})
                                : Real();
                }
                return line;
            }
            case 17:
                return "build " + Pick({"1", "2", "3", "4", "5", "6", "7", "8", "0", "-1", "99"}) +
                       " " + Cell();
            case 18:
                return "destroy " + Cell();
            case 19:
                return "destroy-selected";
            case 20:
                return Pick({"pause", "resume", "resume", "speed 1", "speed 2", "speed 3",
                             "speed 0", "speed 4"});
            case 21:
            case 22:
                return "run " +
                       Pick({"0", "0.02", "0.1", "0.5", "1", "2", "3", "5", "8", "15", "30"});
            default:
                // Lines that are not the language: the reader must refuse them.
                return Pick({"set coin abc", "set hp nan", "set hp inf", "run -1", "run 1e9",
                             "tap-cell 0 0", "bonus", "frobnicate", "select-card -1",
                             "take 99999999999", "set event 1", "set nothing 3", "build 1 0 0 0",
                             "explore", "until-idle 1 2"});
        }
    }

private:
    int Below(int n) { return static_cast<int>(random_() % static_cast<std::uint64_t>(n)); }
    std::string Pick(std::initializer_list<const char*> options) {
        return *(options.begin() + Below(static_cast<int>(options.size())));
    }
    std::string Index() {
        return Below(8) == 0 ? Pick({"7", "50", "2147483647"}) : std::to_string(Below(3));
    }
    // Mostly cells of the home island and its neighbours; now and then none at all.
    std::string Cell() {
        if (Below(10) == 0) {
            return Pick({"-1 0 3 3", "0 0 -1 -1", "0 0 7 7", "0 0 100 0", "2147483647 0 0 0",
                         "-2147483648 -2147483648 -2147483648 -2147483648", "9 9 9 9"});
        }
        const int island = Below(3) == 0 ? 1 + Below(4) : 0;
        const int islandRow = island == 1 ? 1 : island == 2 ? -1 : 0;
        const int islandCol = island == 3 ? 1 : island == 4 ? -1 : 0;
        return std::to_string(islandRow) + " " + std::to_string(islandCol) + " " +
               std::to_string(Below(7)) + " " + std::to_string(Below(7));
    }
    std::string Whole() {
        if (mildWholes_) {
            return Below(3) == 0 ? std::to_string(Below(2000))
                                 : Pick({"0", "-1", "1", "49", "50", "100", "1000", "1000000"});
        }
        return Below(3) == 0 ? std::to_string(Below(2000))
                             : Pick({"0", "-1", "1", "49", "50", "100", "1000000", "2147483647",
                                     "2147483646", "-2147483648", "2147483600"});
    }
    std::string Real() {
        if (mild_) {
            return Pick({"0", "1", "-1", "0.5", "5", "20", "1000", "1e6", "-1e6", "1e-30"});
        }
        return Pick({"0", "1", "-1", "0.5", "5", "20", "1000", "1e9", "-1e9", "3.4e38", "-3.4e38",
                     "1e-30", "2147483648", "1e300", "-1e300"});
    }

    std::mt19937_64 random_;
    bool mild_ = false;
    bool mildWholes_ = false;
};

struct Options {
    std::uint32_t seed = 1;
    long commands = 2000;
    double minutes = 0;
    int length = 40;
    std::string out = "monkey-failure.txt";
    bool mild = false;
    bool mildWholes = false;
};

struct Figures {
    long sequences = 0;
    long lines = 0;
    long scriptErrors = 0;  // lines the reader or the runner refused as wrong
    long wavesEnded = 0;
};

// The sequence so far with the line about to run, in the --out file: what is left when the
// process dies without a word (a signal, a sanitizer that cannot call back).
void WriteSoFar(const Options& options, std::uint32_t matchSeed,
                const std::vector<std::string>& script, const std::string& next) {
    std::ofstream file(options.out);
    file << "# skerry-monkey --seed " << options.seed << ", at the last line: replay with\n"
         << "#   skerry-sim --seed " << matchSeed << " --script " << options.out << "\n";
    for (const std::string& line : script) {
        file << line << "\n";
    }
    file << next << "\n";
}

// What a sanitizer's report, which ends the process, prints the sequence of.
struct Current {
    const Options* options = nullptr;
    std::uint32_t matchSeed = 0;
    const std::vector<std::string>* script = nullptr;
    std::string line;
};
Current current;

int Fail(const Options& options, std::uint32_t matchSeed, const std::vector<std::string>& script,
         const std::string& broken) {
    current.script = nullptr;
    std::ostringstream text;
    text << "# skerry-monkey --seed " << options.seed << ": replay with\n"
         << "#   skerry-sim --seed " << matchSeed << " --script " << options.out << "\n";
    for (const std::string& line : script) {
        text << line << "\n";
    }
    std::ofstream(options.out) << text.str();
    std::cout << "monkey: FAIL with --seed " << options.seed << ", match seed " << matchSeed << ": "
              << broken << "\n"
              << "monkey: the sequence so far, as a script (also in " << options.out << "):\n"
              << text.str() << "monkey: broken: " << broken << "\n";
    return 1;
}

[[maybe_unused]] void OnSanitizerDeath() {
    if (current.options != nullptr && current.script != nullptr) {
        std::vector<std::string> script = *current.script;
        script.push_back(current.line);
        Fail(*current.options, current.matchSeed, script,
             "the sanitizer's report above, at '" + current.line + "'");
        std::cout.flush();
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string name = argv[i];
        if (name == "--mild" || name == "--mild-wholes") {
            (name == "--mild" ? options.mild : options.mildWholes) = true;
            continue;
        }
        if (i + 1 >= argc) {
            std::cerr << "skerry-monkey: " << name << " needs a value\n";
            return 2;
        }
        const std::string value = argv[++i];
        if (name == "--seed") {
            options.seed = static_cast<std::uint32_t>(std::stoul(value));
        } else if (name == "--commands") {
            options.commands = std::stol(value);
        } else if (name == "--minutes") {
            options.minutes = std::stod(value);
        } else if (name == "--length") {
            options.length = std::stoi(value);
        } else if (name == "--out") {
            options.out = value;
        } else {
            std::cerr << "usage: skerry-monkey [--seed S] [--commands N | --minutes M] "
                         "[--length L] [--out FILE] [--mild | --mild-wholes]\n";
            return 2;
        }
    }
    const GameConfigLoadResult config =
        LoadGameConfigFile(engine::DefaultAssetRoot() / "config" / "game_config.json");
    if (!config.ok()) {
        std::cerr << "skerry-monkey: " << config.error << "\n";
        return 1;
    }
    const auto started = std::chrono::steady_clock::now();
    const auto elapsed = [&] {
        return std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    };
    const auto done = [&](long lines) {
        return options.minutes > 0 ? elapsed() >= options.minutes * 60 : lines >= options.commands;
    };

#ifdef SKERRY_MONKEY_DEATH_CALLBACK
    __sanitizer_set_death_callback(OnSanitizerDeath);
#if defined(__SANITIZE_ADDRESS__)
    // GCC's undefined-behaviour runtime is a library of its own, with its own callback.
    if (void* ubsan = dlopen("libubsan.so.1", RTLD_NOW | RTLD_NOLOAD)) {
        using SetCallback = void (*)(void (*)());
        if (auto set =
                reinterpret_cast<SetCallback>(dlsym(ubsan, "__sanitizer_set_death_callback"))) {
            set(OnSanitizerDeath);
        }
    }
#endif
#endif
    current.options = &options;
    Lines lines(options.seed, options.mild, options.mildWholes);
    Figures figures;
    while (!done(figures.lines)) {
        const std::uint32_t matchSeed =
            options.seed + static_cast<std::uint32_t>(figures.sequences);
        ++figures.sequences;
        Simulation sim(config.data, matchSeed);
        sim.runtime().log().SetEchoToStderr(false);
        sim.Start();
        std::vector<std::string> script;
        current.matchSeed = matchSeed;
        current.script = &script;
        const auto check = [&]() { return attack::BrokenInvariant(sim, *config.data); };
        for (int n = 0; n < options.length && !done(figures.lines); ++n) {
            const std::string text = lines.Next();
            ++figures.lines;
            std::ostringstream out;
            std::ostringstream err;
            current.line = text;
            WriteSoFar(options, matchSeed, script, text);
            try {
                std::istringstream in(text);
                const std::vector<ScriptLine> parsed = ParseScript(in, "monkey");
                RunScript(sim, parsed, "monkey", "skerry-monkey", out, err);
                script.push_back(text);
            } catch (const ScriptError& error) {
                // The line changed nothing: kept as a comment, so the script still replays.
                ++figures.scriptErrors;
                script.push_back("# " + text + "    (refused: " + error.what() + ")");
            } catch (const std::exception& error) {
                script.push_back(text);
                return Fail(options, matchSeed, script, "'" + text + "' threw " + error.what());
            }
            if (const std::string broken = check(); !broken.empty()) {
                return Fail(options, matchSeed, script, "after '" + text + "': " + broken);
            }
        }
        // Every wave is won or lost: once it is resumed, playing long enough ends it.
        script.push_back("resume");
        sim.Do(command::Resume{});
        current.line = "until-idle " + std::to_string(static_cast<int>(kWaveEndsWithin));
        WriteSoFar(options, matchSeed, script, current.line);
        const std::string stopped = PlayUntilIdle(sim, kWaveEndsWithin);
        script.push_back(current.line);
        if (stopped.find("passed") != std::string::npos) {
            return Fail(options, matchSeed, script, "the wave did not end: " + stopped);
        }
        if (const std::string broken = check(); !broken.empty()) {
            return Fail(options, matchSeed, script, "after the wave: " + broken);
        }
        ++figures.wavesEnded;
    }
    std::remove(options.out.c_str());
    const attack::Memory memory = attack::ReadMemory();
    std::printf(
        "monkey: seed %u: %ld commands in %ld sequences (%ld refused as wrong lines), %ld waves "
        "played out, no invariant broken; %.1f s, peak memory %.1f MB\n",
        options.seed, figures.lines, figures.sequences, figures.scriptErrors, figures.wavesEnded,
        elapsed(), memory.peakKb / 1024.0);
    return 0;
}
