/*
 * Keeps the fixed table of event cards and answers from it which rules an id follows, what range
 * its number may take and what value a newly offered card gets, and it also formats the numbers
 * the cards show. FindEvent turns an id into a place in the table, and EventValueRange and
 * DrawEventValue branch on the entry it finds. The table is constant and the functions keep no
 * state between calls, so the order of calls matters only through the random generator handed to
 * DrawEventValue.
 */
#include "cards/EventCatalogue.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/Format.h"
#include "engine/math/Saturating.h"

namespace skerry {

namespace {

using E = EventEffect;
using V = EventValue;
using O = EventOffer;

// A row gives id, effect, value rule and offer rule; DeepChill alone adds the fifth field, the
// number its Fixed rule returns. A new event needs its row at the place of its id and a larger
// kEventCount. With too few rows the array is filled up with entries of id 0, which InOrder
// rejects at compile time.
constexpr std::array<EventEntry, kEventCount> kCatalogue = {{
    {EventId::ArrowDamage, E::DamageForType, V::OneDecimal, O::Always},
    {EventId::BeamDamage, E::DamageForType, V::OneDecimal, O::Always},
    {EventId::BlastDamage, E::DamageForType, V::OneDecimal, O::Always},
    {EventId::FlameDamage, E::DamageForType, V::OneDecimal, O::Always},
    {EventId::MortarDamage, E::DamageForType, V::OneDecimal, O::Always},
    {EventId::FrostDamage, E::DamageForType, V::OneDecimal, O::Always},
    {EventId::TotemDamage, E::DamageForType, V::OneDecimal, O::Never},
    {EventId::SniperDamage, E::DamageForType, V::OneDecimal, O::Always},
    {EventId::AllDamage, E::DamageForAll, V::OneDecimal, O::Always},
    {EventId::ArrowRange, E::RadiusForType, V::OneDecimal, O::Always},
    {EventId::BeamRange, E::RadiusForType, V::OneDecimal, O::Always},
    {EventId::BlastRange, E::RadiusForType, V::OneDecimal, O::Always},
    {EventId::FlameRange, E::RadiusForType, V::OneDecimal, O::Always},
    {EventId::MortarRange, E::RadiusForType, V::OneDecimal, O::Always},
    {EventId::FrostRange, E::RadiusForType, V::OneDecimal, O::Always},
    {EventId::TotemRange, E::RadiusForType, V::OneDecimal, O::Always},
    {EventId::SniperRange, E::RadiusForType, V::OneDecimal, O::Always},
    {EventId::AllRange, E::RadiusForAll, V::OneDecimal, O::Always},
    {EventId::ArrowRate, E::ShotRateForType, V::OneDecimal, O::Always},
    {EventId::BeamRate, E::ShotRateForType, V::OneDecimal, O::Never},
    {EventId::BlastRate, E::ShotRateForType, V::OneDecimal, O::Always},
    {EventId::FlameRate, E::ShotRateForType, V::OneDecimal, O::Never},
    {EventId::MortarRate, E::ShotRateForType, V::OneDecimal, O::Always},
    {EventId::FrostRate, E::ShotRateForType, V::OneDecimal, O::Always},
    {EventId::TotemRate, E::ShotRateForType, V::OneDecimal, O::Never},
    {EventId::SniperRate, E::ShotRateForType, V::OneDecimal, O::Always},
    {EventId::AllRate, E::ShotRateForAll, V::OneDecimal, O::Always},
    {EventId::ExplosiveArrows, E::BulletRadiusForType, V::OneDecimal, O::Always},
    {EventId::WideShells, E::BulletRadiusForType, V::OneDecimal, O::Never},
    {EventId::ShatteringIce, E::BulletRadiusForType, V::OneDecimal, O::Always},
    {EventId::DeepChill, E::SlowForType, V::Fixed, O::Never, 0.8f},
    {EventId::HalfHealthWave, E::Store, V::Zero, O::Always},
    {EventId::HalfSpeedWave, E::Store, V::Zero, O::Always},
    {EventId::BountyWave, E::StoreValue, V::Whole, O::Always},
    {EventId::TreasureChest, E::AddCoins, V::HalfExplorePrice, O::Always},
    {EventId::TradeRoute, E::StoreValue, V::WholePlusStored, O::Always},
    {EventId::GentleHills, E::Store, V::Zero, O::WhileNotStored},
    {EventId::Highlands, E::Store, V::Zero, O::WhileNotStored},
    {EventId::Peaks, E::Store, V::Zero, O::WhileNotStored},
    {EventId::CheaperExplore, E::StoreValueAndReprice, V::ShareOfExplorePrice, O::Always},
    {EventId::Repair, E::Heal, V::Whole, O::WhileHurt},
    {EventId::SeaWall, E::AddMaxHealth, V::Whole, O::Always},
    {EventId::LighthouseKeeper, E::StoreValue, V::Whole, O::Always},
}};

// The catalogue lists every id once, in order, so an id finds its entry by place.
constexpr bool InOrder() {
    for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
        if (ToInt(kCatalogue[i].id) != static_cast<int>(i) + 1) {
            return false;
        }
    }
    return true;
}
static_assert(InOrder(), "the event catalogue lists the ids 1 to 43 in order");

// Nearest integer, exact halves to the even neighbour.
float RoundEven(float value) {
    // nearbyint follows the current rounding mode, by default nearest with halves to even: 2.5
    // gives 2 and 3.5 gives 4, where std::round would give 3 and 4.
    return std::nearbyint(value);
}

}  // namespace

