#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/widgets/TextLabel.h"

namespace skerry {

class GameManager;

// What a tower is: its name, what it does (the row's Info) and what it is good at, for the
// raised tower card of the hand or for the built tower selected; or a raised event card's name
// and all it does. A hand card, and the tower's panel where the hand was, are too small for
// these, so they show in a box of their own above the Draw and Start buttons.
class CardInfoPanel : public engine::Component {
public:
    using ListedAs = CardInfoPanel;

    engine::Ref<engine::GameObject> Panel;  // shown and hidden; may be this object's own
    engine::Ref<engine::TextLabel> Text_Name;
    engine::Ref<engine::TextLabel> Text_Info;
    engine::Ref<engine::TextLabel> Text_Strength;

    void Refresh();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    engine::Ref<GameManager> _match;
    int _listener = 0;
    int _selectionListener = 0;
};

}  // namespace skerry
