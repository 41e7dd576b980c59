#pragma once

#include <cstdint>

#include "config/GameConfigData.h"

namespace skerry {

// A card of the hand or of an offer: a tower card of a tower row, or an event card of an event
// row with the value it was offered at. Rows are shared, read-only parts of the configuration.
struct Card {
    enum class Kind { Tower, Event };

    Kind kind = Kind::Tower;
    int id = 0;  // the row's ID, kept when the configuration has no such row
    const GameConfigDataEntity_Tower* tower = nullptr;
    const GameConfigDataEntity_Event* event = nullptr;
    float num = 0.0f;  // an event card's value
    // Tells cards of the hand apart while others join or leave it; 0 for an offered card.
    std::uint64_t serial = 0;

    bool isTower() const { return kind == Kind::Tower; }
    bool isEvent() const { return kind == Kind::Event; }

    static Card OfTower(int id, const GameConfigDataEntity_Tower* row) {
        Card card;
        card.kind = Kind::Tower;
        card.id = id;
        card.tower = row;
        return card;
    }
    static Card OfEvent(const GameConfigDataEntity_Event* row, float value) {
        Card card;
        card.kind = Kind::Event;
        card.id = row != nullptr ? row->ID : 0;
        card.event = row;
        card.num = value;
        return card;
    }
};

}  // namespace skerry
