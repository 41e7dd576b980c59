#include "game/MatchSave.h"

#include <system_error>

#include "engine/core/Runtime.h"
#include "engine/core/SafeFile.h"
#include "game/GameManager.h"
#include "game/StateDump.h"

namespace skerry {

namespace {

// Whether the session's failing saves were told (logged and OnWriteFailed): once for all the
// matches of a session until a save works again.
struct SaveFailureTold {
    bool told = false;
};

}  // namespace

std::unique_ptr<MatchSave> MatchSave::Begin(GameManager& match, const std::filesystem::path& folder,
                                            const std::string& configDigest,
                                            const Journal* continued) {
    std::unique_ptr<MatchSave> save(new MatchSave());
    save->path_ = PathIn(folder);
    save->match_ = &match;
    if (continued != nullptr) {
        save->lines_ = JournalLines(*continued);
        save->lastLineIsMark_ = true;  // a replayed journal ends at its last mark
        for (const JournalEntry& entry : continued->entries) {
            if (const auto* mark = std::get_if<JournalMark>(&entry)) {
                save->lastMarkFrame_ = mark->frame;
            }
        }
        save->lastMarkedGameFrame_ = match.runtime().time().gameFrameCount();
    } else {
        JournalHeader header;
        header.game = GameVersion();
        header.seed = match.runtime().random().seed();
        header.config = configDigest;
        save->lines_.push_back(JournalHeaderLine(header).dump());
    }
    MatchSave* self = save.get();
    save->commandListener_ = match.OnCommandApplied.AddListener(
        [self](const Command& command, const CommandResult& result, std::int64_t frame) {
            // A command that names nothing of this match changed nothing and would not replay.
            if (!IsAddressError(result.refusal)) {
                self->Add(JournalCommandLine(frame, command), true);
            }
        });
    save->paceListener_ = match.OnPaceChanged.AddListener([self] { self->Write(); });
    save->phaseListener_ = match.OnPhaseChanged.AddListener([self](MatchPhase, MatchPhase to) {
        if (to == MatchPhase::GameOver) {
            self->Remove();
        }
    });
    save->leaveListener_ = match.OnLeaving.AddListener([self] { self->Remove(); });
    GameManager* closing = &match;
    save->closingListener_ =
        match.OnClosing.AddListener([self, closing] { self->CloseWith(closing); });
    save->frameListener_ = match.runtime().AddLogicFrameListener([self] { self->MarkIfDue(); });
    save->dueListener_ =
        match.OnCommandDue.AddListener([self, closing] { self->TakeFirstMark(closing); });
    // A new match's first mark: the state it starts from, once every part of its scene has
    // started, before its first command or logic frame.
    save->firstMarkPending_ = continued == nullptr;
    if (continued == nullptr) {
        // The new match replaces any save; its own is written with its first mark.
        std::error_code ignored;
        std::filesystem::remove(save->path_, ignored);
    } else {
        save->Write();
    }
    return save;
}

MatchSave::~MatchSave() {
    Close();
    Detach();
}

void MatchSave::Detach() {
    if (GameManager* match = match_.get()) {
        match->OnCommandApplied.RemoveListener(commandListener_);
        match->OnPaceChanged.RemoveListener(paceListener_);
        match->OnPhaseChanged.RemoveListener(phaseListener_);
        match->OnLeaving.RemoveListener(leaveListener_);
        match->OnClosing.RemoveListener(closingListener_);
        match->OnCommandDue.RemoveListener(dueListener_);
        match->runtime().RemoveLogicFrameListener(frameListener_);
    }
    match_ = nullptr;
}

void MatchSave::Add(const nlohmann::ordered_json& line, bool write) {
    if (closed_) {
        return;
    }
    lines_.push_back(line.dump());
    lastLineIsMark_ = line.contains("mark");
    if (write) {
        Write();
    }
}

void MatchSave::TakeFirstMark(const GameManager* match) {
    if (!firstMarkPending_ || closed_ || match == nullptr) {
        return;
    }
    firstMarkPending_ = false;
    lastMarkFrame_ = match->CurrentFrame();
    Add(JournalMarkLine(lastMarkFrame_, StateHash(*match)), true);
}

void MatchSave::MarkIfDue() {
    GameManager* match = match_.get();
    if (match == nullptr || closed_) {
        return;
    }
    TakeFirstMark(match);
    const std::int64_t gameFrames = match->runtime().time().gameFrameCount();
    if (gameFrames > lastMarkedGameFrame_ &&
        gameFrames % JournalRecorder::kMarkEveryGameFrames == 0) {
        lastMarkedGameFrame_ = gameFrames;
        lastMarkFrame_ = match->CurrentFrame();
        Add(JournalMarkLine(lastMarkFrame_, StateHash(*match)), true);
    }
}

bool MatchSave::Write() {
    return WriteWith(match_.get());
}

bool MatchSave::WriteWith(const GameManager* match) {
    if (closed_ || firstMarkPending_) {
        return true;  // nothing to keep before the match's first mark
    }
    // Every write ends at a mark of the moment it is made, so a continued match goes on from
    // there even when nothing closed the game (a killed app, a closed browser tab).
    if (match != nullptr && (match->CurrentFrame() != lastMarkFrame_ || !lastLineIsMark_)) {
        lastMarkFrame_ = match->CurrentFrame();
        lines_.push_back(JournalMarkLine(lastMarkFrame_, StateHash(*match)).dump());
        lastLineIsMark_ = true;
    }
    std::string text;
    for (const std::string& line : lines_) {
        text += line;
        text += '\n';
    }
    nlohmann::ordered_json trailer;
    trailer["end"] = lines_.size();
    trailer["wave"] = match != nullptr ? match->GetWave() : 0;
    text += trailer.dump();
    text += '\n';
    std::string error;
    bool& told = match != nullptr ? match->runtime().Get<SaveFailureTold>().told : toldFailure_;
    if (engine::WriteFileSafely(path_, text, error)) {
        told = false;  // a later failure is told again
        return true;
    }
    if (!told) {
        told = true;
        if (match != nullptr) {
            match->runtime().log().Error("the match cannot be saved: " + error);
        }
        OnWriteFailed.Invoke(error);
    }
    return false;
}

void MatchSave::Close() {
    CloseWith(match_.get());
}

void MatchSave::CloseWith(GameManager* match) {
    if (closed_) {
        return;
    }
    TakeFirstMark(match);
    if (match != nullptr) {
        match->ApplyPending();
        const std::int64_t frame = match->CurrentFrame();
        if (frame != lastMarkFrame_) {
            Add(JournalMarkLine(frame, StateHash(*match)), false);
            lastMarkFrame_ = frame;
        }
    }
    WriteWith(match);
    closed_ = true;
    Detach();
}

void MatchSave::Remove() {
    if (closed_) {
        return;
    }
    closed_ = true;
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
    Detach();
}

}  // namespace skerry
