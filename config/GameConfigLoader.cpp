#include "config/GameConfigLoader.h"

#include <algorithm>
#include <cerrno>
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

Table<GameConfigDataEntity_Tower> TowerTable() {
    using R = GameConfigDataEntity_Tower;
    return {"Tower",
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
            nullptr,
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
                        return Read(*cell, Slot(row, field));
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

}  // namespace skerry
