#include "config/GameConfigLoader.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <system_error>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "config/EventId.h"
#include "config/PrefabDatabase.h"
#include "engine/core/AssetFiles.h"
#include "engine/core/Hash.h"
#include "engine/core/NumberText.h"

namespace skerry {
namespace {

// Ordered, so that the first fault reported is the first one in the file.
using Json = nlohmann::ordered_json;

constexpr int kTowerTypeCount = 8;
constexpr int kEnemyTypeCount = 20;
static_assert(std::tuple_size_v<decltype(GameConfigDataEntity_TowerCardOdds::Tower)> ==
              kTowerTypeCount);
static_assert(std::tuple_size_v<decltype(GameConfigDataEntity_Wave::EnemyNum)> == kEnemyTypeCount);

// Carries the finished message up to ParseGameConfig, which turns it into the result.
class ConfigFault : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::string Number(float value) {
    return engine::ShortestText(value);
}

std::string Kind(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "a number";
        default:
            return "an unreadable value";
    }
}

// Where a fault lies, from the file down to one cell.
struct Place {
    explicit Place(std::string_view sourceName, std::string_view tableName = {},
                   std::string_view keyColumnName = {})
        : source(sourceName), table(tableName), keyColumn(keyColumnName) {}

    std::string_view source;
    std::string_view table;
    std::string_view keyColumn;
    std::size_t row = 0;  // 1-based position in the table; 0 for the table as a whole
    std::optional<int> key;
    std::string column;

    Place Row(std::size_t position, std::optional<int> keyValue) const {
        Place place = *this;
        place.row = position;
        place.key = keyValue;
        place.column.clear();
        return place;
    }

    Place Column(std::string name) const {
        Place place = *this;
        place.column = std::move(name);
        return place;
    }

    std::string Describe(std::string_view problem) const {
        std::string message(source);
        if (!table.empty()) {
            message += ": table ";
            message += table;
        }
        if (row > 0) {
            message += ", row " + std::to_string(row);
            if (key) {
                message += " (" + std::string(keyColumn) + " " + std::to_string(*key) + ")";
            }
        }
        if (!column.empty()) {
            message += ", column " + column;
        }
        message += ": ";
        message += problem;
        return message;
    }

