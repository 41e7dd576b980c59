/*
 * Turns commands into JSON and back, and writes and reads journals, which hold one JSON object per
 * line. JournalRecorder listens to a live match: each applied command, unless it had an address
 * error, becomes a line stamped with its logic frame, and state hashes are put in between as
 * marks. ReadJournal takes the lines back in strict order: header first, frames that never go
 * backwards, at least one mark, and nothing after a trailer. Writer and reader share no table of
 * names and keys, so a change to one side has to be made on the other.
 */
#include "game/Journal.h"

#include <fstream>
#include <istream>

#include "engine/core/Overloaded.h"
#include "engine/core/Runtime.h"
#include "game/GameManager.h"
#include "game/StateDump.h"

#ifndef SKERRY_VERSION
// Stands in when the build defines no version; the text goes into each recorded header as "game".
#define SKERRY_VERSION "0.0.0"
#endif

namespace skerry {

const char* GameVersion() {
    return SKERRY_VERSION;
}

namespace {

using engine::Overloaded;
using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// The order is the one Fields::Cell reads back: island row and column, then row and column within
// the island. Cell (3, 4) of island (1, 2) is [1,2,3,4].
OrderedJson CellJson(const CellAddress& cell) {
    return {cell.islandRow, cell.islandCol, cell.row, cell.col};
}

// Fields of a command's object, each read with its type checked; the first fault is kept.
class Fields {
public:
    // Keeps references to both arguments, so they must outlive it. The error string is also the
    // state: it has to be empty at the start, or ok() is false from the beginning.
    Fields(const Json& object, std::string& error) : object_(object), error_(error) {}

    bool ok() const { return error_.empty(); }

    // On a fault this returns zero, which looks like a real value, so the caller must ask ok()
    // before using the command.
    template <class T>
    T Number(const char* name) {
        const Json* field = Field(name);
        if (field == nullptr) {
            return T{};
        }
        if constexpr (std::is_integral_v<T>) {
            // A number written with a fraction is refused even when it is whole: 3 passes, 3.0
            // does not.
            if (!field->is_number_integer()) {
                return Fail<T>(std::string("\"") + name + "\" must be a whole number");
            }
            return field->get<T>();
        } else {
            if (!field->is_number()) {
                return Fail<T>(std::string("\"") + name + "\" must be a number");
            }
            return static_cast<T>(field->get<double>());
        }
    }
    std::string Text(const char* name) {
        const Json* field = Field(name);
        if (field == nullptr || !field->is_string()) {
            // For a missing field, Field has already recorded the fault; only the wrong type is
            // reported here.
            return field == nullptr
                       ? std::string()
                       : Fail<std::string>(std::string("\"") + name + "\" must be a string");
        }
        return field->get<std::string>();
    }
    // All or nothing: the list must have exactly `count` whole numbers, and any fault gives an
    // empty vector. With a count of 4, [1,2,3] comes back empty and not as three values.
    std::vector<int> Ints(const char* name, std::size_t count) {
        const Json* field = Field(name);
        std::vector<int> values;
        if (field == nullptr) {
            return values;
        }
        if (!field->is_array() || field->size() != count) {
            return Fail<std::vector<int>>(std::string("\"") + name + "\" must be a list of " +
                                          std::to_string(count) + " whole numbers");
        }
        for (const Json& value : *field) {
            if (!value.is_number_integer()) {
                return Fail<std::vector<int>>(std::string("\"") + name +
                                              "\" must hold whole numbers");
            }
            values.push_back(value.get<int>());
        }
        return values;
    }
    CellAddress Cell(const char* name) {
        const std::vector<int> v = Ints(name, 4);
        // The size tells a good list from a failed one; the default address is only a filler,
        // since the fault is already recorded.
        return v.size() == 4 ? CellAddress{v[0], v[1], v[2], v[3]} : CellAddress{};
    }
    // True only for a key that is there with the value null. A missing key gives false, so the
    // caller goes on to read it and gets the fault.
    bool IsNull(const char* name) const {
        const auto found = object_.find(name);
        return found != object_.end() && found->is_null();
    }

private:
    // Each read goes through here, so a missing key is reported in the same words for every type.
    const Json* Field(const char* name) {
        const auto found = object_.find(name);
        if (found == object_.end()) {
            Fail<int>(std::string("no \"") + name + "\"");
            return nullptr;
        }
        return &*found;
    }
    // Returns an empty value of the type asked for, so a reader can record the fault and return in
    // one statement.
    template <class T>
    T Fail(std::string message) {
        if (error_.empty()) {
            error_ = std::move(message);
        }
        return T{};
    }

