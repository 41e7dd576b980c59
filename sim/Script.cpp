/*
 * Turns the text of a simulator script into typed steps and plays them on a running match, in two
 * passes that do not overlap. ParseScript splits each line into words and lets a LineParser choose
 * the step and check its numbers, so a malformed last line stops the script before its first line
 * is played. RunScript then walks the steps in order, sending commands to the match, stretches of
 * time to the host and dumps to a file or stream. A fault in a line leaves as a ScriptError that
 * starts with the script's name and line.
 */
#include "sim/Script.h"

#include <cmath>
#include <fstream>
#include <istream>
#include <limits>
#include <ostream>
#include <sstream>

#include "engine/core/Format.h"
#include "engine/core/NumberText.h"
#include "game/GameManager.h"
#include "sim/Simulation.h"

namespace skerry {

namespace {

// Holds the words of one line, the command word at w[0], and converts them on demand: a conversion
// gives a value or throws. The helpers index w without checking its size, so a branch of Parse
// must test the word count before it calls them.
class LineParser {
public:
    LineParser(const std::string& name, int line, std::vector<std::string> words)
        : name_(name), line_(line), w(std::move(words)) {}

    [[noreturn]] void Fail(const std::string& problem) const {
        throw ScriptError(name_ + ":" + std::to_string(line_) + ": " + problem);
    }
    // The count includes the command word: "run 5" is 2 words.
    void Count(std::size_t count, const std::string& usage) const {
        if (w.size() != count) {
            Fail(usage);
        }
    }
    // Sets no range beyond that of int; whether a cell or a tower type exists is left to the
    // checks made on the finished command.
    int Int(std::size_t i) const {
        const auto value = engine::ParseNumberText<int>(w[i]);
        if (!value) {
            Fail(w[0] + ": expected a whole number, found '" + w[i] + "'");
        }
        return *value;
    }
    int Index(std::size_t i, const std::string& usage) const {
        const auto value = engine::ParseNumberText<unsigned>(w[i]);
        // The cap is the largest int, so the cast below cannot turn negative: 2147483648 fits an
        // unsigned but is refused here.
        if (!value || *value > 0x7FFFFFFFu) {
            Fail(usage);
        }
        return static_cast<int>(*value);
    }
    double Seconds(std::size_t i) const {
        const auto seconds = engine::ParseNumberText<double>(w[i]);
        // Written as a negated range so that a NaN, for which both comparisons are false, is
        // refused too.
        if (!seconds || !(*seconds >= 0 && *seconds <= kMaxScriptSeconds)) {
            Fail(w[0] + ": expected a number of seconds from 0 to " +
                 engine::FormatNumber(kMaxScriptSeconds) + ", found '" + w[i] + "'");
        }
        return *seconds;
    }
    // A coordinate of a point of the window: whole points, 0 or more.
    int Coordinate(std::size_t i) const {
        const auto value = engine::ParseNumberText<unsigned>(w[i]);
        if (!value || *value > 0x7FFFFFFFu) {
            Fail(w[0] +
                 ": expected a coordinate in the window's points, a whole number of 0 or "
                 "more, found '" +
                 w[i] + "'");
        }
        return static_cast<int>(*value);
    }
    // Reads four words starting at `from`. Braces evaluate left to right, so with several bad
    // numbers the first one on the line is the one reported.
    CellAddress Cell(std::size_t from) const {
        return {Int(from), Int(from + 1), Int(from + 2), Int(from + 3)};
    }