    [[noreturn]] void Fail(std::string_view problem) const { throw ConfigFault(Describe(problem)); }
};

// Readers return what is wrong with a cell, or nothing once the value is stored.

std::string Read(const Json& cell, int& out) {
    if (cell.is_number_integer()) {
        const bool fits =
            cell.is_number_unsigned()
                ? cell.get<std::uint64_t>() <= std::uint64_t{std::numeric_limits<int>::max()}
                : cell.get<std::int64_t>() >= std::numeric_limits<int>::min() &&
                      cell.get<std::int64_t>() <= std::numeric_limits<int>::max();
        if (!fits) {
            return "expected a 32-bit integer, found " + cell.dump();
        }
        out = cell.get<int>();
        return {};
    }
    return "expected an integer, found " + (cell.is_number() ? cell.dump() : Kind(cell));
}

std::string Read(const Json& cell, float& out) {
    if (!cell.is_number()) {
        return "expected a number, found " + Kind(cell);
    }
    const double value = cell.get<double>();
    if (value > std::numeric_limits<float>::max() || value < -std::numeric_limits<float>::max()) {
        return "the number " + cell.dump() + " is too large";
    }
    out = static_cast<float>(value);
    return {};
}

std::string Read(const Json& cell, std::string& out) {
    if (!cell.is_string()) {
        return "expected a string, found " + Kind(cell);
    }
    out = cell.get<std::string>();
    return {};
}

// One element of an array member, for the numbered columns (Tower_1 ... , EnemyNum_1 ...).
template <class Row, class T, std::size_t N>
struct Element {
    std::array<T, N> Row::*array;
    std::size_t index;
};

template <class Row>
using Field =
    std::variant<int Row::*, float Row::*, std::string Row::*, Element<Row, float, kTowerTypeCount>,
                 Element<Row, int, kEnemyTypeCount>>;

template <class Row, class T>
T& Slot(Row& row, T Row::*member) {
    return row.*member;
}

template <class Row, class T, std::size_t N>
T& Slot(Row& row, const Element<Row, T, N>& element) {
    return (row.*element.array)[element.index];
}

// Whether a row type has the numbered columns a field kind stands for. Every row's field variant
// lists both numbered kinds; reading is only instantiated for the ones the row really has.
template <class Row, class Kind>
constexpr bool kRowHasField = true;
template <class Row>
constexpr bool kRowHasField<Row, Element<Row, float, kTowerTypeCount>> =
    std::is_same_v<Row, GameConfigDataEntity_TowerCardOdds>;
template <class Row>
constexpr bool kRowHasField<Row, Element<Row, int, kEnemyTypeCount>> =
    std::is_same_v<Row, GameConfigDataEntity_Wave>;

template <class Row>
struct Column {
    std::string name;
    Field<Row> field;
};

template <class Row, class T, std::size_t N>
void AddNumberedColumns(std::vector<Column<Row>>& columns, std::string_view prefix,
                        std::array<T, N> Row::*array) {
    for (std::size_t i = 0; i < N; ++i) {
        columns.push_back(
            {std::string(prefix) + std::to_string(i + 1), Element<Row, T, N>{array, i}});
    }
}

template <class Row>
struct Table {
    std::string name;
    std::vector<Row> GameConfigData::*rows;
    std::vector<Column<Row>> columns;  // the first is the key: an int, unique within the table
    // Checks of one complete row; previous is the row before it in the table, if any.
    std::function<void(const Row& row, const Row* previous, const GameConfigData& data,
                       const Place& place)>
        checkRow;
    std::function<void(const std::vector<Row>& rows, const Place& place)> checkTable;
};

template <class Row>
void RequireRows(const std::vector<Row>& rows, const Place& place) {
    if (rows.empty()) {
        place.Fail("the table is empty; the game needs at least one row");
    }
}

template <class Row>
void RequireIds(const std::vector<Row>& rows, int count, const std::string& what,
                const Place& place) {
    for (int id = 1; id <= count; ++id) {
        if (std::none_of(rows.begin(), rows.end(), [id](const Row& row) { return row.ID == id; })) {
            place.Fail("no row for " + what + " ID " + std::to_string(id) + "; the game needs " +
                       what + " IDs 1 to " + std::to_string(count));
        }
    }
}

void RequireThreshold(float value, const Place& place) {
    if (value < 0.0f || value > 1.0f) {
        place.Fail("threshold " + Number(value) + " lies outside 0 to 1");
    }
}

// What the game plays with. Every number column has a rule: the range of values the game's play
// code handles, by the kind of the row where the kinds differ. The loader refuses any value
// outside it, and DescribeConfigColumns prints the same rules, so the table cannot drift from
// the checks.

struct Bound {
    double low = 0.0;
    bool lowOpen = false;  // above `low` rather than at least
    double high = 0.0;
};

bool Within(double value, const Bound& bound) {
    // Written so that a NaN is outside every bound.
    return (bound.lowOpen ? value > bound.low : value >= bound.low) && value <= bound.high;
}

std::string BoundNumber(double value) {
    if (value == std::floor(value) && std::fabs(value) < 1e15) {
        return std::to_string(static_cast<long long>(value));
    }
    return engine::ShortestText(value);
}

std::string DescribeBound(const Bound& bound) {
    if (!bound.lowOpen && bound.low == bound.high) {
        return "exactly " + BoundNumber(bound.low);
    }
    return std::string(bound.lowOpen ? "above " : "at least ") + BoundNumber(bound.low) +
           " and at most " + BoundNumber(bound.high);
}

// "IDs 1 to 9", "IDs 34 and 36", "ID 40", "IDs 31 to 33, 35 and 37 to 39".
std::string DescribeIds(const std::vector<int>& ids) {
    std::vector<std::string> runs;
    for (std::size_t i = 0; i < ids.size();) {
        std::size_t j = i;
        while (j + 1 < ids.size() && ids[j + 1] == ids[j] + 1) {
            ++j;
        }
        if (j == i) {
            runs.push_back(std::to_string(ids[i]));
        } else if (j == i + 1) {
            runs.push_back(std::to_string(ids[i]));
            runs.push_back(std::to_string(ids[j]));
        } else {
            runs.push_back(std::to_string(ids[i]) + " to " + std::to_string(ids[j]));
        }
        i = j + 1;
    }
    std::string text = ids.size() == 1 ? "ID " : "IDs ";
    for (std::size_t k = 0; k < runs.size(); ++k) {
        if (k > 0) {
            text += k + 1 == runs.size() ? " and " : ", ";
        }
        text += runs[k];
    }
    return text;
}

// The tower kinds (IDs, which are also the kinds of their templates) that fire projectiles:
// they lead their target by the flight time, distance / BulletSpeed (towers/ArrowTower.cpp,
// MortarTower.cpp, FrostTower.cpp, SniperTower.cpp and TowerBase::LeadTarget).
constexpr std::array<int, 4> kProjectileKinds = {1, 5, 6, 8};
// The kinds that slow enemies: the frost tower's ice balls and the slowing totem's aura.
constexpr std::array<int, 2> kSlowingKinds = {6, 7};
// The kinds that arc their projectiles over BulletTopHeight: the arrow tower and the mortar.
constexpr std::array<int, 2> kArcingKinds = {1, 5};

template <std::size_t N>
bool IsOneOf(const std::array<int, N>& kinds, int kind) {
    return std::find(kinds.begin(), kinds.end(), kind) != kinds.end();
}

template <std::size_t N>
std::vector<int> AsVector(const std::array<int, N>& kinds) {
    return {kinds.begin(), kinds.end()};
}

constexpr int kLastEventId = ToInt(EventId::LighthouseKeeper);

// The targeting rules a tower row may name (towers/TowerBase.h, GET_TARGET_ENEMY_LIKE).
constexpr std::array<const char*, 4> kTargetRules = {"ClosestToUserHome", "ClosestToThisTower",
                                                     "AnyOne", "InRadius"};

struct BoundCase {
    std::string when;                      // appended to the range: "for a tower that ..."
    std::function<bool(int key)> applies;  // of the row's key; null: every row
    Bound bound;
};

struct NumberRule {
    std::string table;
    std::string column;  // "EnemyNum_k" stands for every numbered column EnemyNum_1 ...
    bool integer = false;
    std::vector<BoundCase> cases;  // the first that applies; the last applies to every row
    std::string why;
};

// A column the game reads as text or as a reference: what it accepts, checked in the tables'
// row checks below with the same constants.
struct TextRule {
    std::string table;
    std::string column;
    std::string accepted;
    std::string why;
};

BoundCase Always(Bound bound) {
    return {"", nullptr, bound};
}

// The coin and count bounds leave room for a long match: a wave holds at most 20 enemies of
// each of the 20 types (400), each dropping at most 2000 coins plus a bounty of at most 100, so
// a wave's kills pay at most 840,000 coins and more than 2,500 waves of them, none spent, still
// fit the 32-bit coin count (2,147,483,647).
constexpr int kMaxEnemiesOfATypeInAWave = 20;
constexpr int kMaxCoinDrop = 2000;
constexpr int kMaxBounty = 100;

const std::vector<NumberRule>& NumberRules() {
    static const std::vector<NumberRule> rules = [] {
        const auto projectile = [](int kind) { return IsOneOf(kProjectileKinds, kind); };
        const auto slowing = [](int kind) { return IsOneOf(kSlowingKinds, kind); };
        const auto eventUse = [](EventNumberUse use) {
            return [use](int id) { return EventNumberUseOf(id) == use; };
        };
        const auto eventIds = [](EventNumberUse use) {
            std::vector<int> ids;
            for (int id = 1; id <= kLastEventId; ++id) {
                if (EventNumberUseOf(id) == use) {
                    ids.push_back(id);
                }
            }
            return DescribeIds(ids);
        };
        const auto eventValue = [&](const std::string& column) {
            using U = EventNumberUse;
            const auto useCase = [&](U use, const std::string& what, Bound bound) {
                return BoundCase{"for " + what + " (" + eventIds(use) + ")", eventUse(use), bound};
            };
            return NumberRule{
                "Event",
                column,
                false,
                {useCase(U::Damage, "an event adding damage", {0, false, 1000}),
                 useCase(U::Range, "an event adding range", {0, false, 10}),
                 useCase(U::RateFactor, "an event multiplying the rate of fire", {0.1, false, 10}),
                 useCase(U::SplashRadius, "an event giving a splash radius", {0, false, 10}),
                 useCase(U::Coins, "an event paying coins", {0, false, kMaxBounty}),
                 useCase(U::PriceShare, "an event taking a share off a price", {0, false, 1}),
                 useCase(U::Health, "an event giving the home health", {0, false, 100}),
                 useCase(U::Unused, "an event whose value the game fixes or has none",
                         {0, false, 1000})},
                "How each event uses its value: a damage or a range is added to towers, a rate "
                "factor multiplies their base rate (a factor of 0 would stop them), coins are a "
                "bounty per enemy or a payment at every wave start (bounded with CoinDrop so that "
                "coins cannot overflow), a share is taken off the exploration price, health "
                "goes to the home. The value is drawn between NumMin and NumMax."};
        };
        return std::vector<NumberRule>{
            {"Tower",
             "ID",
             true,
             {Always({1, false, kTowerTemplateCount})},
             "The ID is the tower's kind: the game has a template for kinds 1 to 8."},
            {"Tower",
             "ShotRateSec",
             false,
             {Always({0, false, 60})},
             "Seconds: the arrow tower's draw and the sniper's cool-down."},
            {"Tower",
             "ShotRate",
             false,
             {Always({0, false, 60})},
             "Shots a second (0 for the towers that fire continuously): at most one a logic "
             "frame."},
            {"Tower",
             "ShotRateMax",
             false,
             {Always({0, false, 60})},
             "The cap of the rate of fire that events raise."},
            {"Tower",
             "BulletSpeed",
             false,
             {{"for a tower that fires projectiles (" + DescribeIds(AsVector(kProjectileKinds)) +
                   ")",
               projectile, Bound{0.1, false, 1000}},
              {"for a tower that fires none", nullptr, Bound{0, false, 1000}}},
             "Cells a second. A projectile's flight time is its distance divided by this speed, "
             "and the tower leads its target by that time: a speed near 0 makes an endless "
             "flight."},
            {"Tower",
             "BulletTopHeight",
             false,
             {Always({0, false, 100})},
             "The top of the arc of the arrow tower's and the mortar's projectiles (" +
                 DescribeIds(AsVector(kArcingKinds)) + "), in cells."},
            {"Tower",
             "BulletRadius",
             false,
             {Always({0, false, 30})},
             "The mortar's blast and the flame tower's splash, in cells."},
            {"Tower",
             "DamageSec",
             false,
             {Always({0, false, 1000000})},
             "Damage a second of the beam and flame towers (shown on the cards for all): a "
             "negative damage would heal enemies above their maximum."},
            {"Tower",
             "Damage",
             false,
             {Always({0, false, 1000000})},
             "Damage a hit: a negative damage would heal enemies above their maximum."},
            {"Tower",
             "Radius",
             false,
             {Always({0.1, false, 30})},
             "The range, in cells; the arcs are scaled by it."},
            {"Tower",
             "SlowSpeedPercent",
             false,
             {{"for a tower that slows (" + DescribeIds(AsVector(kSlowingKinds)) + ")", slowing,
               Bound{0.1, false, 1}},
              {"for a tower that does not slow", nullptr, Bound{0, false, 1}}},
             "A speed multiplier of the enemies it slows: 1 leaves them at full speed, near 0 "
             "would hold them in the aura for ever."},
            {"Tower", "EffectDuration", false, {Always({0, false, 60})}, "Seconds the slow lasts."},

            {"Enemy",
             "ID",
             true,
             {Always({1, false, 20})},
             "The game has enemy types 1 to 20 (the Wave table's EnemyNum_1 to EnemyNum_20)."},
            {"Enemy",
             "HPMax",
             true,
             {Always({1, false, 1000000})},
             "Health: an enemy without health would wait with less than none. At most a "
             "million, which a float holds exactly."},
            {"Enemy",
             "CoinDrop",
             true,
             {Always({0, false, kMaxCoinDrop})},
             "Coins for a kill; with the bounty and the wave sizes bounded, more than 2,500 "
             "waves of kills fit the 32-bit coin count."},
            {"Enemy",
             "MoveSpeed",
             false,
             {Always({0.05, false, 20})},
             "Path segments a second: at 0 the wave walks for ever; a third of a segment a "
             "logic frame at most."},
            {"Enemy",
             "RotateSpeed",
             false,
             {Always({0, false, 60})},
             "How fast it turns toward the road ahead: at 60 it turns at once in a logic frame."},
            {"Enemy",
             "Damage",
             true,
             {Always({0, false, 1000})},
             "Health the home loses when the enemy reaches it."},

            {"TowerCardOdds",
             "Wave",
             true,
             {Always({1, false, 1000000})},
             "The wave the row is for; later waves take the last row."},

            {"Wave",
             "Wave",
             true,
             {Always({1, false, 1000000})},
             "The wave the row is for; later waves take the last row."},
            {"Wave",
             "EnemyNum_k",
             true,
             {Always({0, false, kMaxEnemiesOfATypeInAWave})},
             "Enemies of type k in the wave: at most 400 a wave, which bounds the coins of a "
             "wave and the work of a frame."},

            {"Event",
             "ID",
             true,
             {Always({1, false, kLastEventId})},
             "The events the game knows (config/EventId.h)."},
            eventValue("NumMin"),
            eventValue("NumMax"),
        };
    }();
    return rules;
}

bool ColumnMatches(const std::string& ruleColumn, const std::string& column) {
    if (ruleColumn == column) {
        return true;
    }
    if (ruleColumn.size() < 2 || !ruleColumn.ends_with("_k")) {
        return false;
    }
    const std::string prefix = ruleColumn.substr(0, ruleColumn.size() - 1);
    return column.size() > prefix.size() && column.starts_with(prefix) &&
           std::all_of(column.begin() + static_cast<std::ptrdiff_t>(prefix.size()), column.end(),
                       [](char c) { return c >= '0' && c <= '9'; });
}

const NumberRule* FindNumberRule(std::string_view table, const std::string& column) {
    for (const NumberRule& rule : NumberRules()) {
        if (rule.table == table && ColumnMatches(rule.column, column)) {
            return &rule;
        }
    }
    return nullptr;
}

// What is wrong with `value` in the column, or nothing. `key` is the row's key (the kind).
std::string CheckNumber(std::string_view table, const std::string& column, int key, double value,
                        const std::string& valueText) {
    const NumberRule* rule = FindNumberRule(table, column);
    if (rule == nullptr) {
        return {};
    }
    for (const BoundCase& bound : rule->cases) {
        if (bound.applies && !bound.applies(key)) {
            continue;
        }
        if (Within(value, bound.bound)) {
            return {};
        }
        return column + " " + valueText +
               " is outside what the game plays with: " + DescribeBound(bound.bound) +
               (bound.when.empty() ? "" : " " + bound.when);
    }
    return {};
}

// "Prefabs/Towers/Tower_" of "Prefabs/Towers/Tower_1".
std::string TemplateStem(std::string name) {
    while (!name.empty() && name.back() >= '0' && name.back() <= '9') {
        name.pop_back();
    }
    return name;
}

std::string TemplateList(const char* what, int count, std::string (*name)(int)) {
    return std::string("the ") + what + " templates are " + name(1) + " to " + name(count);
}

std::string TargetRuleList() {
    std::string list;
    for (std::size_t i = 0; i < kTargetRules.size(); ++i) {
        list += std::string(i == 0                         ? ""
                            : i + 1 == kTargetRules.size() ? " or "
                                                           : ", ") +
                kTargetRules[i];
    }
    return list;
}

const std::vector<TextRule>& TextRules() {
    static const std::vector<TextRule> rules = [] {
        std::string targets;
        for (std::size_t i = 0; i < kTargetRules.size(); ++i) {
            targets += std::string(i == 0                         ? ""
                                   : i + 1 == kTargetRules.size() ? " or "
                                                                  : ", ") +
                       "`" + kTargetRules[i] + "`";
        }
        return std::vector<TextRule>{
            {"Tower", "NameEN", "any text", "The card's and the panel's name."},
            {"Tower", "NameCN", "any text", "The name in Chinese."},
            {"Tower", "GetTargetEnemyLike", "one of " + targets,
             "Which enemy in range the tower aims at."},
            {"Tower", "PrefabPath",
             "`" + TemplateStem(TowerTemplateName(1)) + "<ID>`: the template of the row's own kind",
             "The template is the tower's behaviour, and the game treats the row's ID as its "
             "kind (events and tallies go by it)."},
            {"Tower", "CardImgPath", "a resource path inside the assets (relative, without `..`)",
             "The card's picture."},
            {"Tower", "Info", "any text", "The card's description."},
            {"Enemy", "NameEN", "any text", "The enemy's name."},
            {"Enemy", "NameCN", "any text", "The name in Chinese."},
            {"Enemy", "Info", "any text", "Its description."},
            {"Enemy", "PrefabPath",
             "one of `" + EnemyTemplateName(1) + "` to `" + EnemyTemplateName(kEnemyTemplateCount) +
                 "`",
             "The enemy's look: any of the enemy templates."},
            {"TowerCardOdds", "Tower_k",
             "at least 0 and at most 1, not below the column before; Tower_8 exactly 1",
             "Cumulative thresholds of the draw of the tower kinds."},
            {"Event", "NameEN", "any text", "The card's name."},
            {"Event", "NameCN", "any text", "The name in Chinese."},
            {"Event", "IntroEN", "any text; `{}` stands for the value", "The card's text."},
            {"Event", "IntroCN", "any text; `{}` stands for the value", "The text in Chinese."},
            {"Event", "NeedTower", "0 (no tower) or the ID of a row of table Tower",
             "The tower the card needs built before it is offered."},
            {"Event", "Odds",
             "at least 0 and at most 1, not below the row before; the last row exactly 1",
             "Cumulative thresholds of the draw of the events, in table order."},
        };
    }();
    return rules;
}

Table<GameConfigDataEntity_Tower> TowerTable() {
    using R = GameConfigDataEntity_Tower;
    return {
        "Tower",
        &GameConfigData::Tower,
        {{"ID", &R::ID},
         {"NameEN", &R::NameEN},
         {"NameCN", &R::NameCN},
         {"ShotRateSec", &R::ShotRateSec},
         {"ShotRate", &R::ShotRate},
         {"ShotRateMax", &R::ShotRateMax},
         {"BulletSpeed", &R::BulletSpeed},
         {"BulletTopHeight", &R::BulletTopHeight},
         {"BulletRadius", &R::BulletRadius},
         {"DamageSec", &R::DamageSec},
         {"Damage", &R::Damage},
         {"Radius", &R::Radius},
         {"SlowSpeedPercent", &R::SlowSpeedPercent},
         {"EffectDuration", &R::EffectDuration},
         {"GetTargetEnemyLike", &R::GetTargetEnemyLike},
         {"PrefabPath", &R::PrefabPath},
         {"CardImgPath", &R::CardImgPath},
         {"Info", &R::Info}},
        [](const R& row, const R*, const GameConfigData&, const Place& place) {
            if (std::none_of(kTargetRules.begin(), kTargetRules.end(),
                             [&row](const char* name) { return row.GetTargetEnemyLike == name; })) {
                place.Column("GetTargetEnemyLike")
                    .Fail("GetTargetEnemyLike '" + row.GetTargetEnemyLike +
                          "' is no targeting rule the game knows: one of " + TargetRuleList());
            }
            // The template is the tower's behaviour; the game takes the ID for its kind.
            if (row.PrefabPath != TowerTemplateName(row.ID)) {
                place.Column("PrefabPath")
                    .Fail("PrefabPath '" + row.PrefabPath + "' names no template of tower kind " +
                          std::to_string(row.ID) + ": it must be " + TowerTemplateName(row.ID) +
                          " (" + TemplateList("tower", kTowerTemplateCount, TowerTemplateName) +
                          ", and the game takes a tower's ID for its kind)");
            }
            // The card shows this picture; the asset lookup would refuse it only in a match.
            if (auto problem = engine::CheckResourcePath(row.CardImgPath)) {
                place.Column("CardImgPath")
                    .Fail("the picture path '" + row.CardImgPath + "' is refused: " + *problem);
            }
        },
        [](const std::vector<R>& rows, const Place& place) {
            RequireIds(rows, kTowerTypeCount, "tower", place);
        }};
}

Table<GameConfigDataEntity_Enemy> EnemyTable() {
    using R = GameConfigDataEntity_Enemy;
    return {"Enemy",
            &GameConfigData::Enemy,
            {{"ID", &R::ID},
             {"NameEN", &R::NameEN},
             {"NameCN", &R::NameCN},
             {"HPMax", &R::HPMax},
             {"CoinDrop", &R::CoinDrop},
             {"MoveSpeed", &R::MoveSpeed},
             {"RotateSpeed", &R::RotateSpeed},
             {"Damage", &R::Damage},
             {"Info", &R::Info},
             {"PrefabPath", &R::PrefabPath}},
            [](const R& row, const R*, const GameConfigData&, const Place& place) {
                bool known = false;
                for (int kind = 1; kind <= kEnemyTemplateCount && !known; ++kind) {
                    known = row.PrefabPath == EnemyTemplateName(kind);
                }
                if (!known) {
                    place.Column("PrefabPath")
                        .Fail("PrefabPath '" + row.PrefabPath + "' names no enemy template: " +
                              TemplateList("enemy", kEnemyTemplateCount, EnemyTemplateName));
                }
            },
            [](const std::vector<R>& rows, const Place& place) {
                RequireIds(rows, kEnemyTypeCount, "enemy", place);
            }};
}

Table<GameConfigDataEntity_TowerCardOdds> TowerCardOddsTable() {
    using R = GameConfigDataEntity_TowerCardOdds;
    Table<R> table{
        "TowerCardOdds",
        &GameConfigData::TowerCardOdds,
        {{"Wave", &R::Wave}},
        [](const R& row, const R*, const GameConfigData&, const Place& place) {
            for (std::size_t k = 0; k < row.Tower.size(); ++k) {
                const Place cell = place.Column("Tower_" + std::to_string(k + 1));
                RequireThreshold(row.Tower[k], cell);
                if (k > 0 && row.Tower[k] < row.Tower[k - 1]) {
                    cell.Fail("threshold " + Number(row.Tower[k]) + " is below Tower_" +
                              std::to_string(k) + "'s " + Number(row.Tower[k - 1]) +
                              "; the thresholds must not fall");
                }
            }
            if (row.Tower.back() != 1.0f) {
                place.Column("Tower_" + std::to_string(kTowerTypeCount))
                    .Fail("the last threshold must be exactly 1, found " +
                          Number(row.Tower.back()));
            }
        },
        [](const std::vector<R>& rows, const Place& place) { RequireRows(rows, place); }};
    AddNumberedColumns(table.columns, "Tower_", &R::Tower);
    return table;
}

Table<GameConfigDataEntity_Wave> WaveTable() {
    using R = GameConfigDataEntity_Wave;
    Table<R> table{
        "Wave",
        &GameConfigData::Wave,
        {{"Wave", &R::Wave}},
        nullptr,
        [](const std::vector<R>& rows, const Place& place) { RequireRows(rows, place); }};
    AddNumberedColumns(table.columns, "EnemyNum_", &R::EnemyNum);
    return table;
}

Table<GameConfigDataEntity_Event> EventTable() {
    using R = GameConfigDataEntity_Event;
    return {"Event",
            &GameConfigData::Event,
            {{"ID", &R::ID},
             {"NameEN", &R::NameEN},
             {"NameCN", &R::NameCN},
             {"IntroEN", &R::IntroEN},
             {"IntroCN", &R::IntroCN},
             {"NumMin", &R::NumMin},
             {"NumMax", &R::NumMax},
             {"NeedTower", &R::NeedTower},
             {"Odds", &R::Odds}},
            [](const R& row, const R* previous, const GameConfigData& data, const Place& place) {
                if (row.NumMin > row.NumMax) {
                    place.Column("NumMin").Fail("NumMin " + Number(row.NumMin) +
                                                " is above NumMax " + Number(row.NumMax));
                }
                RequireThreshold(row.Odds, place.Column("Odds"));
                if (previous && row.Odds < previous->Odds) {
                    place.Column("Odds").Fail(
                        "threshold " + Number(row.Odds) + " is below the previous row's " +
                        Number(previous->Odds) + "; the thresholds must not fall in table order");
                }
                if (row.NeedTower < 0) {
                    place.Column("NeedTower")
                        .Fail("NeedTower " + std::to_string(row.NeedTower) +
                              " is outside what the game plays with: 0 (no tower) or the ID of a "
                              "row of table Tower");
                }
                // A card for a tower type without a row would look up nothing when offered.
                if (row.NeedTower > 0 &&
                    std::none_of(data.Tower.begin(), data.Tower.end(),
                                 [&row](const auto& tower) { return tower.ID == row.NeedTower; })) {
                    place.Column("NeedTower")
                        .Fail("no row of table Tower has ID " + std::to_string(row.NeedTower));
                }
            },
            [](const std::vector<R>& rows, const Place& place) {
                RequireRows(rows, place);
                if (rows.back().Odds != 1.0f) {
                    place.Row(rows.size(), rows.back().ID)
                        .Column("Odds")
                        .Fail("the last row's threshold must be exactly 1, found " +
                              Number(rows.back().Odds));
                }
            }};
}

template <class Row>
void ReadTable(const Json& doc, const Table<Row>& table, GameConfigData& data,
               std::string_view source) {
    const Column<Row>& keyColumn = table.columns.front();
    const Place place(source, table.name, keyColumn.name);
    const auto found = doc.find(table.name);
    if (found == doc.end()) {
        Place(source).Fail("missing table " + table.name);
    }
    if (!found->is_array()) {
        place.Fail("expected an array of rows, found " + Kind(*found));
    }

    std::vector<Row>& rows = data.*table.rows;
    std::map<int, std::size_t> rowOfKey;
    for (std::size_t i = 0; i < found->size(); ++i) {
        const Json& cells = (*found)[i];
        Place rowPlace = place.Row(i + 1, std::nullopt);
        if (!cells.is_object()) {
            rowPlace.Fail("expected an object of columns, found " + Kind(cells));
        }
        if (const auto keyCell = cells.find(keyColumn.name); keyCell != cells.end()) {
            int key = 0;
            if (Read(*keyCell, key).empty()) {
                rowPlace.key = key;
            }
        }

        const auto hasColumn = [&table](const std::string& name) {
            return std::any_of(table.columns.begin(), table.columns.end(),
                               [&name](const Column<Row>& column) { return column.name == name; });
        };
        for (auto cell = cells.begin(); cell != cells.end(); ++cell) {
            if (hasColumn(cell.key())) {
                continue;
            }
            // A misspelt name usually leaves exactly one column missing: offer it.
            std::vector<std::string_view> missing;
            for (const Column<Row>& column : table.columns) {
                if (!cells.contains(column.name)) {
                    missing.push_back(column.name);
                }
            }
            std::string problem = "unknown column '" + cell.key() + "'";
            if (missing.size() == 1) {
                problem += " (did you mean '" + std::string(missing.front()) + "'?)";
            }
            rowPlace.Fail(problem);
        }

        Row row;
        for (const Column<Row>& column : table.columns) {
            const auto cell = cells.find(column.name);
            if (cell == cells.end()) {
                rowPlace.Column(column.name).Fail("the column is missing");
            }
            const std::string problem = std::visit(
                [&](const auto& field) -> std::string {
                    if constexpr (kRowHasField<Row, std::decay_t<decltype(field)>>) {
                        auto& slot = Slot(row, field);
                        std::string fault = Read(*cell, slot);
                        using T = std::decay_t<decltype(slot)>;
                        if constexpr (std::is_same_v<T, int>) {
                            if (fault.empty()) {
                                fault = CheckNumber(table.name, column.name,
                                                    rowPlace.key.value_or(slot), slot,
                                                    std::to_string(slot));
                            }
                        } else if constexpr (std::is_same_v<T, float>) {
                            if (fault.empty()) {
                                fault = CheckNumber(table.name, column.name,
                                                    rowPlace.key.value_or(0), slot, Number(slot));
                            }
                        }
                        return fault;
                    } else {
                        return "the column does not belong to this table";
                    }
                },
                column.field);
            if (!problem.empty()) {
                rowPlace.Column(column.name).Fail(problem);
            }
        }

        const int key = Slot(row, std::get<int Row::*>(keyColumn.field));
        if (const auto [first, fresh] = rowOfKey.emplace(key, i + 1); !fresh) {
            rowPlace.Column(keyColumn.name)
                .Fail("duplicate key " + std::to_string(key) + ", first used by row " +
                      std::to_string(first->second));
        }
        if (table.checkRow) {
            table.checkRow(row, rows.empty() ? nullptr : &rows.back(), data, rowPlace);
        }
        rows.push_back(std::move(row));
    }
    if (table.checkTable) {
        table.checkTable(rows, place);
    }
}

// nlohmann keeps only one of two equal names in an object, so a row pasted with a column left
// twice would lose a value silently. The parse watches for repeated names itself.
class RepeatedNameWatch {
public:
    explicit RepeatedNameWatch(std::string_view source) : source_(source) {}

