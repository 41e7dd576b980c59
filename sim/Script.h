#pragma once

#include <iosfwd>
#include <optional>
#include <stdexcept>
#include <string>
#include <variant>
#include <vector>

#include "game/Commands.h"
#include "sim/MatchHost.h"

namespace skerry {

// A fault of a script: a malformed line, or a command that names what the match does not have.
// The message names the script and the line.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The longest stretch one run or until-idle command plays: a day of game time.
inline constexpr double kMaxScriptSeconds = 86400.0;

// One line of a script: a command of the match, or a step of the script itself.
struct ScriptLine {
    struct Run {
        double seconds = 0;
    };
    struct UntilIdle {
        double seconds = 600;
    };
    struct Dump {
        std::string file;  // "-": standard output
    };
    // drag and tap: the window's pointer (the game only; the simulator has no screen).
    using Step = std::variant<Command, Run, UntilIdle, Dump, PointerStroke>;

    int line = 0;
    std::string text;  // the command's first word, for messages
    Step step;
};

// Reads a script of the simulator's language ('#' starts a comment). A malformed line is a
// ScriptError naming `name` and the line.
std::vector<ScriptLine> ParseScript(std::istream& in, const std::string& name);

// Plays a script on a running match. Each command is applied before the next logic frame, at
// the frame the match stands at; a command the rules refuse is told on `err` and the script goes
// on. A command that names what is not there, or a debug command with wrong arguments, is a
// ScriptError, and so is a drag or a tap on a host with no window, or outside the window.
// `program` starts the lines on `err` ("skerry-sim", "skerry"). Dumps go to `out` for "-".
void RunScript(MatchHost& host, const std::vector<ScriptLine>& script, const std::string& name,
               const char* program, std::ostream& out, std::ostream& err);

// Writes the host's dump to `file` ("-": `out`); std::runtime_error when it cannot be written.
void WriteDump(MatchHost& host, const std::string& file, std::ostream& out);

}  // namespace skerry
