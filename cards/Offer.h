#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "cards/Card.h"
#include "config/GameConfigDataManager.h"
#include "engine/core/Random.h"

namespace skerry {

// What a paid draw's offer depends on, besides the configuration and the random source.
struct OfferContext {
    int wave = 1;
    float hp = 0.0f;
    float hpMax = 0.0f;
    int explorePrice = 0;
    // Whether a tower of that kind stands on the map; whether an event is stored, and its value.
    std::function<bool(int towerType)> towerTypeBuilt;
    std::function<std::optional<float>(int eventId)> storedEvent;
};

// The cards of a paid draw, in the order they are shown: one tower card at wave 1, two up to
// wave 3, and from wave 4 a tower card, then a tower card (chance 0.4) or an event card, then an
// event card. Never the same tower or event twice. The draws come from `random` in a fixed
// order, each event card's value drawn right after it is chosen.
class OfferDraw {
public:
    static constexpr int kMaxEventAttempts = 3000;

    OfferDraw(const GameConfigDataManager& config, engine::Random& random, OfferContext context)
        : config_(config), random_(random), context_(std::move(context)) {}

    std::vector<Card> Draw();

    // A tower card by the wave's cumulative odds, never one already offered; when the draw lies
    // above every threshold or finds only offered types, the first type not yet offered.
    void AddTowerCard();
    // An event card by the event table's cumulative odds, among those that make sense now; when
    // 3000 attempts find none, a tower card instead, so the offer stays usable.
    void AddEventCard();

    const std::vector<Card>& cards() const { return cards_; }

private:
    bool Acceptable(const GameConfigDataEntity_Event& row) const;

    const GameConfigDataManager& config_;
    engine::Random& random_;
    OfferContext context_;
    std::vector<Card> cards_;
};

}  // namespace skerry
