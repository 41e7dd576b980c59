#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/widgets/Button.h"
#include "engine/widgets/Image.h"
#include "engine/widgets/TextLabel.h"

namespace skerry {

// One card in the hand: a user-interface object cloned from a card template.
class HandCardBase : public engine::Component {
public:
    engine::Ref<engine::GameObject> CardBG;  // the card's face; moved up while selected
    engine::Ref<engine::Image> Picture;
    engine::Ref<engine::Button> Btn_Use;
    engine::Ref<engine::TextLabel> Text_Btn_Use;
    float SelectedOffsetY = 60.0f;

    bool GetSelected() const { return _selected; }
    // Shows the use button and lifts the face when selected; hides and lowers it otherwise.
    void SetSelected(bool selected);

protected:
    void HideUseButton();

    bool _selected = false;
};

}  // namespace skerry