    bool operator()(int, Json::parse_event_t event, const Json& parsed) {
        using Event = Json::parse_event_t;
        switch (event) {
            case Event::object_start:
            case Event::array_start:
                CountElement();
                open_.emplace_back(event == Event::object_start);
                break;
            case Event::object_end:
            case Event::array_end:
                open_.pop_back();
                break;
            case Event::key:
                OnName(parsed.get<std::string>());
                break;
            case Event::value:
                CountElement();
                break;
        }
        return true;
    }

private:
    struct Container {
        explicit Container(bool object) : isObject(object) {}

        bool isObject;
        std::size_t elements = 0;  // arrays: elements begun so far
        std::set<std::string> names;
        std::string lastName;  // objects: the name whose value is being read
    };

    void CountElement() {
        if (!open_.empty() && !open_.back().isObject) {
            ++open_.back().elements;
        }
    }

    void OnName(const std::string& name) {
        Container& object = open_.back();
        object.lastName = name;
        if (object.names.insert(name).second) {
            return;
        }
        const Place file(source_);
        if (open_.size() == 1) {
            file.Fail("table " + name + " appears twice");
        }
        const bool inRow = open_.size() == 3 && !open_[1].isObject;
        if (inRow) {
            Place cell = file;
            cell.table = open_[0].lastName;
            cell.Row(open_[1].elements, std::nullopt)
                .Column(name)
                .Fail("the column appears twice in the row");
        }
        file.Fail("the name '" + name + "' appears twice in one object");
    }

