#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Journal.h"

namespace skerry {

class GameManager;

// A running match's save: its journal, kept whole in memory and written whole to `match.journal`
// in the user's folder, safely (a kill at any moment leaves the old save or the new one), with a
// trailer line that counts the lines before it and tells the wave. It is written after every
// command, at every mark (every 10 s of game time), on pause, and whenever the game asks (the
// window lost focus, the page was hidden), each write ending at a mark of its moment; closing
// writes a last mark at the very frame the match stands at. A match that ends (the home fell, or
// the player left it) removes its save.
class MatchSave {
public:
    static constexpr const char* kFileName = "match.journal";
    static std::filesystem::path PathIn(const std::filesystem::path& folder) {
        return folder / kFileName;
    }

    // Saves a match from now on. A new match starts with a mark at frame 0; a continued one
    // carries on its journal as replayed (`continued`, whose last mark is where the match
    // stands).
    static std::unique_ptr<MatchSave> Begin(GameManager& match, const std::filesystem::path& folder,
                                            const std::string& configDigest,
                                            const Journal* continued = nullptr);
    ~MatchSave();
    MatchSave(const MatchSave&) = delete;
    MatchSave& operator=(const MatchSave&) = delete;

    // Writes the save as it stands. False (and the error, logged and told by OnWriteFailed once
    // for the failing writes since the last that worked) when the write failed; play goes on
    // either way.
    bool Write();
    // A last mark at the frame the match stands at, written. Once; nothing after it is saved.
    void Close();
    // The match ended: its save goes, and nothing more is saved.
    void Remove();

    const std::filesystem::path& path() const { return path_; }
    std::size_t lineCount() const { return lines_.size(); }
    // A failed write's error, told once in a session (for all its matches) until a write works
    // again.
    engine::Event<const std::string&> OnWriteFailed;

private:
    MatchSave() = default;
    void Add(const nlohmann::ordered_json& line, bool write);
    // Close and Write with the match given: while it is being destroyed its references are
    // gone, but its state still stands.
    void CloseWith(GameManager* match);
    bool WriteWith(const GameManager* match);
    void MarkIfDue();
    void Detach();

    std::filesystem::path path_;
    std::vector<std::string> lines_;
    engine::Ref<GameManager> match_;
    int commandListener_ = 0;
    int paceListener_ = 0;
    int phaseListener_ = 0;
    int leaveListener_ = 0;
    int closingListener_ = 0;
    int dueListener_ = 0;
    bool firstMarkPending_ = false;
    bool lastLineIsMark_ = false;  // a new match's mark at frame 0, taken before anything
    void TakeFirstMark(const GameManager* match);
    int frameListener_ = 0;
    std::int64_t lastMarkFrame_ = -1;
    std::int64_t lastMarkedGameFrame_ = 0;
    bool closed_ = false;
    bool toldFailure_ = false;  // when no match is at hand
};

}  // namespace skerry
