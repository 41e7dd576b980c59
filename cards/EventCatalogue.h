#pragma once

#include <optional>

#include "config/EventId.h"
#include "config/GameConfigData.h"
#include "engine/core/Random.h"

namespace skerry {

// What using an event card does.
enum class EventEffect {
    None,           // the card only leaves the hand
    DamageForType,  // every built tower of the row's NeedTower kind
    DamageForAll,   // every built tower but the totems
    RadiusForType,
    RadiusForAll,
    ShotRateForType,
    ShotRateForAll,  // every built tower that shoots
    BulletRadiusForType,
    SlowForType,
    Store,                 // stored as a flag, read later (a wave start, island generation)
    StoreValue,            // stored with its value
    StoreValueAndReprice,  // stored with its value; the explore buttons show the new price
    AddCoins,
    Heal,
    AddMaxHealth,
};

// How an offered card's value is drawn.
enum class EventValue {
    Zero,
    OneDecimal,           // NumMin to NumMax, to one decimal
    Fixed,                // the catalogue's fixed value
    Whole,                // NumMin to NumMax, a whole number
    HalfExplorePrice,     // half the exploration price
    WholePlusStored,      // a whole number plus the stored value of the same event
    ShareOfExplorePrice,  // NumMin to NumMax times the exploration price, a whole number
};

// When an event card may be offered, beyond the rule of its row's NeedTower (a card for one
// tower kind needs a tower of that kind on the map).
enum class EventOffer {
    Always,
    Never,           // a card for one kind that the offer leaves out
    WhileNotStored,  // stored once, never offered again
    WhileHurt,       // only when the home misses 2 health or more
};

struct EventEntry {
    EventId id;
    EventEffect effect;
    EventValue value;
    EventOffer offer;
    float fixedValue = 0.0f;
};

// The ids of the catalogue: 1 to kEventCount.
inline constexpr int kEventCount = 43;

// The catalogue entry of an event id; none for an id outside it (such a card does nothing).
const EventEntry* FindEvent(int id);

// The values of an event's number that the rules play with, bounds included: what the debug
// commands (`set event`, `bonus`) accept. Far beyond the configured draws, yet small enough that
// sums of them stay finite and the conversions to coins and health stay within an int.
struct ValueRange {
    double min = 0.0;
    double max = 0.0;
    const char* what = "";  // what the number is, for messages: "a damage bonus"
    bool Contains(double value) const { return value >= min && value <= max; }  // NaN: false
};
inline constexpr double kMaxDamageBonus = 1000.0;  // damage and damage a second
inline constexpr double kMaxRadiusBonus = 100.0;   // world units, range and splash
inline constexpr double kMinShotRateFactor = 0.1;  // a factor of the base rate of fire
inline constexpr double kMaxShotRateFactor = 10.0;
inline constexpr double kMaxEventCoins = 1000000.0;  // coins at once, a wave or a kill
inline constexpr double kMaxEventHealth = 1000.0;    // the home's health

// By what the effect does with the number.
ValueRange EffectValueRange(EventEffect effect);
// By the event's id: its effect's range, or, for an event stored with its value, the range of
// what the rules read it as (coins, health). None for an id outside the catalogue.
std::optional<ValueRange> EventValueRange(int id);

// The value of an offered event card, with the draws it needs from `random`: see EventValue.
// Halves go to the even neighbour.
float DrawEventValue(const GameConfigDataEntity_Event& row, engine::Random& random,
                     int explorePrice, std::optional<float> storedSame);

// The event's description with every "{}" replaced by the value in shortest form.
std::string FillIntro(const std::string& intro, float value);

// The shot rate as the cards show it: "Continuous" for 0, else rounded to two decimals.
std::string ShotRateText(float shotRate);

}  // namespace skerry