    std::string_view source_;
    std::vector<Container> open_;
};

// The format is the file's object, a table's array and a row's object, with room for a small
// array of values in a cell. Deeper text is refused before the parser sees it, so neither parsing
// nor freeing a document ever recurses far.
constexpr int kMaxNesting = 16;

// Line and column (both from 1, the column in characters) of the byte at `offset`; the end of
// the text is the place just after its last character.
std::string TextPosition(std::string_view text, std::size_t offset) {
    const std::string_view before = text.substr(0, std::min(offset, text.size()));
    const std::size_t newline = before.rfind('\n');
    const std::string_view lineSoFar =
        newline == std::string_view::npos ? before : before.substr(newline + 1);
    const auto line = 1 + std::count(before.begin(), before.end(), '\n');
    // UTF-8: every byte but a continuation byte (10xxxxxx) starts a character.
    const auto column = 1 + std::count_if(lineSoFar.begin(), lineSoFar.end(), [](char c) {
                            return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
                        });
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// The offset of the first bracket that opens more than kMaxNesting arrays and objects, if any.
// Brackets inside strings do not count; any other fault of the text is left to the parser.
std::optional<std::size_t> FindTooDeepNesting(std::string_view text) {
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            if (c == '\\') {
                ++i;  // the escaped character, a quote perhaps
            } else if (c == '"') {
                inString = false;
            }
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > kMaxNesting) {
                return i;
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            --depth;
        }
    }
    return std::nullopt;
}

