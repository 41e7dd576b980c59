/*
 * Checks the loader that turns the JSON configuration into typed tables, or refuses it with a
 * single message naming the place and the problem. MinimalConfig builds a document that loads. One
 * test compares its values with the parsed fields, and a table of fault cases breaks one thing at
 * a time and compares the message. Faults a JSON value cannot express, such as repeated names or
 * numbers too large for a double, are written as text. The last group loads the configuration in
 * the assets folder and checks rules the game relies on.
 */
#include "config/GameConfigLoader.h"

#include <algorithm>
#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

namespace skerry {
namespace {

using Json = nlohmann::ordered_json;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Some real-valued columns, such as BulletSpeed and EffectDuration, are given as integers on
// purpose of the check: a whole number must be accepted where a real is expected.
Json TowerRow(int id) {
    return {{"ID", id},
            {"NameEN", "Tower " + std::to_string(id)},
            {"NameCN", "塔"},
            {"ShotRateSec", 0.5},
            {"ShotRate", 1.25},
            {"ShotRateMax", 2.5},
            {"BulletSpeed", 10},
            {"BulletTopHeight", 1.5},
            {"BulletRadius", 0.75},
            {"DamageSec", 12.5},
            {"Damage", 10},
            {"Radius", 3.5},
            {"SlowSpeedPercent", 0.6},
            {"EffectDuration", 2},
            {"GetTargetEnemyLike", "ClosestToUserHome"},
            {"PrefabPath", "Prefabs/Towers/Tower_" + std::to_string(id)},
            {"CardImgPath", "Images/Cards/Tower_" + std::to_string(id)},
            {"Info", "Shoots."}};
}

// HPMax depends on the ID, 10 times it, so a value read from the wrong row shows up.
Json EnemyRow(int id) {
    return {{"ID", id},         {"NameEN", "Crab"},
            {"NameCN", "蟹"},   {"HPMax", 10 * id},
            {"CoinDrop", 5},    {"MoveSpeed", 1.5},
            {"RotateSpeed", 8}, {"Damage", 1},
            {"Info", "Walks."}, {"PrefabPath", "Prefabs/Enemies/Enemy_" + std::to_string(id)}};
}

Json EventRow(int id, int needTower, double odds) {
    return {{"ID", id},         {"NameEN", "Event"},      {"NameCN", "事件"},
            {"IntroEN", "+{}"}, {"IntroCN", "+{}"},       {"NumMin", 1},
            {"NumMax", 2.5},    {"NeedTower", needTower}, {"Odds", odds}};
}

// The smallest configuration the game accepts; each fault case breaks one thing in it.
Json MinimalConfig() {
    Json doc = {{"Tower", Json::array()},
                {"Enemy", Json::array()},
                {"TowerCardOdds", Json::array()},
                {"Wave", Json::array()},
                {"Event", Json::array()}};
    for (int id = 1; id <= 8; ++id) {
        doc["Tower"].push_back(TowerRow(id));
    }
    for (int id = 1; id <= 20; ++id) {
        doc["Enemy"].push_back(EnemyRow(id));
    }
    // The thresholds rise in steps of one eighth and end at exactly 1, as the loader demands.
    // Eighths are exact in binary, so they can be compared without a tolerance.
    Json odds = {{"Wave", 1}};
    for (int k = 1; k <= 8; ++k) {
        odds["Tower_" + std::to_string(k)] = k / 8.0;
    }
    doc["TowerCardOdds"].push_back(odds);
    Json wave = {{"Wave", 1}};
    // Column k holds the number k, which makes a shifted or swapped column visible.
    for (int k = 1; k <= 20; ++k) {
        wave["EnemyNum_" + std::to_string(k)] = k;
    }
    doc["Wave"].push_back(wave);
    // Two rows are the least that can show a falling threshold. Their odds, 0.5 and then 1, meet
    // the rule that the last is exactly 1, and the first needs tower 1, which exists.
    doc["Event"].push_back(EventRow(1, 1, 0.5));
    doc["Event"].push_back(EventRow(2, 0, 1));
    return doc;
}

// Goes through text instead of handing over the JSON value, so the same parsing runs as for a
// file's contents. The name "test.json" is what the messages begin with.
GameConfigLoadResult Parse(const Json& doc) {
    return ParseGameConfig(doc.dump(2), "test.json");
}

// Afterwards the row both lacks a known column and has an unknown one. The misspelling case
// expects the unknown name to be reported, with its suggestion, rather than the missing column.
void RenameColumn(Json& row, const std::string& from, const std::string& to) {
    row[to] = row[from];
    row.erase(from);
}

TEST(GameConfigLoaderTest, ReadsEveryColumnIntoItsField) {
    const GameConfigLoadResult result = Parse(MinimalConfig());
    // Stops the test here on failure, since result.data is dereferenced next.
    ASSERT_TRUE(result.ok()) << result.error;
    const GameConfigData& data = *result.data;

    ASSERT_EQ(data.Tower.size(), 8u);
    // Rows keep the document's order, so index 2 is the tower with ID 3.
    const GameConfigDataEntity_Tower& tower = data.Tower[2];
    EXPECT_EQ(tower.ID, 3);
    EXPECT_EQ(tower.NameEN, "Tower 3");
    EXPECT_EQ(tower.NameCN, "塔");
    const std::vector<float> reals = {
        tower.ShotRateSec,     tower.ShotRate,         tower.ShotRateMax,   tower.BulletSpeed,
        tower.BulletTopHeight, tower.BulletRadius,     tower.DamageSec,     tower.Damage,
        tower.Radius,          tower.SlowSpeedPercent, tower.EffectDuration};
    // The expected numbers stand in the same order as the fields gathered above.
    EXPECT_EQ(reals,
              (std::vector<float>{0.5f, 1.25f, 2.5f, 10, 1.5f, 0.75f, 12.5f, 10, 3.5f, 0.6f, 2}));
    EXPECT_EQ(tower.GetTargetEnemyLike, "ClosestToUserHome");
    EXPECT_EQ(tower.PrefabPath, "Prefabs/Towers/Tower_3");
    EXPECT_EQ(tower.CardImgPath, "Images/Cards/Tower_3");
    EXPECT_EQ(tower.Info, "Shoots.");

    const GameConfigDataEntity_Enemy& enemy = data.Enemy[6];
    EXPECT_EQ(enemy.ID, 7);
    // 10 times the ID 7.
    EXPECT_EQ(enemy.HPMax, 70);
    EXPECT_EQ(enemy.CoinDrop, 5);
    EXPECT_EQ(enemy.MoveSpeed, 1.5f);
    EXPECT_EQ(enemy.RotateSpeed, 8.0f);
    EXPECT_EQ(enemy.Damage, 1);
    EXPECT_EQ(enemy.PrefabPath, "Prefabs/Enemies/Enemy_7");

    EXPECT_EQ(data.TowerCardOdds[0].Tower,
              (std::array<float, 8>{0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1}));
    // EnemyNum_1 is stored at index 0 and EnemyNum_20 at index 19, so each value is one more than
    // its index.
    EXPECT_EQ(data.Wave[0].EnemyNum[0], 1);
    EXPECT_EQ(data.Wave[0].EnemyNum[19], 20);

    const GameConfigDataEntity_Event& event = data.Event[0];
    EXPECT_EQ(event.IntroEN, "+{}");
    EXPECT_EQ(event.NumMin, 1.0f);
    EXPECT_EQ(event.NumMax, 2.5f);
    EXPECT_EQ(event.NeedTower, 1);
    EXPECT_EQ(event.Odds, 0.5f);
}

// One way to break the minimal configuration, together with the message it must cause.
struct FaultCase {
    // Becomes part of the test's name, so it must be unique and made of letters, digits and
    // underscores only.
    const char* name;
    // Changes the document in place; it receives a fresh one for each case.
    std::function<void(Json&)> breakIt;
    std::string where;    // the message starts with this, then ": "
    std::string problem;  // and holds this
};

// Test names and failure output show the case by its name.
void PrintTo(const FaultCase& fault, std::ostream* out) {
    *out << fault.name;
}

// Messages count rows from 1 while the lambdas index from 0, so doc["Tower"][2] is row 3. A row's
// key follows in brackets once it could be read. Some changes cause two faults, and the case then
// fixes which one is reported: giving row 3 the ID 2 also removes ID 3, but the duplicate is
// named. A new case needs its own name and a change to an otherwise valid document.
const FaultCase kFaultCases[] = {
    {"TopLevelNotObject", [](Json& doc) { doc = Json::array(); }, "test.json",
     "expected an object holding the tables Tower, Enemy, TowerCardOdds, Wave, Event, found an "
     "array"},
    {"UnknownTable", [](Json& doc) { doc["Towers"] = Json::array(); }, "test.json",
     "unknown table 'Towers'"},
    {"MissingTable", [](Json& doc) { doc.erase("Wave"); }, "test.json", "missing table Wave"},
    {"TableNotArray", [](Json& doc) { doc["Enemy"] = Json::object(); }, "test.json: table Enemy",
     "expected an array of rows, found an object"},
    {"RowNotObject", [](Json& doc) { doc["Tower"][2] = 7; }, "test.json: table Tower, row 3",
     "expected an object of columns, found a number"},
    {"MissingColumn", [](Json& doc) { doc["Tower"][2].erase("Radius"); },
     "test.json: table Tower, row 3 (ID 3), column Radius", "the column is missing"},
    {"MisspeltColumn", [](Json& doc) { RenameColumn(doc["Tower"][2], "Damage", "Damge"); },
     "test.json: table Tower, row 3 (ID 3)", "unknown column 'Damge' (did you mean 'Damage'?)"},
    {"IntGivenReal", [](Json& doc) { doc["Enemy"][4]["HPMax"] = 1.5; },
     "test.json: table Enemy, row 5 (ID 5), column HPMax", "expected an integer, found 1.5"},
    {"IntGivenString", [](Json& doc) { doc["Wave"][0]["EnemyNum_3"] = "3"; },
     "test.json: table Wave, row 1 (Wave 1), column EnemyNum_3",
     "expected an integer, found a string"},
    {"IntBeyond32Bits", [](Json& doc) { doc["Enemy"][0]["CoinDrop"] = 3000000000u; },
     "test.json: table Enemy, row 1 (ID 1), column CoinDrop",
     "expected a 32-bit integer, found 3000000000"},
    {"RealGivenString", [](Json& doc) { doc["Tower"][2]["ShotRate"] = "fast"; },
     "test.json: table Tower, row 3 (ID 3), column ShotRate", "expected a number, found a string"},
    {"TextGivenNumber", [](Json& doc) { doc["Event"][0]["IntroEN"] = 5; },
     "test.json: table Event, row 1 (ID 1), column IntroEN", "expected a string, found a number"},
    {"UnreadableKeyLeavesRowUnnamed", [](Json& doc) { doc["Tower"][1]["ID"] = "two"; },
     "test.json: table Tower, row 2, column ID", "expected an integer, found a string"},
    {"DuplicateTowerId", [](Json& doc) { doc["Tower"][2]["ID"] = 2; },
     "test.json: table Tower, row 3 (ID 2), column ID", "duplicate key 2, first used by row 2"},
    {"DuplicateEnemyId", [](Json& doc) { doc["Enemy"][19]["ID"] = 1; },
     "test.json: table Enemy, row 20 (ID 1), column ID", "duplicate key 1, first used by row 1"},
    {"DuplicateOddsWave",
     [](Json& doc) { doc["TowerCardOdds"].push_back(Json(doc["TowerCardOdds"][0])); },
     "test.json: table TowerCardOdds, row 2 (Wave 1), column Wave",
     "duplicate key 1, first used by row 1"},
    {"DuplicateWave", [](Json& doc) { doc["Wave"].push_back(Json(doc["Wave"][0])); },
     "test.json: table Wave, row 2 (Wave 1), column Wave", "duplicate key 1, first used by row 1"},
    {"DuplicateEventId", [](Json& doc) { doc["Event"][1]["ID"] = 1; },
     "test.json: table Event, row 2 (ID 1), column ID", "duplicate key 1, first used by row 1"},
    {"MissingTowerId", [](Json& doc) { doc["Tower"].erase(3); }, "test.json: table Tower",
     "no row for tower ID 4; the game needs tower IDs 1 to 8"},
    {"MissingEnemyId", [](Json& doc) { doc["Enemy"].erase(12); }, "test.json: table Enemy",
     "no row for enemy ID 13; the game needs enemy IDs 1 to 20"},
    {"EmptyOdds", [](Json& doc) { doc["TowerCardOdds"] = Json::array(); },
     "test.json: table TowerCardOdds", "the table is empty"},
    {"EmptyWave", [](Json& doc) { doc["Wave"] = Json::array(); }, "test.json: table Wave",
     "the table is empty"},
    {"EmptyEvent", [](Json& doc) { doc["Event"] = Json::array(); }, "test.json: table Event",
     "the table is empty"},
    {"OddsBelowZero", [](Json& doc) { doc["TowerCardOdds"][0]["Tower_1"] = -0.1; },
     "test.json: table TowerCardOdds, row 1 (Wave 1), column Tower_1",
     "threshold -0.1 lies outside 0 to 1"},
    {"OddsFalling", [](Json& doc) { doc["TowerCardOdds"][0]["Tower_5"] = 0.25; },
     "test.json: table TowerCardOdds, row 1 (Wave 1), column Tower_5",
     "threshold 0.25 is below Tower_4's 0.5"},
    {"OddsNotEndingAtOne", [](Json& doc) { doc["TowerCardOdds"][0]["Tower_8"] = 0.9; },
     "test.json: table TowerCardOdds, row 1 (Wave 1), column Tower_8",
     "the last threshold must be exactly 1, found 0.9"},
    {"EventOddsAboveOne", [](Json& doc) { doc["Event"][0]["Odds"] = 1.5; },
     "test.json: table Event, row 1 (ID 1), column Odds", "threshold 1.5 lies outside 0 to 1"},
    {"EventOddsFalling", [](Json& doc) { doc["Event"][1]["Odds"] = 0.25; },
     "test.json: table Event, row 2 (ID 2), column Odds",
     "threshold 0.25 is below the previous row's 0.5"},
    {"EventOddsNotEndingAtOne", [](Json& doc) { doc["Event"][1]["Odds"] = 0.75; },
     "test.json: table Event, row 2 (ID 2), column Odds",
     "the last row's threshold must be exactly 1, found 0.75"},
    {"EventNumMinAboveNumMax",
     [](Json& doc) {
         // Both columns are set, and the message names the pair but places the fault at NumMin.
         doc["Event"][0]["NumMin"] = 5;
         doc["Event"][0]["NumMax"] = 3;
     },
     "test.json: table Event, row 1 (ID 1), column NumMin", "NumMin 5 is above NumMax 3"},
    {"EventNeedsUnknownTower", [](Json& doc) { doc["Event"][0]["NeedTower"] = 9; },
     "test.json: table Event, row 1 (ID 1), column NeedTower", "no row of table Tower has ID 9"},
    {"CardPictureOutsideTheAssets",
     [](Json& doc) { doc["Tower"][2]["CardImgPath"] = "Images/../../../etc/passwd"; },
     "test.json: table Tower, row 3 (ID 3), column CardImgPath",
     "the picture path 'Images/../../../etc/passwd' is refused: \"..\" is not allowed"},
    {"CardPictureAbsolute", [](Json& doc) { doc["Tower"][7]["CardImgPath"] = "/etc/passwd"; },
     "test.json: table Tower, row 8 (ID 8), column CardImgPath",
     "the picture path '/etc/passwd' is refused: absolute paths are not allowed"},
};

// Adds nothing of its own to the parameterised base; it gives the suite its name and each test its
// FaultCase.
class GameConfigFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(GameConfigFaultTest, RefusesTheFileWithOneMessage) {
    // Built anew for every case, so one fault cannot carry over into the next.
    Json doc = MinimalConfig();
    GetParam().breakIt(doc);
    const GameConfigLoadResult result = Parse(doc);
    EXPECT_FALSE(result.ok());
    // The added ": " marks the end of the place. Without it, "row 3" would also accept a message
    // about "row 3 (ID 3)" or about one of its columns.
    EXPECT_THAT(result.error, StartsWith(GetParam().where + ": "));
    EXPECT_THAT(result.error, HasSubstr(GetParam().problem));
}

// Creates one test per entry of kFaultCases and names it after the entry, so a failing case can be
// run alone by name.
INSTANTIATE_TEST_SUITE_P(Faults, GameConfigFaultTest, ::testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(GameConfigLoaderTest, RefusesAColumnNamedTwiceInARow) {
    // A JSON value cannot hold a repeated name, so the repeat is made in the text.
    std::string text = MinimalConfig().dump(2);
    // The quotes belong to the search text, so only the column's name is matched and not a value
    // that contains it.
    const std::string cnName = "\"NameCN\"";
    // The inner find skips ahead to the Enemy table, because the Tower rows have a NameCN too. The
    // next match is in the first enemy row, which then holds NameEN twice. This depends on the
    // ordered JSON type writing tables in the order they were added.
    text.replace(text.find(cnName, text.find("\"Enemy\"")), cnName.size(), "\"NameEN\"");

    const GameConfigLoadResult result = ParseGameConfig(text, "test.json");
    EXPECT_FALSE(result.ok());
    // The place is the row's number alone, with no ID in brackets, unlike most of the column
    // faults above.
    EXPECT_EQ(result.error,
              "test.json: table Enemy, row 1, column NameEN: the column appears twice in the row");
}

TEST(GameConfigLoaderTest, MalformedJsonGivesLineAndColumn) {
    const GameConfigLoadResult result = ParseGameConfig("{\n  \"Tower\": [\n}\n", "broken.json");
    EXPECT_FALSE(result.ok());
    EXPECT_THAT(result.error, StartsWith("broken.json: not valid JSON: parse error at line 3"));
}

// Such numbers are valid JSON by their form, so the refusal needs a message of its own. It gives
// the line, the column and the number as it was written.
TEST(GameConfigLoaderTest, NumbersBeyondADoubleAreRefusedWithTheirPlace) {
    struct Case {
        std::string text;
        std::string error;
    };
    // Common ending of all the expected messages.
    const std::string beyond = " lies beyond what a double holds (about -1.8e308 to 1.8e308)";
    // A 1 with 400 zeros, written without an exponent. A double ends near 1.8e308, so plain digits
    // can overflow it as well.
    const std::string hugeInteger = "1" + std::string(400, '0');
    // Columns are counted from 1 and point at the number's first character, a minus sign included.
    // In the second case four spaces, the ID entry and the name "Radius" fill 24 columns, so the
    // number starts at 25. In the fourth it starts at character 8, though at byte 12. The long
    // integer is cut to its first 40 digits and three dots.
    const std::vector<Case> cases = {
        {"1e400", "number out of range at line 1, column 1: 1e400" + beyond},
        {"{\n  \"Tower\": [\n    {\"ID\": 1, \"Radius\": 1e999}\n  ]\n}\n",
         "number out of range at line 3, column 25: 1e999" + beyond},
        {"[-1E+400]", "number out of range at line 1, column 2: -1E+400" + beyond},
        // The column counts characters: each of the name's is three bytes.
        {"{\"射程\": 1e999}", "number out of range at line 1, column 8: 1e999" + beyond},
        {"[" + hugeInteger + "]",
         "number out of range at line 1, column 2: " + hugeInteger.substr(0, 40) + "..." + beyond},
    };
    for (const Case& c : cases) {
        // Shortened so that the 401-digit number does not flood the failure output.
        SCOPED_TRACE(c.text.substr(0, 60));
        const GameConfigLoadResult result = ParseGameConfig(c.text, "test.json");
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.error, "test.json: " + c.error);
    }
}

TEST(GameConfigLoaderTest, MissingFileNamesThePathAndTheReason) {
    // The directory itself does not exist, so opening must fail whatever else lies in the
    // temporary folder.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "skerry-no-such-dir" / "game_config.json";
    const GameConfigLoadResult result = LoadGameConfigFile(path);
    EXPECT_FALSE(result.ok());
    // The text after the last colon is the system's own wording for a missing file, so the
    // comparison depends on the platform.
    EXPECT_EQ(result.error, path.string() + ": cannot open the file: No such file or directory");
}

// Loads the configuration from the source tree before each test and keeps the parsed tables for
// it.
class ShippedConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SKERRY_SOURCE_DIR comes from the build, so the tests find the file from any working
        // directory.
        const GameConfigLoadResult result = LoadGameConfigFile(
            std::filesystem::path(SKERRY_SOURCE_DIR) / "assets" / "config" / "game_config.json");
        // A fatal failure in SetUp keeps the test body from running, so the tests can use data_
        // without checking it for null.
        ASSERT_TRUE(result.ok()) << result.error;
        // The shared pointer keeps the tables alive after the local result is gone.
        data_ = result.data;
    }

