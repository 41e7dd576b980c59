#pragma once

#include <memory>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/MatchSave.h"

namespace skerry {

class GameManager;

// Keeps a player's match saved in the user folder (MatchSave): a new match from its start, a
// continued one from the save it was played back from (Adopt). It writes the save at once when
// the window loses focus, the app goes to the background or the page is hidden, and a last mark
// when the match's scene goes (the app closes, the menu opens). A failed write is told once as
// a tip; play goes on. Matches played by commands (scripts, replays) and runs without a user
// folder save nothing.
class MatchKeeper : public engine::Component {
public:
    using ListedAs = MatchKeeper;

    static constexpr const char* kCannotKeepTip = "This match cannot be kept on this device.";

    // Saves from a continued match's save on.
    void Adopt(std::unique_ptr<MatchSave> save);
    MatchSave* save() const { return _save.get(); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void Watch();

    std::unique_ptr<MatchSave> _save;
    int _focusListener = -1;
};

}  // namespace skerry
