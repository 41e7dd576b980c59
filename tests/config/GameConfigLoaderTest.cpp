/*
 * Checks that the configuration loader accepts good game data, fills its structs from it, and
 * refuses bad data with a message that names the place. Most tests build one small valid document
 * in memory, change a single cell or table, turn it into text and parse that text, so the error
 * can be traced to the change. Two tables of fault cases drive parameterized tests, and a table of
 * range ends drives a loop. Other tests hand the parser raw text for errors that a JSON value
 * cannot express, or compare the loader's ideas with the prefab builders and the event catalogue.
 * The last group loads the shipped configuration file in a fixture and checks relations between
 * its columns.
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

#include "cards/EventCatalogue.h"
#include "config/EventId.h"
#include "config/PrefabDatabase.h"
#include "prefabs/EnemyPrefabs.h"
#include "prefabs/TowerPrefabs.h"
#include "towers/TowerBase.h"

namespace skerry {
namespace {

using Json = nlohmann::ordered_json;
using ::testing::HasSubstr;
using ::testing::StartsWith;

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

// HPMax grows with the ID, so a row read from the wrong place shows: ID 7 gives 70. The largest,
// 200 for ID 20, is far below the accepted 1000000.
Json EnemyRow(int id) {
    return {{"ID", id},         {"NameEN", "Crab"},
            {"NameCN", "蟹"},   {"HPMax", 10 * id},
            {"CoinDrop", 5},    {"MoveSpeed", 1.5},
            {"RotateSpeed", 8}, {"Damage", 1},
            {"Info", "Walks."}, {"PrefabPath", "Prefabs/Enemies/Enemy_" + std::to_string(id)}};
}

// Leaves to the caller the two columns that depend on the rest of the document: needTower must be
// 0 or the ID of a tower row, and odds must fit the thresholds of the neighbouring event rows.
// NumMin 1 and NumMax 2.5 are in order and suit the damage events with IDs 1 to 9.
Json EventRow(int id, int needTower, double odds) {
    return {{"ID", id},         {"NameEN", "Event"},      {"NameCN", "事件"},
            {"IntroEN", "+{}"}, {"IntroCN", "+{}"},       {"NumMin", 1},
            {"NumMax", 2.5},    {"NeedTower", needTower}, {"Odds", odds}};
}

// The smallest configuration the game accepts; each fault case breaks one thing in it.
Json MinimalConfig() {
    // Pairs that start with a string make nlohmann build an object here, and ordered_json keeps
    // the tables in this order when dumped. The duplicate-column test relies on that order when it
    // searches the text.
    Json doc = {{"Tower", Json::array()},
                {"Enemy", Json::array()},
                {"TowerCardOdds", Json::array()},
                {"Wave", Json::array()},
                {"Event", Json::array()}};
    // The loader demands a row for tower IDs 1 to 8 and enemy IDs 1 to 20. Pushing them in ID
    // order puts ID n at index n - 1, which the fault cases count on when they pick a row.
    for (int id = 1; id <= 8; ++id) {
        doc["Tower"].push_back(TowerRow(id));
    }
    for (int id = 1; id <= 20; ++id) {
        doc["Enemy"].push_back(EnemyRow(id));
    }
    // The thresholds climb in eighths, 0.125 for Tower_1 up to 1 for Tower_8. Eighths are exact in
    // binary, so the last one is exactly 1, as the loader requires, and the values can be compared
    // without a tolerance.
    Json odds = {{"Wave", 1}};
    for (int k = 1; k <= 8; ++k) {
        odds["Tower_" + std::to_string(k)] = k / 8.0;
    }
    doc["TowerCardOdds"].push_back(odds);
    // Column EnemyNum_k holds k, so a column read into the wrong slot is visible. The counts run
    // from 1 to 20, and 20 is the highest the loader accepts.
    Json wave = {{"Wave", 1}};
    for (int k = 1; k <= 20; ++k) {
        wave["EnemyNum_" + std::to_string(k)] = k;
    }
    doc["Wave"].push_back(wave);
    // Two rows are enough to test the thresholds across rows: 0.5 then 1 rises and ends at 1. The
    // first event needs tower 1 and the second needs none, which covers both accepted forms of
    // NeedTower.
    doc["Event"].push_back(EventRow(1, 1, 0.5));
    doc["Event"].push_back(EventRow(2, 0, 1));
    return doc;
}

// Goes through text instead of handing over the value, so the loader's own JSON reading is tested
// too. "test.json" is the source name that the expected messages begin with.
GameConfigLoadResult Parse(const Json& doc) {
    return ParseGameConfig(doc.dump(2), "test.json");
}

// Leaves the row with an unknown column and without a required one at the same time. The
// MisspeltColumn case expects the unknown name to be reported, with its suggestion, and not the
// missing column.
void RenameColumn(Json& row, const std::string& from, const std::string& to) {
    row[to] = row[from];
    row.erase(from);
}

TEST(GameConfigLoaderTest, ReadsEveryColumnIntoItsField) {
    const GameConfigLoadResult result = Parse(MinimalConfig());
    // Stops the test on failure, because the next line dereferences the data.
    ASSERT_TRUE(result.ok()) << result.error;
    const GameConfigData& data = *result.data;

    ASSERT_EQ(data.Tower.size(), 8u);
    // Index 2 is the row with ID 3, whose texts contain that number, so they differ from those of
    // its neighbours.
    const GameConfigDataEntity_Tower& tower = data.Tower[2];
    EXPECT_EQ(tower.ID, 3);
    EXPECT_EQ(tower.NameEN, "Tower 3");
    EXPECT_EQ(tower.NameCN, "塔");
    // Comparing the real columns as one vector catches two swapped fields, apart from BulletSpeed
    // and Damage, which are both 10. BulletSpeed, Damage and EffectDuration are whole numbers in
    // the JSON, so this also shows that a real column takes an integer.
    const std::vector<float> reals = {
        tower.ShotRateSec,     tower.ShotRate,         tower.ShotRateMax,   tower.BulletSpeed,
        tower.BulletTopHeight, tower.BulletRadius,     tower.DamageSec,     tower.Damage,
        tower.Radius,          tower.SlowSpeedPercent, tower.EffectDuration};
    EXPECT_EQ(reals,
              (std::vector<float>{0.5f, 1.25f, 2.5f, 10, 1.5f, 0.75f, 12.5f, 10, 3.5f, 0.6f, 2}));
    EXPECT_EQ(tower.GetTargetEnemyLike, "ClosestToUserHome");
    EXPECT_EQ(tower.PrefabPath, "Prefabs/Towers/Tower_3");
    EXPECT_EQ(tower.CardImgPath, "Images/Cards/Tower_3");
    EXPECT_EQ(tower.Info, "Shoots.");

    // Index 6 is ID 7, so EnemyRow gave it HPMax 10 * 7 = 70.
    const GameConfigDataEntity_Enemy& enemy = data.Enemy[6];
    EXPECT_EQ(enemy.ID, 7);
    EXPECT_EQ(enemy.HPMax, 70);
    EXPECT_EQ(enemy.CoinDrop, 5);
    EXPECT_EQ(enemy.MoveSpeed, 1.5f);
    EXPECT_EQ(enemy.RotateSpeed, 8.0f);
    EXPECT_EQ(enemy.Damage, 1);
    EXPECT_EQ(enemy.PrefabPath, "Prefabs/Enemies/Enemy_7");

    // Column Tower_k lands at index k - 1: Tower_1's 1/8 is first and Tower_8's 1 is last.
    EXPECT_EQ(data.TowerCardOdds[0].Tower,
              (std::array<float, 8>{0.125f, 0.25f, 0.375f, 0.5f, 0.625f, 0.75f, 0.875f, 1}));
    // Column names count from 1 and the array from 0, so EnemyNum_1 is slot 0 and EnemyNum_20 is
    // slot 19.
    EXPECT_EQ(data.Wave[0].EnemyNum[0], 1);
    EXPECT_EQ(data.Wave[0].EnemyNum[19], 20);

    // The first event row came from EventRow(1, 1, 0.5). Its "+{}" text must arrive with the
    // braces untouched.
    const GameConfigDataEntity_Event& event = data.Event[0];
    EXPECT_EQ(event.IntroEN, "+{}");
    EXPECT_EQ(event.NumMin, 1.0f);
    EXPECT_EQ(event.NumMax, 2.5f);
    EXPECT_EQ(event.NeedTower, 1);
    EXPECT_EQ(event.Odds, 0.5f);
}

// One way to spoil the minimal configuration, with the message it must produce. Both parameterized
// suites below share this type.
struct FaultCase {
    // Doubles as the suffix of the test name, so within one table it must be unique and made of
    // letters, digits or underscores, which GoogleTest requires.
    const char* name;
    // Edits the document in place. It receives a fresh MinimalConfig each time, so a case cannot
    // affect the next one.
    std::function<void(Json&)> breakIt;
    std::string where;    // the message starts with this, then ": "
    std::string problem;  // and holds this
};

// Test names and failure output show the case by its name.
void PrintTo(const FaultCase& fault, std::ostream* out) {
    *out << fault.name;
}

// Covers structure, types, keys and thresholds. The lambdas index rows from 0 while messages count
// from 1, so doc["Tower"][2] is "row 3 (ID 3)". The bracketed key is absent when it cannot be
// read, as with ID "two". Values are picked to break one rule: Tower_8 at 0.9 is still above
// Tower_7's 0.875, so just the rule about ending at 1 fails. 3000000000 fits an unsigned 32-bit
// integer but exceeds the signed maximum of 2147483647. Where a change breaks two rules, the
// expected text fixes which is reported: setting the third tower's ID to 2 also removes ID 3, yet
// the duplicate is named.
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
         // Both numbers lie within the 0 to 1000 allowed for event ID 1, so their order is the one
         // thing wrong.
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

// Adds nothing to the base class; a suite of its own ties the tests to kFaultCases alone.
class GameConfigFaultTest : public ::testing::TestWithParam<FaultCase> {};

// Breaks a fresh valid document, parses it and checks both ends of the message. Adding ": " to the
// expected place makes the match exact there: "test.json: table Tower: " does not match a message
// that goes on with ", row 3". The problem text may be just part of the rest.
TEST_P(GameConfigFaultTest, RefusesTheFileWithOneMessage) {
    Json doc = MinimalConfig();
    GetParam().breakIt(doc);
    const GameConfigLoadResult result = Parse(doc);
    EXPECT_FALSE(result.ok());
    EXPECT_THAT(result.error, StartsWith(GetParam().where + ": "));
    EXPECT_THAT(result.error, HasSubstr(GetParam().problem));
}

// Without the name function GoogleTest would number the cases; with it a single case can be
// filtered by name, such as Faults/GameConfigFaultTest.RefusesTheFileWithOneMessage/EmptyWave.
INSTANTIATE_TEST_SUITE_P(Faults, GameConfigFaultTest, ::testing::ValuesIn(kFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

// Values the check once accepted and the game could not play with: a crash (the flight time of
// a projectile, an enemy's step or a slow factor cast to an index of the path) or a match that
// goes wrong (a tower that fails only when it is built, a wave that never arrives, enemies that
// wait with less than no health or are healed above their maximum).
const FaultCase kPlayFaultCases[] = {
    {"BulletSpeedZero", [](Json& doc) { doc["Tower"][0]["BulletSpeed"] = 0; },
     "test.json: table Tower, row 1 (ID 1), column BulletSpeed",
     "BulletSpeed 0 is outside what the game plays with: at least 0.1 and at most 1000 for a "
     "tower that fires projectiles (IDs 1, 5, 6 and 8)"},
    {"BulletSpeedTiny", [](Json& doc) { doc["Tower"][4]["BulletSpeed"] = 1e-38; },
     "test.json: table Tower, row 5 (ID 5), column BulletSpeed",
     "BulletSpeed 1e-38 is outside what the game plays with: at least 0.1 and at most 1000 for "
     "a tower that fires projectiles"},
    {"BulletSpeedHuge", [](Json& doc) { doc["Tower"][7]["BulletSpeed"] = 1e30; },
     "test.json: table Tower, row 8 (ID 8), column BulletSpeed",
     "is outside what the game plays with: at least 0.1 and at most 1000"},
    {"BulletSpeedNegativeOnABeam", [](Json& doc) { doc["Tower"][1]["BulletSpeed"] = -1; },
     "test.json: table Tower, row 2 (ID 2), column BulletSpeed",
     "BulletSpeed -1 is outside what the game plays with: at least 0 and at most 1000 for a "
     "tower that fires none"},
    {"EnemyMoveSpeedHuge", [](Json& doc) { doc["Enemy"][2]["MoveSpeed"] = 1e12; },
     "test.json: table Enemy, row 3 (ID 3), column MoveSpeed",
     "is outside what the game plays with: at least 0.05 and at most 20"},
    {"SlowFactorHuge", [](Json& doc) { doc["Tower"][5]["SlowSpeedPercent"] = 3.4e38; },
     "test.json: table Tower, row 6 (ID 6), column SlowSpeedPercent",
     "is outside what the game plays with: at least 0.1 and at most 1 for a tower that slows "
     "(IDs 6 and 7)"},
    {"SlowFactorZeroOnTheTotem", [](Json& doc) { doc["Tower"][6]["SlowSpeedPercent"] = 0; },
     "test.json: table Tower, row 7 (ID 7), column SlowSpeedPercent",
     "SlowSpeedPercent 0 is outside what the game plays with: at least 0.1 and at most 1"},
    {"TowerPrefabNamesNoTemplate",
     [](Json& doc) { doc["Tower"][2]["PrefabPath"] = "Prefabs/Towers/Tower_9"; },
     "test.json: table Tower, row 3 (ID 3), column PrefabPath",
     "PrefabPath 'Prefabs/Towers/Tower_9' names no template of tower kind 3: it must be "
     "Prefabs/Towers/Tower_3 (the tower templates are Prefabs/Towers/Tower_1 to "
     "Prefabs/Towers/Tower_8"},
    {"TowerPrefabMissing", [](Json& doc) { doc["Tower"][0]["PrefabPath"] = ""; },
     "test.json: table Tower, row 1 (ID 1), column PrefabPath",
     "PrefabPath '' names no template of tower kind 1"},
    {"TowerPrefabOfAnotherKind",
     [](Json& doc) { doc["Tower"][0]["PrefabPath"] = "Prefabs/Towers/Tower_2"; },
     "test.json: table Tower, row 1 (ID 1), column PrefabPath",
     "it must be Prefabs/Towers/Tower_1"},
    {"EnemyPrefabNamesNoTemplate",
     [](Json& doc) { doc["Enemy"][3]["PrefabPath"] = "Prefabs/Enemies/Crab"; },
     "test.json: table Enemy, row 4 (ID 4), column PrefabPath",
     "PrefabPath 'Prefabs/Enemies/Crab' names no enemy template: the enemy templates are "
     "Prefabs/Enemies/Enemy_1 to Prefabs/Enemies/Enemy_20"},
    {"EnemyMoveSpeedZero", [](Json& doc) { doc["Enemy"][0]["MoveSpeed"] = 0; },
     "test.json: table Enemy, row 1 (ID 1), column MoveSpeed",
     "MoveSpeed 0 is outside what the game plays with: at least 0.05 and at most 20"},
    {"EnemyMoveSpeedNegative", [](Json& doc) { doc["Enemy"][9]["MoveSpeed"] = -1.5; },
     "test.json: table Enemy, row 10 (ID 10), column MoveSpeed",
     "MoveSpeed -1.5 is outside what the game plays with: at least 0.05 and at most 20"},
    {"EnemyHealthZero", [](Json& doc) { doc["Enemy"][5]["HPMax"] = 0; },
     "test.json: table Enemy, row 6 (ID 6), column HPMax",
     "HPMax 0 is outside what the game plays with: at least 1 and at most 1000000"},
    {"EnemyHealthNegative", [](Json& doc) { doc["Enemy"][5]["HPMax"] = -1; },
     "test.json: table Enemy, row 6 (ID 6), column HPMax",
     "HPMax -1 is outside what the game plays with: at least 1 and at most 1000000"},
    {"TowerDamageNegative", [](Json& doc) { doc["Tower"][0]["Damage"] = -5; },
     "test.json: table Tower, row 1 (ID 1), column Damage",
     "Damage -5 is outside what the game plays with: at least 0 and at most 1000000"},
    {"TowerDamageSecNegative", [](Json& doc) { doc["Tower"][1]["DamageSec"] = -0.5; },
     "test.json: table Tower, row 2 (ID 2), column DamageSec",
     "DamageSec -0.5 is outside what the game plays with: at least 0 and at most 1000000"},
    {"TowerRadiusZero", [](Json& doc) { doc["Tower"][4]["Radius"] = 0; },
     "test.json: table Tower, row 5 (ID 5), column Radius",
     "Radius 0 is outside what the game plays with: at least 0.1 and at most 30"},
    {"TowerRateNegative", [](Json& doc) { doc["Tower"][0]["ShotRate"] = -1; },
     "test.json: table Tower, row 1 (ID 1), column ShotRate",
     "ShotRate -1 is outside what the game plays with: at least 0 and at most 60"},
    {"EnemyCoinDropTooLarge", [](Json& doc) { doc["Enemy"][0]["CoinDrop"] = 2147483647; },
     "test.json: table Enemy, row 1 (ID 1), column CoinDrop",
     "CoinDrop 2147483647 is outside what the game plays with: at least 0 and at most 2000"},
    {"EnemyCoinDropNegative", [](Json& doc) { doc["Enemy"][0]["CoinDrop"] = -1; },
     "test.json: table Enemy, row 1 (ID 1), column CoinDrop",
     "CoinDrop -1 is outside what the game plays with: at least 0 and at most 2000"},
    {"EnemyDamageNegative", [](Json& doc) { doc["Enemy"][0]["Damage"] = -3; },
     "test.json: table Enemy, row 1 (ID 1), column Damage",
     "Damage -3 is outside what the game plays with: at least 0 and at most 1000"},
    {"WaveCountTooLarge", [](Json& doc) { doc["Wave"][0]["EnemyNum_7"] = 21; },
     "test.json: table Wave, row 1 (Wave 1), column EnemyNum_7",
     "EnemyNum_7 21 is outside what the game plays with: at least 0 and at most 20"},
    {"WaveCountNegative", [](Json& doc) { doc["Wave"][0]["EnemyNum_1"] = -1; },
     "test.json: table Wave, row 1 (Wave 1), column EnemyNum_1",
     "EnemyNum_1 -1 is outside what the game plays with: at least 0 and at most 20"},
    {"UnknownTargetRule", [](Json& doc) { doc["Tower"][3]["GetTargetEnemyLike"] = "Nearest"; },
     "test.json: table Tower, row 4 (ID 4), column GetTargetEnemyLike",
     "GetTargetEnemyLike 'Nearest' is no targeting rule the game knows: one of "
     "ClosestToUserHome, ClosestToThisTower, AnyOne or InRadius"},
    {"TowerIdWithoutTemplate",
     [](Json& doc) {
         // A ninth row is added and the eight required ones stay, so no missing-ID message can
         // come first. TowerRow(9) also names a prefab path without a template, but the expected
         // message is about the ID.
         Json extra = TowerRow(9);
         doc["Tower"].push_back(extra);
     },
     "test.json: table Tower, row 9 (ID 9), column ID",
     "ID 9 is outside what the game plays with: at least 1 and at most 8"},
    {"UnknownEventId", [](Json& doc) { doc["Event"][1]["ID"] = 44; },
     "test.json: table Event, row 2 (ID 44), column ID",
     "ID 44 is outside what the game plays with: at least 1 and at most 43"},
    {"EventNeedsNegativeTower", [](Json& doc) { doc["Event"][0]["NeedTower"] = -1; },
     "test.json: table Event, row 1 (ID 1), column NeedTower",
     "NeedTower -1 is outside what the game plays with: 0 (no tower) or the ID of a row of "
     "table Tower"},
    {"EventDamageNegative", [](Json& doc) { doc["Event"][0]["NumMin"] = -4; },
     "test.json: table Event, row 1 (ID 1), column NumMin",
     "NumMin -4 is outside what the game plays with: at least 0 and at most 1000 for an event "
     "adding damage (IDs 1 to 9)"},
    {"EventRateFactorZero",
     [](Json& doc) {
         // The range for NumMin depends on the event's ID. Under its old ID 2 the row adds damage
         // and 0 would pass; as ID 19 it multiplies a rate, where the minimum is 0.1. NumMax stays
         // at 2.5, inside 0.1 to 10.
         doc["Event"][1]["ID"] = 19;
         doc["Event"][1]["NumMin"] = 0;
     },
     "test.json: table Event, row 2 (ID 19), column NumMin",
     "NumMin 0 is outside what the game plays with: at least 0.1 and at most 10 for an event "
     "multiplying the rate of fire (IDs 19 to 27)"},
    {"EventCoinsTooMany",
     [](Json& doc) {
         // Coins are limited to 100. NumMin stays at 1, which is in range, so NumMax is the column
         // to be named.
         doc["Event"][1]["ID"] = 36;
         doc["Event"][1]["NumMax"] = 1e9;
     },
     "test.json: table Event, row 2 (ID 36), column NumMax",
     "is outside what the game plays with: at least 0 and at most 100 for an event paying coins "
     "(IDs 34 and 36)"},
    {"EventShareAboveOne",
     [](Json& doc) {
         // NumMin is still 1, the top of the accepted 0 to 1, so the message must name NumMax. The
         // default 2.5 would be refused too, but 1.5 is set so that the expected text can quote
         // it.
         doc["Event"][1]["ID"] = 40;
         doc["Event"][1]["NumMax"] = 1.5;
     },
     "test.json: table Event, row 2 (ID 40), column NumMax",
     "NumMax 1.5 is outside what the game plays with: at least 0 and at most 1 for an event "
     "taking a share off a price (ID 40)"},
    {"EventHealthNegative",
     [](Json& doc) {
         // -2 is below NumMax 2.5, so the pair is in order and just the range for health events, 0
         // to 100, is broken.
         doc["Event"][1]["ID"] = 41;
         doc["Event"][1]["NumMin"] = -2;
     },
     "test.json: table Event, row 2 (ID 41), column NumMin",
     "NumMin -2 is outside what the game plays with: at least 0 and at most 100 for an event "
     "giving the home health (IDs 41 to 43)"},
};

// Separate from GameConfigFaultTest so that these cases run under their own suite name.
class GameConfigPlayFaultTest : public ::testing::TestWithParam<FaultCase> {};

// Uses the same steps as the suite above on values that are well formed but out of range. The
// expected places reach down to the column, so a message that stops at the table or row fails.
// Cases with very large reals, such as 1e30, leave the printed number out of the problem text, so
// they do not depend on how it is formatted.
TEST_P(GameConfigPlayFaultTest, RefusesTheValueNamingTableRowIdAndColumn) {
    Json doc = MinimalConfig();
    GetParam().breakIt(doc);
    const GameConfigLoadResult result = Parse(doc);
    EXPECT_FALSE(result.ok());
    EXPECT_THAT(result.error, StartsWith(GetParam().where + ": "));
    EXPECT_THAT(result.error, HasSubstr(GetParam().problem));
}

INSTANTIATE_TEST_SUITE_P(PlayFaults, GameConfigPlayFaultTest, ::testing::ValuesIn(kPlayFaultCases),
                         [](const auto& info) { return std::string(info.param.name); });

// The ends of each range are accepted; the next value outside is refused.
struct BoundaryCase {
    // Used directly as a key of the document, so it must match the table name there exactly.
    const char* table;
    // The row decides which range applies when that depends on the ID, as for the Tower columns
    // BulletSpeed and SlowSpeedPercent.
    int row;  // 0-based
    const char* column;
    // A double can hold the integer columns' values exactly too; the test turns whole numbers back
    // into integers before writing them.
    double inside;   // accepted
    double outside;  // refused
};

// Some columns appear with two rows because their range depends on the tower: BulletSpeed starts
// at 0.1 for index 0 (ID 1, which fires projectiles) but at 0 for index 1 (ID 2, which does not).
// SlowSpeedPercent likewise starts at 0.1 for ID 7 and at 0 for ID 1. Integer columns such as
// HPMax need a whole number on both sides: a refused value of 0.5 would fail for its type and give
// another message than the range one.
const BoundaryCase kBoundaries[] = {
    {"Tower", 0, "BulletSpeed", 0.1, 0.0999},
    {"Tower", 0, "BulletSpeed", 1000, 1000.5},
    {"Tower", 1, "BulletSpeed", 0, -0.001},
    {"Tower", 4, "Radius", 0.1, 0.0999},
    {"Tower", 4, "Radius", 30, 30.01},
    {"Tower", 6, "SlowSpeedPercent", 0.1, 0.0999},
    {"Tower", 6, "SlowSpeedPercent", 1, 1.001},
    {"Tower", 0, "SlowSpeedPercent", 0, -0.001},
    {"Tower", 0, "ShotRate", 60, 60.5},
    {"Tower", 0, "ShotRate", 0, -0.001},
    {"Tower", 0, "Damage", 0, -0.001},
    {"Tower", 0, "Damage", 1000000, 1000001},
    {"Tower", 5, "EffectDuration", 60, 60.5},
    {"Tower", 4, "BulletRadius", 30, 30.5},
    {"Tower", 0, "BulletTopHeight", 100, 100.5},
    {"Enemy", 0, "MoveSpeed", 0.05, 0.0499},
    {"Enemy", 0, "MoveSpeed", 20, 20.01},
    {"Enemy", 0, "HPMax", 1, 0},
    {"Enemy", 0, "HPMax", 1000000, 1000001},
    {"Enemy", 0, "CoinDrop", 0, -1},
    {"Enemy", 0, "CoinDrop", 2000, 2001},
    {"Enemy", 0, "Damage", 1000, 1001},
    {"Enemy", 0, "RotateSpeed", 60, 60.5},
    {"Wave", 0, "EnemyNum_20", 20, 21},
    {"Wave", 0, "EnemyNum_1", 0, -1},
    {"Wave", 0, "Wave", 1, 0},
    {"TowerCardOdds", 0, "Wave", 1000000, 1000001},
    {"Event", 0, "NumMax", 1000, 1000.5},
    {"Event", 0, "NumMin", 0, -0.001},
};

// Parses two documents for each pair, one with the accepted value and one with the refused value,
// each made from a fresh minimal configuration. Failures are collected with EXPECT, so one bad
// bound does not hide the others.
TEST(GameConfigLoaderTest, AcceptsTheEndsOfEveryRangeAndRefusesJustBeyond) {
    for (const BoundaryCase& c : kBoundaries) {
        // Adds 1 to the row so that the failure text counts rows as the loader's messages do.
        const std::string cell =
            std::string(c.table) + " row " + std::to_string(c.row + 1) + " " + c.column + " ";
        Json inside = MinimalConfig();
        inside[c.table][c.row][c.column] = c.inside;
        // A double of 1000 is dumped as "1000.0", which reads back as a real. Writing it again as
        // an int gives "1000", which an integer column such as CoinDrop can take. Truncation
        // leaves fractions alone: 0.0999 becomes 0, which differs, so the double stays.
        if (c.inside == static_cast<int>(c.inside)) {
            inside[c.table][c.row][c.column] = static_cast<int>(c.inside);
        }
        const GameConfigLoadResult accepted = Parse(inside);
        EXPECT_TRUE(accepted.ok()) << cell << c.inside << ": " << accepted.error;

        Json outside = MinimalConfig();
        outside[c.table][c.row][c.column] = c.outside;
        // The same conversion matters more here: without it a refused HPMax of 1000001 could be
        // turned down for its type and not for its range.
        if (c.outside == static_cast<int>(c.outside)) {
            outside[c.table][c.row][c.column] = static_cast<int>(c.outside);
        }
        const GameConfigLoadResult refused = Parse(outside);
        EXPECT_FALSE(refused.ok()) << cell << c.outside << " was accepted";
        // The column is expected twice, once as the place and once at the start of the problem, as
        // in "column HPMax: HPMax 0 is outside". This tells a range message from a type or
        // threshold message for the same column.
        EXPECT_THAT(refused.error,
                    HasSubstr(std::string("column ") + c.column + ": " + c.column + " "))
            << cell << c.outside;
        EXPECT_THAT(refused.error, HasSubstr("is outside what the game plays with"))
            << cell << c.outside;
    }
}

// Takes the names from the constants the towers use, so renaming one there without teaching the
// loader makes this fail. The UnknownTargetRule case covers the refusal.
TEST(GameConfigLoaderTest, AcceptsEveryTargetRuleTheTowersKnow) {
    for (const char* rule :
         {GET_TARGET_ENEMY_LIKE::ClosestToUserHome, GET_TARGET_ENEMY_LIKE::ClosestToThisTower,
          GET_TARGET_ENEMY_LIKE::AnyOne, GET_TARGET_ENEMY_LIKE::InRadius}) {
        Json doc = MinimalConfig();
        doc["Tower"][2]["GetTargetEnemyLike"] = rule;
        const GameConfigLoadResult result = Parse(doc);
        EXPECT_TRUE(result.ok()) << rule << ": " << result.error;
    }
}

// An enemy may use the template of another enemy type, here ID 1 with Enemy_20's. Towers are
// stricter: TowerPrefabOfAnotherKind expects a tower with another kind's template to be refused.
TEST(GameConfigLoaderTest, AcceptsAnEnemyDressedAsAnotherType) {
    Json doc = MinimalConfig();
    doc["Enemy"][0]["PrefabPath"] = "Prefabs/Enemies/Enemy_20";
    const GameConfigLoadResult result = Parse(doc);
    EXPECT_TRUE(result.ok()) << result.error;
}

// The template names the loader accepts are the ones the prefab builders register.
TEST(GameConfigLoaderTest, KnowsTheTemplateNamesThePrefabsRegister) {
    // Collects the registered paths in the order the builder returns them. The vectors are
    // compared below, so order and count matter as well as the names.
    std::vector<std::string> towers;
    for (const auto& [path, made] : MakeTowerTemplates()) {
        towers.push_back(path);
    }
    std::vector<std::string> enemies;
    for (const auto& [path, made] : MakeEnemyTemplates()) {
        enemies.push_back(path);
    }
    // Kinds count from 1 to the loader's template count inclusive. A template added to the
    // builders without raising that count leaves the lists with different lengths.
    std::vector<std::string> expectedTowers;
    for (int kind = 1; kind <= kTowerTemplateCount; ++kind) {
        expectedTowers.push_back(TowerTemplateName(kind));
    }
    std::vector<std::string> expectedEnemies;
    for (int kind = 1; kind <= kEnemyTemplateCount; ++kind) {
        expectedEnemies.push_back(EnemyTemplateName(kind));
    }
    EXPECT_EQ(towers, expectedTowers);
    EXPECT_EQ(enemies, expectedEnemies);
}

// The loader's idea of how each event uses its value is the catalogue's.
TEST(GameConfigLoaderTest, EventValueRangesFollowTheCatalogue) {
    using U = EventNumberUse;
    // 1 to 43 is the range of event IDs the loader accepts.
    for (int id = 1; id <= 43; ++id) {
        const EventEntry* entry = FindEvent(id);
        // A fatal check, since the entry is dereferenced next.
        ASSERT_NE(entry, nullptr) << id;
        // Holds for effects the switch does not list and that no later rule picks up.
        U expected = U::Unused;
        // First guess, from what the effect changes. The per-type and for-all variants of an
        // effect share a range, so they fall through to the same answer.
        switch (entry->effect) {
            case EventEffect::DamageForType:
            case EventEffect::DamageForAll:
                expected = U::Damage;
                break;
            case EventEffect::RadiusForType:
            case EventEffect::RadiusForAll:
                expected = U::Range;
                break;
            case EventEffect::ShotRateForType:
            case EventEffect::ShotRateForAll:
                expected = U::RateFactor;
                break;
            case EventEffect::BulletRadiusForType:
                expected = U::SplashRadius;
                break;
            case EventEffect::Heal:
            case EventEffect::AddMaxHealth:
                expected = U::Health;
                break;
            default:
                break;
        }
        // Where the value comes from outranks the effect, so this must follow the switch. A damage
        // or healing event with a fixed value, for instance, does not draw on the row's numbers
        // and ends as Unused.
        if (entry->value == EventValue::Zero || entry->value == EventValue::Fixed ||
            entry->value == EventValue::HalfExplorePrice) {
            expected = U::Unused;
        } else if (entry->value == EventValue::ShareOfExplorePrice) {
            // A share of a price is a fraction, whatever the effect is, and so has the 0 to 1
            // range seen in the EventShareAboveOne case.
            expected = U::PriceShare;
        } else if (id == ToInt(EventId::BountyWave) || id == ToInt(EventId::TradeRoute)) {
            // These events are picked by ID because their effects are not among those the switch
            // turns into coins. Standing last in the chain, the ID rules do not apply to an entry
            // whose value source has already settled the answer.
            expected = U::Coins;
        } else if (id == ToInt(EventId::LighthouseKeeper)) {
            expected = U::Health;
        }
        // The ID is printed because one failing event in the loop would otherwise be hard to find.
        EXPECT_EQ(EventNumberUseOf(id), expected) << "event " << id;
    }
}

TEST(GameConfigLoaderTest, RefusesAColumnNamedTwiceInARow) {
    // A JSON value cannot hold a repeated name, so the repeat is made in the text.
    std::string text = MinimalConfig().dump(2);
    const std::string cnName = "\"NameCN\"";
    // The inner search finds the Enemy table's key and the outer one the first "NameCN" after it,
    // which is in the first enemy row. NameEN comes before NameCN in that row, so the renamed
    // column becomes the second NameEN.
    text.replace(text.find(cnName, text.find("\"Enemy\"")), cnName.size(), "\"NameEN\"");

    // Calls the parser directly, as the Parse helper takes a JSON value and that would drop the
    // repeat.
    const GameConfigLoadResult result = ParseGameConfig(text, "test.json");
    EXPECT_FALSE(result.ok());
    // The whole message is compared; it gives the row's number without the "(ID 1)" that other
    // messages carry.
    EXPECT_EQ(result.error,
              "test.json: table Enemy, row 1, column NameEN: the column appears twice in the row");
}

TEST(GameConfigLoaderTest, MalformedJsonGivesLineAndColumn) {
    const GameConfigLoadResult result = ParseGameConfig("{\n  \"Tower\": [\n}\n", "broken.json");
    EXPECT_FALSE(result.ok());
    EXPECT_THAT(result.error, StartsWith("broken.json: not valid JSON: parse error at line 3"));
}

// Covers numbers that are correct JSON but too large for a double. The expected errors carry a
// line and column in place of a table and row, and the whole text is compared.
TEST(GameConfigLoaderTest, NumbersBeyondADoubleAreRefusedWithTheirPlace) {
    struct Case {
        std::string text;
        std::string error;
    };
    const std::string beyond = " lies beyond what a double holds (about -1.8e308 to 1.8e308)";
    // A 1 followed by 400 zeros, which is 1e400 written as an integer. It has no exponent or
    // decimal point, so it tests overflow for integer notation as well.
    const std::string hugeInteger = "1" + std::string(400, '0');
    // The position is that of the number's first character, counted from 1. In the second case the
    // number follows four spaces and 20 characters of the row, so it is at column 25. In the case
    // with the two-character name it is at column 8; counting bytes would give 12. The long
    // integer is quoted by its first 40 digits and "...".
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
        // Cut to 60 characters so that the 401-digit case does not flood the failure output.
        SCOPED_TRACE(c.text.substr(0, 60));
        const GameConfigLoadResult result = ParseGameConfig(c.text, "test.json");
        EXPECT_FALSE(result.ok());
        EXPECT_EQ(result.error, "test.json: " + c.error);
    }
}

TEST(GameConfigLoaderTest, MissingFileNamesThePathAndTheReason) {
    // The parent directory is missing as well, so opening fails even if a game_config.json lies in
    // the temporary directory itself.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / "skerry-no-such-dir" / "game_config.json";
    const GameConfigLoadResult result = LoadGameConfigFile(path);
    EXPECT_FALSE(result.ok());
    // The path stands where parsed text has its source name, and the reason is the system's
    // wording for a missing file.
    EXPECT_EQ(result.error, path.string() + ": cannot open the file: No such file or directory");
}

// Loads the shipped file anew for each test. The tests using it check the content of the data, not
// the loader's messages.
class ShippedConfigTest : public ::testing::Test {
protected:
    void SetUp() override {
        const GameConfigLoadResult result = LoadGameConfigFile(
            std::filesystem::path(SKERRY_SOURCE_DIR) / "assets" / "config" / "game_config.json");
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use data_
        // without checking it for null.
        ASSERT_TRUE(result.ok()) << result.error;
        // Shares ownership, so the data outlives the local result.
        data_ = result.data;
    }

    // Lists one integer member of each row in table order. The member is passed as a pointer to
    // member because the key is ID in some tables and Wave in others.
    template <class Row, class Key>
    static std::vector<int> Keys(const std::vector<Row>& rows, Key key) {
        std::vector<int> keys;
        for (const Row& row : rows) {
            keys.push_back(row.*key);
        }
        return keys;
    }

    // OneTo(3) is {1, 2, 3}. Comparing it with Keys checks for gaps, repeats, extra rows and order
    // at once.
    static std::vector<int> OneTo(int last) {
        std::vector<int> ids(last);
        for (int i = 0; i < last; ++i) {
            ids[i] = i + 1;
        }
        return ids;
    }

    // Null until SetUp has loaded the file.
    std::shared_ptr<const GameConfigData> data_;
};

TEST_F(ShippedConfigTest, LoadsWithinEveryRange) {
    // SetUp loaded it; the check the simulator runs says the same.
    EXPECT_EQ(data_->Tower.size(), 8u);
}

TEST_F(ShippedConfigTest, HoldsEveryRowTheGameAsksFor) {
    // The loader requires tower and enemy IDs to be present but its messages say nothing of their
    // order; the shipped file must also list them in ascending order.
    EXPECT_EQ(Keys(data_->Tower, &GameConfigDataEntity_Tower::ID), OneTo(8));
    EXPECT_EQ(Keys(data_->Enemy, &GameConfigDataEntity_Enemy::ID), OneTo(20));
    // The minimal configuration passes with two events, while the shipped one must have the full 1
    // to 43.
    EXPECT_EQ(Keys(data_->Event, &GameConfigDataEntity_Event::ID), OneTo(43));
    const std::vector<int> oddsWaves =
        Keys(data_->TowerCardOdds, &GameConfigDataEntity_TowerCardOdds::Wave);
    // Waves 1 to 30 must come first and in order; rows after them are allowed and not compared.
    // The table needs at least 30 rows for this range to exist.
    EXPECT_EQ(std::vector<int>(oddsWaves.begin(), oddsWaves.begin() + 30), OneTo(30));
    // The comparison can be exact because the loader requires exactly 1 in the last row.
    EXPECT_EQ(data_->Event.back().Odds, 1.0f);
}

// Derives the tower from the event's ID, as the events that serve one tower type are laid out in
// runs of consecutive IDs.
TEST_F(ShippedConfigTest, EventsNameTheTowerTypeTheirEffectNeeds) {
    for (const GameConfigDataEntity_Event& event : data_->Event) {
        const int id = event.ID;
        // Stays 0, meaning no tower, for IDs outside the runs: 9, 18, 27 and from 32 on.
        int expected = 0;
        if (id <= 8) {
            expected = id;
        } else if (id >= 10 && id <= 17) {
            expected = id - 9;
        } else if (id >= 19 && id <= 26) {
            expected = id - 18;
        } else if (id >= 28 && id <= 31) {
            // This run has four events for towers that are not consecutive, so it uses a list:
            // event 28 gives 1, 29 gives 5, 30 gives 6 and 31 gives 7.
            expected = std::array<int, 4>{1, 5, 6, 7}[id - 28];
        }
        EXPECT_EQ(event.NeedTower, expected) << "event " << id;
    }
}

TEST_F(ShippedConfigTest, TowerDamagePerSecondMatchesWhatTheTowerDeals) {
    // The cards' attack bar is scaled by DamageSec, so shot kinds must report Damage x ShotRate.
    for (const GameConfigDataEntity_Tower& tower : data_->Tower) {
        // Tower 7 must report no damage at all. It is tested first, so its ShotRate does not
        // matter.
        if (tower.ID == 7) {
            EXPECT_EQ(tower.DamageSec, 0.0f);
        } else if (tower.ShotRate > 0) {
            // The product is rounded in float, so the comparison allows a few units in the last
            // place. A tower with Damage 10 and ShotRate 1.25 must state 12.5.
            EXPECT_FLOAT_EQ(tower.DamageSec, tower.Damage * tower.ShotRate) << "tower " << tower.ID;
        } else {
            // With a ShotRate of 0 the product would be 0, so DamageSec is the tower's own figure
            // and just has to be positive.
            EXPECT_GT(tower.DamageSec, 0.0f) << "tower " << tower.ID;
        }
    }
}

}  // namespace
}  // namespace skerry