    ScriptLine::Step Parse() const;

private:
    // A reference, so the name must outlive the parser; ParseScript's own parameter does.
    const std::string& name_;
    int line_;

public:
    std::vector<std::string> w;
};

// Picks the step by the first word and needs at least one word in w. Each branch checks its count
// before it reads an argument. What is judged here is the form of the line, not whether the match
// would allow the command.
ScriptLine::Step LineParser::Parse() const {
    const std::string& c = w[0];
    if (c == "run") {
        Count(2, "run needs one number of seconds");
        return ScriptLine::Run{Seconds(1)};
    }
    if (c == "until-idle") {
        if (w.size() > 2) {
            Fail("until-idle takes at most one number of seconds");
        }
        // A bare "until-idle" gets 600 s of game time, the same default as ScriptLine::UntilIdle;
        // "until-idle 30" gets 30.
        return ScriptLine::UntilIdle{w.size() == 2 ? Seconds(1) : 600.0};
    }
    if (c == "dump") {
        Count(2, "dump needs one file name (\"-\" for standard output)");
        return ScriptLine::Dump{w[1]};
    }
    if (c == "tap") {
        Count(3, "tap needs X Y: a point of the window, in points from its top-left corner");
        PointerStroke tap;
        // The flag marks the stroke as a tap, since a drag may also start and end at one point.
        tap.tap = true;
        tap.fromX = tap.toX = Coordinate(1);
        tap.fromY = tap.toY = Coordinate(2);
        return tap;
    }
    if (c == "drag") {
        Count(6,
              "drag needs X0 Y0 X1 Y1 SECONDS: from one point of the window to another, in "
              "points from its top-left corner, over SECONDS");
        PointerStroke drag;
        drag.fromX = Coordinate(1);
        drag.fromY = Coordinate(2);
        drag.toX = Coordinate(3);
        drag.toY = Coordinate(4);
        drag.seconds = Seconds(5);
        return drag;
    }
    if (c == "set") {
        if (w.size() != 3 && !(w.size() == 4 && w[1] == "event")) {
            Fail(
                "set needs a name and a value: set coin N, set hp V, set wave N or set event "
                "ID NUM");
        }
        if (w[1] == "event") {
            // "set event 5" has three words and passes the first count check, so it has to be
            // caught here before w[3] is read.
            if (w.size() != 4) {
                Fail("set event needs an event id and a number: set event ID NUM");
            }
            const auto id = engine::ParseNumberText<int>(w[2]);
            const auto num = engine::ParseNumberText<float>(w[3]);
            if (!id || !num || !std::isfinite(*num)) {
                Fail("set event needs an event id and a number: set event ID NUM");
            }
            return Command(command::StoreEvent{*id, *num});
        }
        if (w[1] == "coin" || w[1] == "wave") {
            const auto value = engine::ParseNumberText<int>(w[2]);
            if (!value || *value < 0) {
                Fail("set " + w[1] + ": N must be a whole number from 0 to " +
                     std::to_string(std::numeric_limits<int>::max()) + ", found '" + w[2] + "'");
            }
            // Both arms are wrapped in Command because the conditional needs one common type.
            return w[1] == "coin" ? Command(command::SetCoin{*value})
                                  : Command(command::SetWave{*value});
        }
        if (w[1] == "hp") {
            const auto hp = engine::ParseNumberText<float>(w[2]);
            // Being finite is the sole condition: zero and negative health go through to the
            // match.
            if (!hp || !std::isfinite(*hp)) {
                Fail("set hp: expected a number, found '" + w[2] + "'");
            }
            return Command(command::SetHp{*hp});
        }
        Fail("set: unknown name '" + w[1] + "' (coin, hp, wave or event)");
    }
    if (c == "build") {
        Count(6, "build needs TYPE ISLAND_ROW ISLAND_COL ROW COL");
        return Command(command::Build{Int(1), Cell(2)});
    }
    if (c == "destroy") {
        Count(5, "destroy needs ISLAND_ROW ISLAND_COL ROW COL");
        return Command(command::DestroyTower{Cell(1)});
    }
    if (c == "bonus") {
        // At least one number must follow the operation. The operation's name and how many numbers
        // it takes are not checked in this branch; ParseScript hands the command to CheckArguments
        // afterwards.
        if (w.size() < 3) {
            Fail("bonus needs an operation and its numbers");
        }
        command::Bonus bonus;
        bonus.operation = w[1];
        for (std::size_t i = 2; i < w.size(); ++i) {
            const auto value = engine::ParseNumberText<double>(w[i]);
            if (!value || !std::isfinite(*value)) {
                Fail("bonus: expected a number, found '" + w[i] + "'");
            }
            bonus.arguments.push_back(*value);
        }
        return Command(bonus);
    }
    if (c == "tap-cell") {
        Count(5, "tap-cell needs ISLAND_ROW ISLAND_COL ROW COL");
        return Command(command::TapCell{Cell(1)});
    }
    if (c == "select-card" || c == "take") {
        Count(2, c + " needs one card index (0 or more)");
        const int index = Index(1, c + " needs one card index (0 or more)");
        return c == "take" ? Command(command::Take{index}) : Command(command::SelectCard{index});
    }
    if (c == "pause" || c == "resume") {
        Count(1, c + " takes no argument");
        return c == "pause" ? Command(command::Pause{}) : Command(command::Resume{});
    }
    if (c == "speed") {
        Count(2, "speed needs 1, 2 or 3");
        const int speed = Int(1);
        // The bound comes from the engine, but the texts spell out 1, 2 or 3, so a change of
        // kMaxSpeed means changing them as well.
        if (speed < 1 || speed > engine::Time::kMaxSpeed) {
            Fail("speed: expected 1, 2 or 3, found '" + w[1] + "'");
        }
        return Command(command::SetSpeed{speed});
    }
    // These words share one count check, and press-start is what remains after the tests below. A
    // word added to this condition needs its own test, or it would act as press-start.
    if (c == "use-card" || c == "draw" || c == "destroy-selected" || c == "start-wave" ||
        c == "press-start") {
        Count(1, c + " takes no argument");
        if (c == "use-card") {
            return Command(command::UseCard{});
        }
        if (c == "draw") {
            return Command(command::Draw{});
        }
        if (c == "destroy-selected") {
            return Command(command::RemoveTower{});
        }
        if (c == "start-wave") {
            return Command(command::StartWave{});
        }
        return Command(command::PressStart{});
    }
    if (c == "explore") {
        Count(2, "explore needs one outlet index");
        // The message is built from w[1] even when the number is good, so the count check above
        // has to come first.
        return Command(command::Explore{
            0, 0, Index(1, "explore: expected a whole number of 0 or more, found '" + w[1] + "'")});
    }
    Fail("unknown command '" + c + "'");
}

}  // namespace

std::vector<ScriptLine> ParseScript(std::istream& in, const std::string& name) {
    std::vector<ScriptLine> script;
    std::string text;
    for (int number = 1; std::getline(in, text); ++number) {
        // Cuts at the first '#' wherever it stands, even inside a word: "dump a#b" becomes "dump
        // a".
        if (const auto hash = text.find('#'); hash != std::string::npos) {
            text.erase(hash);
        }
        // Splitting on white space also drops the carriage return of a Windows line end, and it
        // means a file name with a space counts as two words.
        std::istringstream stream(text);
        std::vector<std::string> words;
        for (std::string word; stream >> word;) {
            words.push_back(word);
        }
        // Skipped lines still advance the number, so messages match the lines of the file.
        if (words.empty()) {
            continue;
        }
        const LineParser parser(name, number, words);
        ScriptLine::Step step = parser.Parse();
        // A debug command's numbers beyond what the game plays with: the argument and its
        // range, before anything is played.
        if (const auto* command = std::get_if<Command>(&step)) {
            if (const CommandResult arguments = CheckArguments(*command); !arguments.accepted()) {
                parser.Fail(words[0] + " " + arguments.message);
            }
        }
        // Moved last, because the command pointer used above points into the step.
        script.push_back({number, words[0], std::move(step)});
    }
    return script;
}

void WriteDump(MatchHost& host, const std::string& file, std::ostream& out) {
    // The text is made before the file is opened, so a Dump that throws leaves an existing file as
    // it was.
    const std::string text = host.Dump().dump(2) + "\n";
    if (file == "-") {
        out << text;
        return;
    }
    std::ofstream stream(file);
    if (!stream || !(stream << text)) {
        throw std::runtime_error(file + ": cannot write the dump");
    }
}

void RunScript(MatchHost& host, const std::vector<ScriptLine>& script, const std::string& name,
               const char* program, std::ostream& out, std::ostream& err) {
    for (const ScriptLine& line : script) {
        const std::string where = name + ":" + std::to_string(line.line);
        const auto note = [&](const std::string& what) {
            err << program << ": " << where << ": " << what << "\n";
        };
        try {
            if (const auto* command = std::get_if<Command>(&line.step)) {
                GameManager& match = host.hub();
                // What was queued earlier takes effect first, so commands reach the match in the
                // order they were given.
                match.ApplyPending();
                const CommandResult result = match.Apply(*command);
                // Tested before the general refusal, since an address error is a refusal too and
                // would otherwise be noted and passed over.
                if (IsAddressError(result.refusal)) {
                    throw ScriptError(where + ": " + line.text + ": " + result.message);
                }
                if (!result.accepted()) {
                    note(line.text + " refused (" + RefusalName(result.refusal) +
                         "): " + result.message);
                } else if (result.advice != Advice::None) {
                    note(line.text + " taken, with advice (" + AdviceName(result.advice) +
                         "): " + result.message);
                }
            } else if (const auto* run = std::get_if<ScriptLine::Run>(&line.step)) {
                // Real seconds, unlike the game seconds that until-idle counts.
                PlayRealSeconds(host, run->seconds);
            } else if (const auto* idle = std::get_if<ScriptLine::UntilIdle>(&line.step)) {
                // An empty answer means the wave was cleared or none was under way, so there is
                // nothing to tell.
                if (const std::string stopped = PlayUntilIdle(host, idle->seconds);
                    !stopped.empty()) {
                    note("until-idle: " + stopped);
                }
            } else if (const auto* dump = std::get_if<ScriptLine::Dump>(&line.step)) {
                WriteDump(host, dump->file, out);
            } else if (const auto* stroke = std::get_if<PointerStroke>(&line.step)) {
                bool played = false;
                try {
                    played = host.PlayStroke(*stroke);
                } catch (const std::exception& error) {
                    throw ScriptError(where + ": " + line.text + ": " + error.what());
                }
                if (!played) {
                    throw ScriptError(where + ": " + line.text +
                                      " needs the game's window: " + program +
                                      " has no screen (play the script in the game with "
                                      "skerry --script)");
                }
            }
        } catch (const ScriptError&) {
            // The message already names the line; the handler below would add it a second time.
            throw;
        } catch (const std::exception& error) {
            throw ScriptError(where + ": " + error.what());
        }
    }
    // Without this, commands still queued after the last step would be missing from the state the
    // caller looks at next.
    host.hub().ApplyPending();
}

}  // namespace skerry
