#pragma once

#include <vector>

#include "config/GameConfigData.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace skerry {

// The choose-one panel that a paid card draw opens.
class Panel_ChooseOne : public engine::Component {
public:
    engine::Ref<engine::GameObject> Panel;  // the offered cards are its children

    static constexpr int kMaxEventAttempts = 3000;

    // Replaces the offered cards: one tower card at wave 1, two up to wave 3, and from wave 4 a
    // tower card, then a tower card (chance 0.4) or an event card, then an event card.
    void refresh();
    // A tower card by the wave's cumulative odds, never one already offered; when the draw lies
    // above every threshold or finds only offered types, the first type not yet offered.
    void GenerateTowerCard();
    // An event card by the event table's cumulative odds, among those that make sense now; when
    // 3000 attempts find none, a tower card instead, so the offer stays usable.
    void GenerateEventCard();
    const std::vector<int>& OfferedTowers() const { return _existTowerCardIDList; }
    const std::vector<int>& OfferedEvents() const { return _existEventDataIDList; }

private:
    bool Acceptable(const GameConfigDataEntity_Event& row) const;

    std::vector<int> _existTowerCardIDList;
    std::vector<int> _existEventDataIDList;
};

}  // namespace skerry