// A parse that builds nothing and keeps the first fault with its place: the parser that builds
// the document reports a number too large for a double without saying where it stands.
class SyntaxCheck : public nlohmann::json_sax<Json> {
public:
    explicit SyntaxCheck(std::string_view text) : text_(text) {}

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }

    // `position` counts the bytes read, the one the parser stopped on included.
    bool parse_error(std::size_t position, const std::string& lastToken,
                     const Json::exception& error) override {
        if (dynamic_cast<const Json::out_of_range*>(&error) != nullptr) {
            // The token is the number itself, read up to just before `position`.
            const std::size_t start =
                position >= lastToken.size() ? position - lastToken.size() : 0;
            // A number of a thousand digits is shown by its start.
            constexpr std::size_t kShown = 40;
            const std::string number =
                lastToken.size() <= kShown ? lastToken : lastToken.substr(0, kShown) + "...";
            fault_ = "number out of range at " + TextPosition(text_, start) + ": " + number +
                     " lies beyond what a double holds (about -1.8e308 to 1.8e308)";
        } else {
            fault_ = "not valid JSON: parse error at " +
                     TextPosition(text_, position > 0 ? position - 1 : 0) + ": " +
                     Description(error.what());
        }
        return false;
    }

    const std::string& fault() const { return fault_; }