const EventEntry* FindEvent(int id) {
    // Checked before the subtraction, since id 0 would become -1 and then a huge index once cast
    // to size_t.
    if (id < 1 || id > static_cast<int>(kCatalogue.size())) {
        return nullptr;
    }
    // Points into the static table, so it stays valid for the whole run and the caller must not
    // free it.
    return &kCatalogue[static_cast<std::size_t>(id - 1)];
}

ValueRange EffectValueRange(EventEffect effect) {
    switch (effect) {
        case EventEffect::DamageForType:
        case EventEffect::DamageForAll:
            return {0.0, kMaxDamageBonus, "a damage bonus"};
        case EventEffect::RadiusForType:
        case EventEffect::RadiusForAll:
            return {0.0, kMaxRadiusBonus, "a range bonus"};
        case EventEffect::BulletRadiusForType:
            return {0.0, kMaxRadiusBonus, "a splash radius"};
        case EventEffect::ShotRateForType:
        case EventEffect::ShotRateForAll:
            return {kMinShotRateFactor, kMaxShotRateFactor, "a factor of the rate of fire"};
        case EventEffect::SlowForType:
            return {0.0, 1.0, "a speed factor of the slow"};
        case EventEffect::None:
        case EventEffect::Store:
            return {0.0, 1.0, "a flag (its value is not read)"};
        case EventEffect::StoreValue:
        case EventEffect::StoreValueAndReprice:
        case EventEffect::AddCoins:
            return {0.0, kMaxEventCoins, "coins"};
        case EventEffect::Heal:
        case EventEffect::AddMaxHealth:
            return {0.0, kMaxEventHealth, "health"};
    }
    // Reached only by a value outside the enum; the default range contains nothing but 0.
    return {};
}

std::optional<ValueRange> EventValueRange(int id) {
    const EventEntry* entry = FindEvent(id);
    if (entry == nullptr) {
        return std::nullopt;
    }
    // Must come before the lookup by effect: this event shares StoreValue with BountyWave and
    // TradeRoute, whose numbers are coins, and would otherwise accept values up to 1000000 instead
    // of 1000.
    if (entry->id == EventId::LighthouseKeeper) {
        return ValueRange{0.0, kMaxEventHealth, "health"};  // healed at a wave's start
    }
    return EffectValueRange(entry->effect);
}

float DrawEventValue(const GameConfigDataEntity_Event& row, engine::Random& random,
                     int explorePrice, std::optional<float> storedSame) {
    const EventEntry* entry = FindEvent(row.ID);
    // An unknown id takes the Zero path, so entry is not null where the Fixed case reads it. Zero,
    // Fixed and HalfExplorePrice take no draw and leave the random sequence untouched.
    switch (entry != nullptr ? entry->value : EventValue::Zero) {
        case EventValue::OneDecimal:
            // A draw of 1.26 becomes 12.6, then 13, then 1.3.
            return RoundEven(random.Range(row.NumMin, row.NumMax) * 10.0f) / 10.0f;
        case EventValue::Fixed:
            return entry->fixedValue;
        case EventValue::Whole:
            return RoundEven(random.Range(row.NumMin, row.NumMax));
        case EventValue::HalfExplorePrice:
            // A price of 25 gives 12.5 and so 12, while 27 gives 13.5 and so 14.
            return RoundEven(static_cast<float>(explorePrice) / 2.0f);
        case EventValue::WholePlusStored: {
            const float drawn = RoundEven(random.Range(row.NumMin, row.NumMax));
            // Storing an event replaces its old value, so the sum has to be made here: a draw of
            // 3.4 with 5 stored gives 3 + 5 = 8.
            return drawn +
                   (storedSame ? static_cast<float>(engine::ClampToInt<int>(*storedSame)) : 0.0f);
        }
        case EventValue::ShareOfExplorePrice:
            // Rounds after multiplying: a share of 0.25 at price 50 gives 12.5 and so 12, whereas
            // rounding the share first would give 0.
            return RoundEven(random.Range(row.NumMin, row.NumMax) *
                             static_cast<float>(explorePrice));
        case EventValue::Zero:
            break;
    }
    return 0.0f;
}

std::string FillIntro(const std::string& intro, float value) {
    const std::string number = engine::FormatNumber(value);
    std::string text;
    std::size_t from = 0;
    // Searches the intro, not the text being built, so inserted numbers are not scanned again. For
    // "a{}b" the first hit is at 1, from moves to 3, and the tail "b" is appended after the loop.
    // An intro without a placeholder is copied whole.
    for (std::size_t at = intro.find("{}"); at != std::string::npos; at = intro.find("{}", from)) {
        text.append(intro, from, at - from).append(number);
        from = at + 2;
    }
    return text.append(intro, from, std::string::npos);
}

std::string ShotRateText(float shotRate) {
    // Compared before rounding, so a rate of 0.004 is shown as a number although it rounds to 0.
    if (shotRate == 0.0f) {
        return "Continuous";
    }
    return engine::FormatNumber(RoundEven(shotRate * 100.0f) / 100.0f);
}

}  // namespace skerry
