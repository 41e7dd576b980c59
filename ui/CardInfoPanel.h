#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/widgets/TextLabel.h"

namespace skerry {

class GameManager;

// What the raised tower card of the hand is: its name, what it does (the row's Info) and what it
// is good at. A hand card is too small for these, so they show beside the hand while a tower card
// is raised and the hand is on screen (no built tower selected).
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
};

}  // namespace skerry