private:
    // The parser's own words without its tag and its position, which counts bytes rather than
    // characters: "syntax error while parsing value - unexpected '}'; ...".
    static std::string Description(std::string_view what) {
        if (const auto tagEnd = what.find("] "); tagEnd != std::string_view::npos) {
            what.remove_prefix(tagEnd + 2);
        }
        if (what.starts_with("parse error at line ")) {
            if (const auto placeEnd = what.find(": "); placeEnd != std::string_view::npos) {
                what.remove_prefix(placeEnd + 2);
            }
        } else if (what.starts_with("parse error: ")) {
            what.remove_prefix(std::string_view("parse error: ").size());
        }
        return std::string(what);
    }

    std::string_view text_;
    std::string fault_;
};

Json ParseJson(std::string_view text, std::string_view source) {
    const Place file(source);
    if (const auto tooDeep = FindTooDeepNesting(text)) {
        file.Fail("nesting too deep at " + TextPosition(text, *tooDeep) + ": more than " +
                  std::to_string(kMaxNesting) +
                  " levels of arrays and objects; the configuration needs 3 (the file, a table "
                  "and a row)");
    }
    SyntaxCheck check(text);
    if (!Json::sax_parse(text.begin(), text.end(), &check)) {
        file.Fail(check.fault().empty() ? "not valid JSON" : check.fault());
    }
    try {
        return Json::parse(text.begin(), text.end(), RepeatedNameWatch(source));
    } catch (const Json::exception& error) {
        // The check above passed the same text, so this is not expected; still one message.
        file.Fail("not valid JSON: " + std::string(error.what()));
    }
}

