#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "game/Commands.h"

namespace skerry {

class GameManager;

// A match's journal: every command applied, with the logic frame it was applied at, and marks
// with the state hash at frames along the way. One JSON object a line:
//   {"journal":"skerry","version":1,"game":"0.1.0","seed":7,"config":"9f2c..."}
//   {"frame":120,"command":"tap-cell","cell":[0,0,5,4]}
//   {"frame":130,"command":"set-coin","value":60,"debug":true}
//   {"mark":600,"hash":"e3b0c44298fc1c14"}
// Frames count the logic frames of 1/60 s from the match's start; a command stamped F was
// applied after F logic frames, and the mark of frame F is the state after that frame's
// commands. Marks come every 10 s of game time and at the end; the last mark is the state a
// replay ends at.
struct JournalHeader {
    static constexpr int kFormatVersion = 1;

    int version = kFormatVersion;
    std::string game;  // the game's version
    std::uint32_t seed = 1;
    std::string config;  // the configuration's digest
};

struct JournalCommand {
    std::int64_t frame = 0;
    Command command;
    bool debug = false;
};

struct JournalMark {
    std::int64_t frame = 0;
    std::string hash;
};

using JournalEntry = std::variant<JournalCommand, JournalMark>;

// The last line of a journal written whole (a save): how many lines stand before it, and the
// wave the match stood at. A file cut at a line end lacks it, or counts other lines.
//   {"end":42,"wave":7}
struct JournalTrailer {
    std::int64_t lines = 0;
    int wave = 0;
};

struct Journal {
    JournalHeader header;
    std::vector<JournalEntry> entries;  // in the order they were written
    std::optional<JournalTrailer> trailer;
};

// Why a journal was not read: it is not a journal, is cut or is malformed, or it is one of
// another format version.
enum class JournalFault { None, Unreadable, OtherVersion };

// The journal's lines as a journal file holds them (header, entries), without a trailer.
std::vector<std::string> JournalLines(const Journal& journal);
// One line of the file: the header, a command at its frame, a mark.
nlohmann::ordered_json JournalHeaderLine(const JournalHeader& header);
nlohmann::ordered_json JournalCommandLine(std::int64_t frame, const Command& command);
nlohmann::ordered_json JournalMarkLine(std::int64_t frame, const std::string& hash);

// The game's version, as journals record it.
const char* GameVersion();

// A command as a journal line's object, and back. FromJson says what is wrong in `error`.
nlohmann::ordered_json CommandToJson(const Command& command);
std::optional<Command> CommandFromJson(const nlohmann::json& object, std::string& error);

// Reads a journal. A garbage file, a line that is not what the format says, frames that run
// backwards or a journal without a mark are refused with a message naming the line; so is
// another format version. The configuration and the marks are the replay's to check.
// A trailer, when there is one, must be the last line and count the lines before it.
std::optional<Journal> ReadJournal(std::istream& in, std::string& error,
                                   JournalFault* fault = nullptr);

// Writes a match's journal while it is played: the header at once, each command as it is
// applied, a mark every 10 s of game time, and the last mark on Finish (or when destroyed).
// Every line is flushed as it is written.
class JournalRecorder {
public:
    static constexpr std::int64_t kMarkEveryGameFrames = 600;

    // Opens `path` for writing and attaches to the match; nothing (and `error`) when the file
    // cannot be written.
    static std::unique_ptr<JournalRecorder> Open(GameManager& match, const std::string& path,
                                                 const std::string& configDigest,
                                                 std::string& error);
    ~JournalRecorder();
    JournalRecorder(const JournalRecorder&) = delete;
    JournalRecorder& operator=(const JournalRecorder&) = delete;

    // The last mark, at the frame the match stands at, after its commands. Once.
    void Finish();
    bool ok() const;

private:
    JournalRecorder() = default;
    void Write(const nlohmann::ordered_json& line);
    void MarkIfDue();

    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace skerry
