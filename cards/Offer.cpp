/*
 * Builds an offer by appending cards one at a time; the cards already in cards_ are what later
 * picks check to avoid repeats. Draw empties that list first, then picks by wave. Each pick takes
 * numbers from the shared random source, so changing the order of calls changes the offer that the
 * same random sequence gives.
 */
#include "cards/Offer.h"

#include <algorithm>

#include "cards/EventCatalogue.h"

namespace skerry {

namespace {

constexpr int kTowerTypes = 8;

}  // namespace

std::vector<Card> OfferDraw::Draw() {
    cards_.clear();
    const int wave = context_.wave;
    if (wave == 1) {
        AddTowerCard();
    } else if (wave <= 3) {
        AddTowerCard();
        AddTowerCard();
    } else {
        // Drawn before the first tower card takes its own number, though used only after it.
        const float r = random_.Range(0.0f, 1.0f);
        AddTowerCard();
        if (r <= 0.4f) {
            AddTowerCard();
        } else {
            AddEventCard();
        }
        AddEventCard();
    }
    return cards_;
}

void OfferDraw::AddTowerCard() {
    const std::vector<float> odds = config_.GetTowerCardOddsByWave(context_.wave);
    const float r = random_.Range(0.0f, 1.0f);
    const auto offered = [this](int type) {
        return std::any_of(cards_.begin(), cards_.end(),
                           [type](const Card& card) { return card.isTower() && card.id == type; });
    };
    int chosen = 0;
    for (std::size_t i = 0; i < odds.size(); ++i) {
        const int type = static_cast<int>(i) + 1;
        // With thresholds 0.5, 0.8, 1 a draw of 0.6 takes type 2, or type 3 if type 2 is already
        // offered.
        if (r <= odds[i] && !offered(type)) {
            chosen = type;
            break;
        }
    }
    for (int type = 1; chosen == 0 && type <= kTowerTypes; ++type) {
        if (!offered(type)) {
            chosen = type;
        }
    }
    // Draw adds at most three cards, so this needs direct calls that have already offered all
    // eight types.
    if (chosen == 0) {
        chosen = 1;
    }
    cards_.push_back(Card::OfTower(chosen, config_.GetTowerConfigData(chosen)));
}

bool OfferDraw::Acceptable(const GameConfigDataEntity_Event& row) const {
    const EventEntry* entry = FindEvent(row.ID);
    const EventOffer rule = entry != nullptr ? entry->offer : EventOffer::Always;
    if (row.NeedTower >= 1) {
        if (rule == EventOffer::Never) {
            return false;
        }
        if (!context_.towerTypeBuilt || !context_.towerTypeBuilt(row.NeedTower)) {
            return false;
        }
    } else {
        // Tests whether a value is present, so an event stored with value 0 still counts as
        // stored.
        if (rule == EventOffer::WhileNotStored && context_.storedEvent &&
            context_.storedEvent(row.ID)) {
            return false;
        }
        // With a maximum of 10, health 9 refuses the card and health 8 allows it.
        if (rule == EventOffer::WhileHurt && context_.hpMax - context_.hp < 2.0f) {
            return false;
        }
    }
    return !std::any_of(cards_.begin(), cards_.end(),
                        [&row](const Card& card) { return card.isEvent() && card.id == row.ID; });
}

void OfferDraw::AddEventCard() {
    const std::vector<GameConfigDataEntity_Event>& rows = config_.GetEventConfigDataList();
    const GameConfigDataEntity_Event* accepted = nullptr;
    for (int attempt = 0; attempt < kMaxEventAttempts && accepted == nullptr; ++attempt) {
        const float r = random_.Range(0.0f, 1.0f);
        for (const GameConfigDataEntity_Event& row : rows) {
            if (row.Odds >= r) {
                if (Acceptable(row)) {
                    accepted = &row;
                }
                // Stops even when the row was refused: the next attempt draws anew instead of
                // sliding to the following row, which would gain the refused row's share of the
                // odds.
                break;
            }
        }
    }
    if (accepted == nullptr) {
        AddTowerCard();  // nothing fits now: the offer still holds a card to take
        return;
    }
    const std::optional<float> storedSame =
        context_.storedEvent ? context_.storedEvent(accepted->ID) : std::nullopt;
    cards_.push_back(Card::OfEvent(
        accepted, DrawEventValue(*accepted, random_, context_.explorePrice, storedSame)));
}

}  // namespace skerry
