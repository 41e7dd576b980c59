#include "game/MatchSave.h"

#include <system_error>

#include "engine/core/Runtime.h"
#include "engine/core/SafeFile.h"
#include "game/GameManager.h"
#include "game/StateDump.h"

namespace skerry {

std::unique_ptr<MatchSave> MatchSave::Begin(GameManager& match, const std::filesystem::path& folder,
                                            const std::string& configDigest,
                                            const Journal* continued) {
    std::unique_ptr<MatchSave> save(new MatchSave());
    save->path_ = PathIn(folder);
    save->match_ = &match;
    if (continued != nullptr) {
        save->lines_ = JournalLines(*continued);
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
    save->frameListener_ = match.runtime().AddLogicFrameListener([self] { self->MarkIfDue(); });
    if (continued == nullptr) {
        // The new match's first mark: the state it starts from, at frame 0.
        save->Add(JournalMarkLine(match.CurrentFrame(), StateHash(match)), true);
        save->lastMarkFrame_ = match.CurrentFrame();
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
        match->runtime().RemoveLogicFrameListener(frameListener_);
    }
    match_ = nullptr;
}

void MatchSave::Add(const nlohmann::ordered_json& line, bool write) {
    if (closed_) {
        return;
    }
    lines_.push_back(line.dump());
    if (write) {
        Write();
    }
}

void MatchSave::MarkIfDue() {
    GameManager* match = match_.get();
    if (match == nullptr || closed_) {
        return;
    }
    const std::int64_t gameFrames = match->runtime().time().gameFrameCount();
    if (gameFrames > lastMarkedGameFrame_ &&
        gameFrames % JournalRecorder::kMarkEveryGameFrames == 0) {
        lastMarkedGameFrame_ = gameFrames;
        lastMarkFrame_ = match->CurrentFrame();
        Add(JournalMarkLine(lastMarkFrame_, StateHash(*match)), true);
    }
}

bool MatchSave::Write() {
    if (closed_) {
        return true;
    }
    const GameManager* match = match_.get();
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
    if (engine::WriteFileSafely(path_, text, error)) {
        return true;
    }
    if (!toldFailure_) {
        toldFailure_ = true;
        if (match != nullptr) {
            match->runtime().log().Error("the match cannot be saved: " + error);
        }
        OnWriteFailed.Invoke(error);
    }
    return false;
}

void MatchSave::Close() {
    if (closed_) {
        return;
    }
    if (GameManager* match = match_.get()) {
        match->ApplyPending();
        const std::int64_t frame = match->CurrentFrame();
        if (frame != lastMarkFrame_) {
            Add(JournalMarkLine(frame, StateHash(*match)), false);
            lastMarkFrame_ = frame;
        }
    }
    Write();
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
