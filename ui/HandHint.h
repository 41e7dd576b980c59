#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace skerry {

// On the hand's strip: shows `Hint` while the hand holds no card, so an empty strip says what to
// do next.
class HandHint : public engine::Component {
public:
    engine::Ref<engine::GameObject> Hint;
    engine::Ref<engine::GameObject> Cards;  // the hand's cards are its children

protected:
    void Update() override;
};

}  // namespace skerry