std::shared_ptr<const GameConfigData> Build(std::string_view text, std::string_view source) {
    const auto tables = std::make_tuple(TowerTable(), EnemyTable(), TowerCardOddsTable(),
                                        WaveTable(), EventTable());
    const std::string tableList = std::apply(
        [](const auto& first, const auto&... rest) {
            std::string list = first.name;
            ((list += ", " + rest.name), ...);
            return list;
        },
        tables);

    const Place file(source);
    const Json doc = ParseJson(text, source);
    if (!doc.is_object()) {
        file.Fail("expected an object holding the tables " + tableList + ", found " + Kind(doc));
    }
    for (auto entry = doc.begin(); entry != doc.end(); ++entry) {
        const bool known = std::apply(
            [&entry](const auto&... table) { return ((table.name == entry.key()) || ...); },
            tables);
        if (!known) {
            file.Fail("unknown table '" + entry.key() + "'; the tables are " + tableList);
        }
    }

    auto data = std::make_shared<GameConfigData>();
    std::apply([&](const auto&... table) { (ReadTable(doc, table, *data, source), ...); }, tables);
    return data;
}

struct CloseFile {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

}  // namespace

GameConfigLoadResult ParseGameConfig(std::string_view jsonText, std::string_view sourceName) {
    try {
        GameConfigLoadResult result{Build(jsonText, sourceName), {}, {}};
        result.digest = engine::HexHash(engine::HashText(Json::parse(jsonText).dump()));
        return result;
    } catch (const ConfigFault& fault) {
        return {nullptr, fault.what(), {}};
    }
}