    const Json& object_;
    std::string& error_;
};

}  // namespace

// std::visit needs a handler for each alternative, so a new command without one does not compile.
// The chain of names in CommandFromJson has no such check and must be extended by hand.
OrderedJson CommandToJson(const Command& command) {
    OrderedJson line;
    line["command"] = CommandName(command);
    std::visit(Overloaded{[&](const command::SelectCard& c) { line["index"] = c.index; },
                          [&](const command::TapCell& c) {
                              // A tap on nothing is written as null rather than left out, because
                              // the reader treats a missing "cell" as a fault.
                              line["cell"] = c.cell ? CellJson(*c.cell) : OrderedJson();
                          },
                          [](const command::UseCard&) {}, [](const command::Draw&) {},
                          [&](const command::Take& c) { line["index"] = c.index; },
                          [](const command::RemoveTower&) {},
                          [&](const command::Explore& c) {
                              // The outlet is not written: applying an Explore given by its outlet
                              // names the square, and the square is enough to replay it.
                              line["square"] = {c.squareRow, c.squareCol};
                          },
                          [](const command::PressStart&) {},
                          [&](const command::Pause& c) {
                              // Written only when true; the reader takes a missing key as false.
                              if (c.automatic) {
                                  line["automatic"] = true;
                              }
                          },
                          [](const command::Resume&) {},
                          [&](const command::SetSpeed& c) { line["speed"] = c.speed; },
                          [&](const command::SetCoin& c) { line["value"] = c.value; },
                          [&](const command::SetHp& c) { line["value"] = Tidy(c.value); },
                          [&](const command::SetWave& c) { line["value"] = c.value; },
                          [&](const command::StoreEvent& c) {
                              line["id"] = c.id;
                              line["num"] = Tidy(c.num);
                          },
                          [&](const command::Build& c) {
                              line["type"] = c.type;
                              line["cell"] = CellJson(c.cell);
                          },
                          [&](const command::DestroyTower& c) { line["cell"] = CellJson(c.cell); },
                          [&](const command::Bonus& c) {
                              line["operation"] = c.operation;
                              line["arguments"] = c.arguments;
                          },
                          [](const command::StartWave&) {}},
               command);
    return line;
}

// Each branch builds its command even from faulty fields, and the test at the end throws it away.
// For {"command":"take"} that means a Take of index 0, the error `no "index"` and an empty result.
std::optional<Command> CommandFromJson(const Json& object, std::string& error) {
    // Fields reads a non-empty string as a fault, so text left from an earlier call would make a
    // good command fail.
    error.clear();
    const auto named = object.find("command");
    if (named == object.end() || !named->is_string()) {
        error = "no \"command\"";
        return std::nullopt;
    }
    const std::string name = named->get<std::string>();
    Fields f(object, error);
    std::optional<Command> command;
    if (name == "select-card") {
        command = command::SelectCard{f.Number<int>("index")};
    } else if (name == "tap-cell") {
        command::TapCell tap;
        // Null leaves the tap without a cell; anything else must be a full address.
        if (!f.IsNull("cell")) {
            tap.cell = f.Cell("cell");
        }
        command = tap;
    } else if (name == "use-card") {
        command = command::UseCard{};
    } else if (name == "draw") {
        command = command::Draw{};
    } else if (name == "take") {
        command = command::Take{f.Number<int>("index")};
    } else if (name == "destroy-selected") {
        // This name removes the tower of the selected cell, while "destroy" below is the debug
        // command that names its cell.
        command = command::RemoveTower{};
    } else if (name == "explore") {
        const std::vector<int> square = f.Ints("square", 2);
        // The zeros only keep the indexing within bounds when Ints failed; the recorded fault
        // discards the command.
        command = command::Explore{square.size() == 2 ? square[0] : 0,
                                   square.size() == 2 ? square[1] : 0, std::nullopt};
    } else if (name == "press-start") {
        command = command::PressStart{};
    } else if (name == "pause") {
        const auto automatic = object.find("automatic");
        if (automatic != object.end() && !automatic->is_boolean()) {
            // Written straight into the string that Fields watches, so the check at the end
            // catches it as well.
            error = "\"automatic\" must be true or false";
        }
        command = command::Pause{automatic != object.end() && automatic->is_boolean() &&
                                 automatic->get<bool>()};
    } else if (name == "resume") {
        command = command::Resume{};
    } else if (name == "speed") {
        command = command::SetSpeed{f.Number<int>("speed")};
    } else if (name == "set-coin") {
        command = command::SetCoin{f.Number<int>("value")};
    } else if (name == "set-hp") {
        command = command::SetHp{f.Number<float>("value")};
    } else if (name == "set-wave") {
        command = command::SetWave{f.Number<int>("value")};
    } else if (name == "set-event") {
        // Values in a braced list are evaluated from left to right, so with both fields missing
        // the fault named is "id".
        command = command::StoreEvent{f.Number<int>("id"), f.Number<float>("num")};
    } else if (name == "build") {
        command = command::Build{f.Number<int>("type"), f.Cell("cell")};
    } else if (name == "destroy") {
        command = command::DestroyTower{f.Cell("cell")};
    } else if (name == "bonus") {
        command::Bonus bonus;
        bonus.operation = f.Text("operation");
        // The number of arguments depends on the operation, and they need not be whole, so Ints
        // does not fit here.
        const auto arguments = object.find("arguments");
        if (arguments == object.end() || !arguments->is_array()) {
            error = "\"arguments\" must be a list of numbers";
        } else {
            for (const Json& value : *arguments) {
                if (!value.is_number()) {
                    error = "\"arguments\" must be a list of numbers";
                    break;
                }
                bonus.arguments.push_back(value.get<double>());
            }
        }
        command = bonus;
    } else if (name == "start-wave") {
        command = command::StartWave{};
    } else {
        error = "unknown command \"" + name + "\"";
        return std::nullopt;
    }
    // The one place where field faults turn into a refusal; a new branch needs no test of its own
    // if it reads through Fields or sets `error`.
    if (!f.ok()) {
        return std::nullopt;
    }
    return command;
}

// The ordered JSON type keeps the keys as inserted, so the "journal" key that the reader looks for
// first also opens the line.
OrderedJson JournalHeaderLine(const JournalHeader& header) {
    OrderedJson line;
    line["journal"] = "skerry";
    line["version"] = header.version;
    line["game"] = header.game;
    line["seed"] = header.seed;
    line["config"] = header.config;
    return line;
}

// Puts the frame before the command's own fields, as in {"frame":120,"command":"take","index":1}.
// The "debug" key appears only on debug commands.
OrderedJson JournalCommandLine(std::int64_t frame, const Command& command) {
    OrderedJson line;
    line["frame"] = frame;
    // Kept in a named variable because items() refers to the object it is called on and would
    // outlive a temporary in the loop below.
    const OrderedJson fields = CommandToJson(command);
    for (const auto& [key, value] : fields.items()) {
        line[key] = value;
    }
    if (IsDebugCommand(command)) {
        line["debug"] = true;
    }
    return line;
}

OrderedJson JournalMarkLine(std::int64_t frame, const std::string& hash) {
    // A braced list of pairs that each begin with a string becomes a JSON object, not an array.
    return {{"mark", frame}, {"hash", hash}};
}

// Gives the header and then the entries in their stored order; a trailer in the journal is not
// among the lines.
std::vector<std::string> JournalLines(const Journal& journal) {
    std::vector<std::string> lines;
    lines.push_back(JournalHeaderLine(journal.header).dump());
    for (const JournalEntry& entry : journal.entries) {
        if (const auto* command = std::get_if<JournalCommand>(&entry)) {
            lines.push_back(JournalCommandLine(command->frame, command->command).dump());
        } else {
            const auto& mark = std::get<JournalMark>(entry);
            lines.push_back(JournalMarkLine(mark.frame, mark.hash).dump());
        }
    }
    return lines;
}

// Stops at the first problem and returns nothing, with the line's number in front of the message.
// Numbers start at 1 and include blank lines, so they match what an editor shows.
std::optional<Journal> ReadJournal(std::istream& in, std::string& error, JournalFault* fault) {
    Journal journal;
    bool headerRead = false;
    bool marked = false;
    std::int64_t lastFrame = 0;
    std::int64_t linesRead = 0;
    std::string text;
    // Set to the general fault up front, so the early returns need not set it; only a version
    // mismatch and success replace it.
    if (fault != nullptr) {
        *fault = JournalFault::Unreadable;
    }
    for (int number = 1; std::getline(in, text); ++number) {
        // Returning std::nullopt lets each check report and leave in a single statement.
        const auto fail = [&](const std::string& problem) {
            error = "line " + std::to_string(number) + ": " + problem;
            return std::nullopt;
        };
        // The carriage return is in the set so that a blank line with Windows line ends counts as
        // blank too.
        if (text.find_first_not_of(" \t\r") == std::string::npos) {
            continue;
        }
        // Blank lines were skipped above, so only a line with content after the trailer is
        // refused.
        if (journal.trailer) {
            return fail("a line after the journal's end");
        }
        // Counts lines with content only, header and trailer included, for comparison with the
        // trailer's count.
        ++linesRead;
        // The last argument turns exceptions off: text that does not parse gives a discarded
        // value, tested next.
        const Json line = Json::parse(text, nullptr, false);
        if (line.is_discarded() || !line.is_object()) {
            // Before the header, a bad line most likely means the wrong file, so the message says
            // that instead of complaining about JSON.
            return headerRead ? fail("not a JSON object")
                              : fail("not a journal of Skerry (no journal header)");
        }
        if (!headerRead) {
            const auto kind = line.find("journal");
            if (kind == line.end() || *kind != "skerry") {
                return fail("not a journal of Skerry (no journal header)");
            }
            const auto version = line.find("version");
            if (version == line.end() || !version->is_number_integer()) {
                return fail("the header has no format version");
            }
            journal.header.version = version->get<int>();
            // Checked before the other header fields, so a journal of another format is reported
            // by its version and not by a field that format may lack.
            if (journal.header.version != JournalHeader::kFormatVersion) {
                if (fault != nullptr) {
                    *fault = JournalFault::OtherVersion;
                }
                return fail("the journal has format version " +
                            std::to_string(journal.header.version) + "; this game reads version " +
                            std::to_string(JournalHeader::kFormatVersion));
            }
            const auto seed = line.find("seed");
            const auto config = line.find("config");
            const auto game = line.find("game");
            // The range is tested at 64 bits before the value is narrowed: 4294967296 is refused
            // here, where a plain cast would make it 0. Negative and fractional numbers fail the
            // unsigned test.
            if (seed == line.end() || !seed->is_number_unsigned() ||
                seed->get<std::uint64_t>() > 0xFFFFFFFFull) {
                return fail("the header's \"seed\" must be a whole number from 0 to 4294967295");
            }
            if (config == line.end() || !config->is_string() || game == line.end() ||
                !game->is_string()) {
                return fail("the header needs \"game\" and \"config\" as strings");
            }
            journal.header.seed = static_cast<std::uint32_t>(seed->get<std::uint64_t>());
            journal.header.config = config->get<std::string>();
            journal.header.game = game->get<std::string>();
            headerRead = true;
            continue;
        }
        // The kind of a line is decided by its keys in this order: "end", then "mark", and
        // otherwise a command.
        if (const auto end = line.find("end"); end != line.end()) {
            const auto wave = line.find("wave");
            if (!end->is_number_integer() || wave == line.end() || !wave->is_number_integer()) {
                return fail("the journal's end needs its line count and \"wave\" as numbers");
            }
            // The count includes the header but not the trailer itself. A header, three commands
            // and a mark make 5, and linesRead is 6 at the trailer. A line lost from the middle
            // shows up here.
            if (end->get<std::int64_t>() != linesRead - 1) {
                return fail("the journal's end counts " + std::to_string(end->get<std::int64_t>()) +
                            " lines before it, but " + std::to_string(linesRead - 1) +
                            " stand there");
            }
            journal.trailer = JournalTrailer{end->get<std::int64_t>(), wave->get<int>()};
            continue;
        }
        if (const auto mark = line.find("mark"); mark != line.end()) {
            const auto hash = line.find("hash");
            if (!mark->is_number_integer() || hash == line.end() || !hash->is_string()) {
                return fail("a mark needs a frame number and a \"hash\" string");
            }
            const std::int64_t frame = mark->get<std::int64_t>();
            // Equal frames pass, since a mark and several commands can share one. As lastFrame
            // starts at 0, a negative frame is refused too.
            if (frame < lastFrame) {
                return fail("frame " + std::to_string(frame) + " comes after frame " +
                            std::to_string(lastFrame));
            }
            lastFrame = frame;
            journal.entries.emplace_back(JournalMark{frame, hash->get<std::string>()});
            marked = true;
            continue;
        }
        const auto frame = line.find("frame");
        if (frame == line.end() || !frame->is_number_integer()) {
            return fail("a command needs its \"frame\" as a whole number");
        }
        const std::int64_t at = frame->get<std::int64_t>();
        if (at < lastFrame) {
            return fail("frame " + std::to_string(at) + " comes after frame " +
                        std::to_string(lastFrame));
        }
        // A string of its own, so that fail can put the line number in front before it reaches the
        // caller.
        std::string problem;
        std::optional<Command> command = CommandFromJson(line, problem);
        if (!command) {
            return fail(problem);
        }
        lastFrame = at;
        const auto debug = line.find("debug");
        // Only a literal true counts as the debug mark. The flag is kept as the line gives it and
        // is not compared with the kind of command.
        journal.entries.emplace_back(
            JournalCommand{at, std::move(*command), debug != line.end() && *debug == true});
    }
    // Reached without a header only when no line had any content; any other first line has already
    // failed in the loop.
    if (!headerRead) {
        error = "the file is empty: not a journal of Skerry";
        return std::nullopt;
    }
    // Marks carry the hashes a replay is compared with, so a journal of commands alone is refused.
    if (!marked) {
        error = "the journal has no mark to replay to";
        return std::nullopt;
    }
    if (fault != nullptr) {
        *fault = JournalFault::None;
    }
    return journal;
}

// What the recorder needs between callbacks. The match is held by reference and tested before use,
// because it can be gone before the recorder is.
struct JournalRecorder::State {
    std::ofstream out;
    engine::Ref<GameManager> match;
    engine::Event<const Command&, const CommandResult&, std::int64_t>::ListenerId commandListener =
        0;
    int frameListener = 0;
    // Starts at -1 because 0 is a real logic frame: a match that ends at frame 0 still gets its
    // mark from Finish.
    std::int64_t lastMarkFrame = -1;
    // Starts at 0 so that game frame 0, a multiple of any interval, is not marked.
    std::int64_t lastMarkedGameFrame = 0;
    bool finished = false;
};

// Open this once the match has been seeded and before its first command: the seed is read from the
// generator here, and commands applied earlier are not recorded.
std::unique_ptr<JournalRecorder> JournalRecorder::Open(GameManager& match, const std::string& path,
                                                       const std::string& configDigest,
                                                       std::string& error) {
    std::unique_ptr<JournalRecorder> recorder(new JournalRecorder());
    recorder->state_ = std::make_unique<State>();
    State& state = *recorder->state_;
    // Truncates, so a journal already at this path is lost. If opening fails, nothing has been
    // hooked to the match yet.
    state.out.open(path, std::ios::out | std::ios::trunc);
    if (!state.out) {
        error = path + ": cannot write the journal";
        return nullptr;
    }
    state.match = &match;
    JournalHeader header;
    header.game = GameVersion();
    header.seed = match.runtime().random().seed();
    header.config = configDigest;
    recorder->Write(JournalHeaderLine(header));
    // The listeners hold a plain pointer. It stays good when the unique_ptr is moved, as the
    // recorder itself does not move, and the destructor removes the listeners.
    JournalRecorder* self = recorder.get();
    state.commandListener = match.OnCommandApplied.AddListener(
        [self](const Command& command, const CommandResult& result, std::int64_t frame) {
            // A command that names nothing of this match changed nothing and would not replay.
            if (IsAddressError(result.refusal)) {
                return;
            }
            // Commands refused by the rules are written as well; only address errors are left out.
            self->Write(JournalCommandLine(frame, command));
        });
    state.frameListener = match.runtime().AddLogicFrameListener([self] { self->MarkIfDue(); });
    return recorder;
}

JournalRecorder::~JournalRecorder() {
    if (!state_) {
        return;
    }
    // Comes before the listeners are removed: Finish applies the commands still waiting, and they
    // reach the file through the command listener.
    Finish();
    if (GameManager* match = state_->match.get()) {
        match->OnCommandApplied.RemoveListener(state_->commandListener);
        match->runtime().RemoveLogicFrameListener(state_->frameListener);
    }
}

// A stream that has failed stays failed until it is cleared, so one failed write anywhere in the
// match still shows here.
bool JournalRecorder::ok() const {
    return state_ && static_cast<bool>(state_->out);
}

void JournalRecorder::Write(const OrderedJson& line) {
    state_->out << line.dump() << "\n";
    // Each line is handed on at once, so a game that ends abruptly does not take lines waiting in
    // the stream's buffer with it.
    state_->out.flush();
}

// Due times are counted in game frames, but the mark is stamped with the logic frame, the same
// count that commands use.
void JournalRecorder::MarkIfDue() {
    GameManager* match = state_->match.get();
    if (match == nullptr || state_->finished) {
        return;
    }
    const std::int64_t gameFrames = match->runtime().time().gameFrameCount();
    // The first test stops repeats when logic frames pass while the game frame stands still. With
    // an interval of 100, the mark at game frame 200 is written once, however many logic frames
    // see that number.
    if (gameFrames > state_->lastMarkedGameFrame && gameFrames % kMarkEveryGameFrames == 0) {
        state_->lastMarkedGameFrame = gameFrames;
        const std::int64_t frame = match->CurrentFrame();
        Write(JournalMarkLine(frame, StateHash(*match)));
        state_->lastMarkFrame = frame;
    }
}

// Closes the recording with a mark of the last state. It can be called early and again from the
// destructor; only the first call does anything.
void JournalRecorder::Finish() {
    if (state_->finished) {
        return;
    }
    // Set before the queue is applied. It silences MarkIfDue but not the command listener, so the
    // last commands are still written.
    state_->finished = true;
    GameManager* match = state_->match.get();
    if (match == nullptr) {
        return;
    }
    // Applied before the hash is taken, so commands still in the queue get their lines and their
    // effect is in the final state.
    match->ApplyPending();
    const std::int64_t frame = match->CurrentFrame();
    // If MarkIfDue has already marked this frame, no second mark is written for it.
    if (frame != state_->lastMarkFrame) {
        Write(JournalMarkLine(frame, StateHash(*match)));
        state_->lastMarkFrame = frame;
    }
}

}  // namespace skerry