    // Collects one integer column in row order. The key is a pointer to a member, because the
    // tables name their key differently: ID in some, Wave in others.
    template <class Row, class Key>
    static std::vector<int> Keys(const std::vector<Row>& rows, Key key) {
        std::vector<int> keys;
        for (const Row& row : rows) {
            keys.push_back(row.*key);
        }
        return keys;
    }

    // Gives the numbers 1 to last in order; OneTo(3) is 1, 2, 3.
    static std::vector<int> OneTo(int last) {
        std::vector<int> ids(last);
        for (int i = 0; i < last; ++i) {
            ids[i] = i + 1;
        }
        return ids;
    }

    std::shared_ptr<const GameConfigData> data_;
};

TEST_F(ShippedConfigTest, HoldsEveryRowTheGameAsksFor) {
    // Comparing whole lists checks the order too, and rejects gaps, repeats and extra rows.
    EXPECT_EQ(Keys(data_->Tower, &GameConfigDataEntity_Tower::ID), OneTo(8));
    EXPECT_EQ(Keys(data_->Enemy, &GameConfigDataEntity_Enemy::ID), OneTo(20));
    EXPECT_EQ(Keys(data_->Event, &GameConfigDataEntity_Event::ID), OneTo(43));
    const std::vector<int> oddsWaves =
        Keys(data_->TowerCardOdds, &GameConfigDataEntity_TowerCardOdds::Wave);
    // Only the first 30 rows are fixed to waves 1 to 30; what follows them is left open.
    EXPECT_EQ(std::vector<int>(oddsWaves.begin(), oddsWaves.begin() + 30), OneTo(30));
    // The last event's threshold has to be exactly 1, so that every draw below it finds a row.
    EXPECT_EQ(data_->Event.back().Odds, 1.0f);
}

