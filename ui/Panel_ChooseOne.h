#pragma once

#include <functional>
#include <vector>

#include "cards/Card.h"
#include "config/PrefabDatabase.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace skerry {

// The choose-one panel that a paid draw opens: one button per offered card, in the offer's
// order. It shows the match's offer; a tap on a card tells `onTake` its place.
class Panel_ChooseOne : public engine::Component {
public:
    engine::Ref<engine::GameObject> Panel;  // the offered cards are its children

    // Replaces the shown cards with `offer`, each made from its template.
    void Show(const std::vector<Card>& offer, const PrefabDatabase& prefabs,
              std::function<void(int index)> onTake);
};

}  // namespace skerry
