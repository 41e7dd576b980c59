#pragma once

#include <cstdint>
#include <map>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace skerry {

class GameManager;
class HandCardBase;

// The hand of cards on the screen: one card widget per card of the match's hand, newest first,
// the selected one lifted with its use button when it can be used. Tapping a card selects it
// (or puts it back); its use button uses it. Both go to the match as commands; the widgets
// follow the hand whenever it changes.
class HandView : public engine::Component {
public:
    engine::Ref<engine::GameObject> HandCard_Content;  // every card of the hand is a child of it

    // The widget of the hand's card at `index`, or none.
    HandCardBase* CardWidget(std::size_t index) const;
    // Brings the widgets in step with the hand.
    void Refresh();

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    HandCardBase* MakeWidget(std::size_t index);
    void OnToggle(std::uint64_t serial, bool on);
    int IndexOf(std::uint64_t serial) const;

    engine::Ref<GameManager> _match;
    std::map<std::uint64_t, engine::Ref<HandCardBase>> _widgets;  // by card serial
    int _listener = 0;
    bool _syncing = false;  // the widgets are set from the hand, not tapped
};

}  // namespace skerry
