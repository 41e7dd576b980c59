#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/TextLabel.h"

namespace skerry {

// One card in the hand, as the screen shows it: a user-interface object cloned from a card
// template. The hand view keeps it in step with the match's hand.
class HandCardBase : public engine::Component {
public:
    engine::Ref<engine::GameObject> CardBG;  // the card's face; moved up while selected
    engine::Ref<engine::Image> Picture;
    engine::Ref<engine::Button> Btn_Use;
    engine::Ref<engine::TextLabel> Text_Btn_Use;
    float SelectedOffsetY = 60.0f;

    bool GetSelected() const { return _selected; }
    // Lifts the face while selected; the use button shows when it can be used.
    void Show(bool selected, bool usable);

protected:
    void HideUseButton();

    bool _selected = false;
};

}  // namespace skerry