TEST_F(ShippedConfigTest, EventsNameTheTowerTypeTheirEffectNeeds) {
    for (const GameConfigDataEntity_Event& event : data_->Event) {
        const int id = event.ID;
        // Stays 0 for events tied to no tower type: 9, 18, 27 and those from 32 on.
        int expected = 0;
        // The ids come in blocks, and each block counts through the tower types in order. Event 5
        // needs type 5, event 12 needs 12 - 9 = 3, and event 24 needs 24 - 18 = 6.
        if (id <= 8) {
            expected = id;
        } else if (id >= 10 && id <= 17) {
            expected = id - 9;
        } else if (id >= 19 && id <= 26) {
            expected = id - 18;
        } else if (id >= 28 && id <= 31) {
            // This block covers only four types, so they are listed: event 30 takes index 2, which
            // is type 6.
            expected = std::array<int, 4>{1, 5, 6, 7}[id - 28];
        }
        EXPECT_EQ(event.NeedTower, expected) << "event " << id;
    }
}

TEST_F(ShippedConfigTest, TowerDamagePerSecondMatchesWhatTheTowerDeals) {
    // The cards' attack bar is scaled by DamageSec, so shot kinds must report Damage x ShotRate.
    for (const GameConfigDataEntity_Tower& tower : data_->Tower) {
        // Type 7 must report no damage. The manager's minimum skips such a zero, so this row does
        // not stretch the scale of the attack bar.
        if (tower.ID == 7) {
            EXPECT_EQ(tower.DamageSec, 0.0f);
        } else if (tower.ShotRate > 0) {
            // Compared with a small tolerance, because the product of two rounded floats need not
            // equal the table's decimal exactly.
            EXPECT_FLOAT_EQ(tower.DamageSec, tower.Damage * tower.ShotRate) << "tower " << tower.ID;
        } else {
            // With a ShotRate of 0 the product would be 0 as well, so a continuous tower has to
            // state its own damage per second.
            EXPECT_GT(tower.DamageSec, 0.0f) << "tower " << tower.ID;
        }
    }
}

}  // namespace
}  // namespace skerry