GameConfigLoadResult LoadGameConfigFile(const std::filesystem::path& file) {
    const std::string name = file.string();
    const auto osReason = [] { return std::generic_category().message(errno); };

    errno = 0;
    const std::unique_ptr<std::FILE, CloseFile> stream(std::fopen(file.c_str(), "rb"));
    if (!stream) {
        return {nullptr, name + ": cannot open the file: " + osReason(), {}};
    }
    std::string text;
    char buffer[1 << 16];
    std::size_t count = 0;
    while ((count = std::fread(buffer, 1, sizeof buffer, stream.get())) > 0) {
        text.append(buffer, count);
    }
    if (std::ferror(stream.get())) {
        return {nullptr, name + ": cannot read the file: " + osReason(), {}};
    }
    return ParseGameConfig(text, name);
}

namespace {

std::string Cell(std::string text) {
    // A table cell: a bar would end it.
    std::string out;
    for (char c : text) {
        if (c == '|') {
            out += "\\|";
        } else {
            out += c;
        }
    }
    return out;
}

template <class Row>
void DescribeTable(const Table<Row>& table, std::string& out) {
    out += "\n## " + table.name + "\n\n| Column | Accepted | Why |\n| --- | --- | --- |\n";
    std::set<const void*> described;
    for (const Column<Row>& column : table.columns) {
        const NumberRule* number = FindNumberRule(table.name, column.name);
        const TextRule* text = nullptr;
        for (const TextRule& rule : TextRules()) {
            if (rule.table == table.name && ColumnMatches(rule.column, column.name)) {
                text = &rule;
            }
        }
        const void* rule = number != nullptr ? static_cast<const void*>(number) : text;
        if (rule == nullptr) {
            throw std::logic_error("configuration column " + table.name + "." + column.name +
                                   " has no rule of what it accepts");
        }
        if (!described.insert(rule).second) {
            continue;
        }
        const std::string& name = number != nullptr ? number->column : text->column;
        std::string shown = name;
        if (name.ends_with("_k")) {
            // The numbered columns, first to last.
            const std::string prefix = name.substr(0, name.size() - 1);
            std::string last;
            for (const Column<Row>& other : table.columns) {
                if (ColumnMatches(name, other.name)) {
                    last = other.name;
                }
            }
            shown = prefix + "1 … " + last;
        }
        std::string accepted;
        if (number != nullptr) {
            accepted = number->integer ? "an integer " : "a number ";
            for (std::size_t i = 0; i < number->cases.size(); ++i) {
                const BoundCase& bound = number->cases[i];
                accepted += (i > 0 ? "; " : "") + DescribeBound(bound.bound) +
                            (bound.when.empty() ? "" : " " + bound.when);
            }
        } else {
            accepted = text->accepted;
        }
        const std::string& why = number != nullptr ? number->why : text->why;
        out += "| " + Cell(shown) + " | " + Cell(accepted) + " | " + Cell(why) + " |\n";
    }
}

}  // namespace

std::string DescribeConfigColumns() {
    std::string out =
        "# What each configuration column accepts\n\n"
        "Generated from the loader's checks (`DescribeConfigColumns()` in "
        "`config/GameConfigLoader.cpp`); do not edit by hand. After changing a check, rewrite "
        "this file with `SKERRY_WRITE_CONFIG_COLUMNS=1 build/debug/tests/skerry_tests "
        "--gtest_filter='ConfigColumnsDocTest.*'`.\n\n"
        "`assets/config/game_config.json` is refused at load (and by `skerry-sim "
        "--check-config`) when any value lies outside these ranges; the message names the file, "
        "the table, the row with its key, the column and what is allowed. A tower's ID is its "
        "kind.\n\n"
        "Room for a long match: a wave holds at most " +
        std::to_string(kMaxEnemiesOfATypeInAWave) +
        " enemies of each of the 20 types, each "
        "dropping at most " +
        std::to_string(kMaxCoinDrop) + " coins and a bounty of at most " +
        std::to_string(kMaxBounty) + ", so a wave's kills pay at most " +
        std::to_string(kMaxEnemiesOfATypeInAWave * 20 * (kMaxCoinDrop + kMaxBounty)) +
        " coins, and " +
        std::to_string(std::numeric_limits<int>::max() /
                       (kMaxEnemiesOfATypeInAWave * 20 * (kMaxCoinDrop + kMaxBounty))) +
        " waves of them, none spent, still fit the 32-bit coin count (2147483647). Health is at "
        "most a million, which a float holds exactly, and damage never negative, so no enemy "
        "is healed above its maximum.\n";
    DescribeTable(TowerTable(), out);
    DescribeTable(EnemyTable(), out);
    DescribeTable(TowerCardOddsTable(), out);
    DescribeTable(WaveTable(), out);
    DescribeTable(EventTable(), out);
    return out;
}

EventNumberUse EventNumberUseOf(int eventId) {
    using U = EventNumberUse;
    if (eventId >= ToInt(EventId::ArrowDamage) && eventId <= ToInt(EventId::AllDamage)) {
        return U::Damage;
    }
    if (eventId >= ToInt(EventId::ArrowRange) && eventId <= ToInt(EventId::AllRange)) {
        return U::Range;
    }
    if (eventId >= ToInt(EventId::ArrowRate) && eventId <= ToInt(EventId::AllRate)) {
        return U::RateFactor;
    }
    if (eventId >= ToInt(EventId::ExplosiveArrows) && eventId <= ToInt(EventId::ShatteringIce)) {
        return U::SplashRadius;
    }
    switch (static_cast<EventId>(eventId)) {
        case EventId::BountyWave:
        case EventId::TradeRoute:
            return U::Coins;
        case EventId::CheaperExplore:
            return U::PriceShare;
        case EventId::Repair:
        case EventId::SeaWall:
        case EventId::LighthouseKeeper:
            return U::Health;
        default:
            return U::Unused;
    }
}

}  // namespace skerry
