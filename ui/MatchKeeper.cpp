/*
 * Holds the running match's save and decides when it is written. The save is either begun in Start
 * or handed over through Adopt; both lead to Watch, which hooks up the failure tip and a write on
 * lost focus, and OnDestroy closes it.
 */
#include "ui/MatchKeeper.h"

#include "engine/core/Runtime.h"
#include "engine/platform/PointerInput.h"
#include "game/GameManager.h"
#include "game/SavedMatch.h"
#include "game/UserFolder.h"
#include "ui/Hud.h"
#include "ui/PaceControls.h"
#include "ui/Panel_Tips.h"
#include "ui/Texts.h"

namespace skerry {

void MatchKeeper::Start() {
    const UserFolder& folder = runtime().Get<UserFolder>();
    GameManager* match = GameManager::instance(runtime());
    // A save adopted before Start is kept; no new one is begun over it.
    if (_save || match == nullptr || !folder.keeps() || !runtime().Get<AutoPause>().enabled ||
        runtime().Get<ContinueRequest>().replaying) {
        return;
    }
    _save = MatchSave::Begin(*match, folder.path, folder.configDigest);
    Watch();
}

void MatchKeeper::Adopt(std::unique_ptr<MatchSave> save) {
    _save = std::move(save);
    Watch();
}

void MatchKeeper::Watch() {
    if (!_save) {
        return;
    }
    // The failure listener captures the runtime, not this, so it does not depend on the keeper.
    engine::Runtime* owner = &runtime();
    _save->OnWriteFailed.AddListener([owner](const std::string&) {
        for (Hud* hud : owner->All<Hud>()) {
            if (Panel_Tips* tips = hud->Panel_Tips.get()) {
                tips->AddTip(Text(*owner, kCannotKeepTip), Hud::kTipSeconds);
            }
        }
    });
    // A negative handle means not listening, so a second Watch adds no second focus listener.
    if (_focusListener < 0) {
        _focusListener = runtime().Get<engine::PointerInput>().FocusLost.AddListener([this] {
            if (_save) {
                _save->Write();
            }
        });
    }
}

void MatchKeeper::OnDestroy() {
    if (_focusListener >= 0) {
        runtime().Get<engine::PointerInput>().FocusLost.RemoveListener(_focusListener);
        _focusListener = -1;
    }
    if (_save) {
        _save->Close();  // a last mark where the match stands (nothing after a removal)
        _save.reset();
    }
}

}  // namespace skerry
