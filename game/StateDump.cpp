/*
 * Writes a running match out as ordered JSON and folds that text into a hash. RulesState gathers
 * the parts into one object; DumpEnemies has to run before the towers and projectiles are dumped,
 * because it returns the map from enemy to list index by which they name their targets. Pointers
 * never reach the JSON: objects appear as grid cells, config IDs or list indexes, and what is
 * absent is mostly null. StateHash hashes the dumped text itself, so key names, key order and the
 * rounding of numbers all count in it. Pace, statistics and the next wave are built by functions
 * of their own and stay out of the hash.
 */
#include "game/StateDump.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <optional>

#include "enemies/EnemyBase.h"
#include "enemies/EnemyManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Hash.h"
#include "engine/core/NumberText.h"
#include "engine/core/Runtime.h"
#include "engine/math/Rotation.h"
#include "game/GameManager.h"
#include "towers/BuilderTowerManager.h"
#include "towers/Bullets.h"
#include "towers/TowerBase.h"
#include "world/Island.h"
#include "world/IslandManager.h"
#include "world/Node.h"

namespace skerry {

// A plain cast to double would carry the float's error into the text: 0.1f would dump as
// 0.10000000149011612. Going through the shortest text, "0.1", gives the double that dumps as 0.1.
// Text that does not parse counts as 0.
double Tidy(float value) {
    const double tidy = engine::ParseDoubleText(engine::ShortestText(value)).value_or(0.0);
    // -0.0 equals 0 but dumps as "-0.0", so it is replaced: two states that compare equal must not
    // differ in their text, and so in their hash.
    return tidy == 0 ? 0.0 : tidy;
}

namespace {

nlohmann::ordered_json Cell(const RowColData& cell) {
    // Two numbers in braces become the array [row, col]; the library makes an object only of pairs
    // that begin with a string.
    return {cell.RowIndex, cell.ColIndex};
}

nlohmann::ordered_json Cell(const RowColDataRef& cell) {
    return cell != nullptr ? Cell(*cell) : nlohmann::ordered_json();
}

nlohmann::ordered_json Point(const glm::vec3& p) {
    return {Tidy(p.x), Tidy(p.y), Tidy(p.z)};
}

// A heading in degrees to the nearest 0.01, -0 as 0.
double Degrees(float heading) {
    // Turning one rotation by another leaves small float errors, which this takes out: 89.998
    // becomes 8999.8, then 9000, then 90. A heading of -0.004 rounds to -0, which the next line
    // makes 0.
    const double rounded = std::round(static_cast<double>(heading) * 100.0) / 100.0;
    return rounded == 0 ? 0.0 : rounded;
}

nlohmann::ordered_json IslandState(const Island& island) {
    nlohmann::ordered_json exits = nlohmann::ordered_json::array();
    for (const RowColDataRef& exit : island.EndPosList()) {
        exits.push_back(Cell(exit));
    }
    const IslandMap& map = island.Map();
    // The place in these nested arrays is the cell's address, cells[r][c]. A cell without data is
    // therefore written with walk 0 and height 0 and not skipped, which would shift the cells
    // after it.
    nlohmann::ordered_json cells = nlohmann::ordered_json::array();
    for (int r = 0; r < map.RowCount(); ++r) {
        nlohmann::ordered_json row = nlohmann::ordered_json::array();
        for (int c = 0; c < map.ColCount(); ++c) {
            const NodeDataRef data = map.GetCell(r, c);
            const Node* node = island.GetNodeByRowAndCol(r, c);
            // A cell without an arrow gets null for its heading, since 0 is a heading an arrow can
            // have.
            const bool arrow = node != nullptr && node->HasRoadArrow();
            // The arrow's heading as the world sees it: the island's turn and its own.
            const float heading =
                arrow ? engine::HeadingOf(island.transform().rotation() *
                                          engine::FromHeading(node->RoadArrowHeading()))
                      : 0.0f;
            row.push_back({{"walk", data != nullptr ? data->WalkAble : 0},
                           {"height", data != nullptr ? data->Height : 0},
                           {"arrow", arrow ? nlohmann::ordered_json(Degrees(heading))
                                           : nlohmann::ordered_json()}});
        }
        cells.push_back(std::move(row));
    }
    nlohmann::ordered_json paths = nlohmann::ordered_json::array();
    for (const IslandMap::Path& path : map.Paths()) {
        nlohmann::ordered_json steps = nlohmann::ordered_json::array();
        for (const RowColDataRef& step : path) {
            steps.push_back(Cell(step));
        }
        paths.push_back(std::move(steps));
    }
    return {{"row", map.Data() != nullptr ? map.Data()->RowIndex : 0},
            {"col", map.Data() != nullptr ? map.Data()->ColIndex : 0},
            {"start", Cell(map.StartPos())},
            {"exits", std::move(exits)},
            {"enclosure", map.IsEnclosure()},
            {"cells", std::move(cells)},
            {"paths", std::move(paths)}};
}

// Each key is written with or without an island manager, so the dump keeps its shape: without one
// the counts and the cost are 0, the lists are empty and the home is null.
void DumpWorld(const IslandManager* islands, nlohmann::ordered_json& dump) {
    dump["islandRowCount"] = islands != nullptr ? islands->IslandRowCount : 0;
    dump["islandColCount"] = islands != nullptr ? islands->IslandColCount : 0;
    nlohmann::ordered_json odds = nlohmann::ordered_json::array();
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    nlohmann::ordered_json outlets = nlohmann::ordered_json::array();
    // Left without a type, this dumps as null unless a home is found; the lists above start as
    // arrays so that they dump as [] when empty.
    nlohmann::ordered_json home;
    if (islands != nullptr) {
        for (const float odd : islands->HeightOdds) {
            odds.push_back(Tidy(odd));
        }
        for (const auto& ref : islands->AllIslandList()) {
            // References whose island is gone are left out, so an index in "islands" counts only
            // the islands still there.
            if (const Island* island = ref.get()) {
                all.push_back(IslandState(*island));
            }
        }
        // No outlet is skipped here, so an outlet's place in this array is its index in
        // AllIslandOutletDataList, the number DumpEnemies writes as a waiting enemy's "outlet".
        // "waiting" is the length of the outlet's list, whereas DumpEnemies passes over entries
        // whose enemy is gone.
        for (const IslandOutletDataRef& outlet : islands->AllIslandOutletDataList()) {
            const Island* on = outlet->OnIsland.get();
            outlets.push_back({{"island", on != nullptr ? Cell(on->Data()) : nullptr},
                               {"exit", Cell(outlet->NodeRowColData)},
                               {"neighbour", Cell(outlet->CanExtendToIslandRowColData)},
                               {"position", Point(outlet->NodeWorldPosition)},
                               {"door", Point(outlet->NodeDoorWorldPosition)},
                               {"waiting", outlet->AllWaitStartEnemy.size()}});
        }
        if (const engine::GameObject* userHome = islands->UserHome()) {
            home = {{"position", Point(userHome->transform().position())},
                    {"heading", Tidy(engine::HeadingOf(userHome->transform().rotation()))}};
        }
    }
    dump["heightOdds"] = std::move(odds);
    dump["islands"] = std::move(all);
    dump["outlets"] = std::move(outlets);
    dump["makeIslandNeedCoin"] = islands != nullptr ? islands->MakeIslandNeedCoin() : 0;
    dump["home"] = std::move(home);
}

// `outlet` is set only for an enemy that waits at one. The others get null, because 0 is the index
// of the first outlet.
nlohmann::ordered_json EnemyState(const EnemyBase& enemy, std::optional<std::size_t> outlet) {
    return {{"type", enemy.ConfigData() != nullptr ? enemy.ConfigData()->ID : 0},
            {"state", EnemyStateName(enemy.State())},
            {"hp", Tidy(enemy.Hp())},
            {"hpMaybeLoss", Tidy(enemy.HpMaybeLoss())},
            {"position", Point(enemy.transform().position())},
            {"outlet", outlet ? nlohmann::ordered_json(*outlet) : nlohmann::ordered_json()},
            {"slowed", enemy.IsSlowMoving()},
            {"distanceToUserHome", enemy.DistanceToUserHome()}};
}

// Active enemies in list order, then those walking to their doors in the order they were sent
// off, then the waiting ones outlet by outlet.
std::map<const EnemyBase*, std::size_t> DumpEnemies(const GameManager& gm,
                                                    nlohmann::ordered_json& dump) {
    // Keyed by address, so its order can change from run to run. It is only ever searched, never
    // walked, which keeps that order out of the dump and the hash.
    std::map<const EnemyBase*, std::size_t> index;
    nlohmann::ordered_json enemies = nlohmann::ordered_json::array();
    auto add = [&](const EnemyBase& enemy, std::optional<std::size_t> outlet) {
        // The size before the push is the index the enemy is about to get, so these two lines must
        // keep their order. With three active enemies and one walking to its door, the first
        // waiting enemy gets 4. Were an enemy in two of the lists, the map would keep its first
        // index.
        index.emplace(&enemy, enemies.size());
        enemies.push_back(EnemyState(enemy, outlet));
    };
    if (const EnemyManager* manager = gm.EnemyManager.get()) {
        for (const EnemyBase* enemy : manager->allEnemiesList()) {
            add(*enemy, std::nullopt);
        }
        for (const EnemyBase* enemy : manager->EnemiesWalkingToDoors()) {
            add(*enemy, std::nullopt);
        }
    }
    if (const IslandManager* islands = gm.IslandManager.get()) {
        const auto& outlets = islands->AllIslandOutletDataList();
        for (std::size_t i = 0; i < outlets.size(); ++i) {
            for (const auto& ref : outlets[i]->AllWaitStartEnemy) {
                if (const EnemyBase* enemy = ref.get()) {
                    add(*enemy, i);
                }
            }
        }
    }
    dump["enemies"] = std::move(enemies);
    return index;
}

// Null for no enemy and for one that DumpEnemies did not list. The pointer is only compared, never
// followed.
nlohmann::ordered_json EnemyIndex(const std::map<const EnemyBase*, std::size_t>& index,
                                  const EnemyBase* enemy) {
    const auto found = enemy != nullptr ? index.find(enemy) : index.end();
    return found != index.end() ? nlohmann::ordered_json(found->second) : nlohmann::ordered_json();
}

// The switch has no default, so a compiler that warns of unhandled enumerators can point to a new
// state; until it is named here, it dumps as "?".
const char* TowerStateName(TowerState state) {
    switch (state) {
        case TowerState::IDLE:
            return "IDLE";
        case TowerState::FILL_BULLET:
            return "FILL_BULLET";
        case TowerState::SHOT_BULLET:
            return "SHOT_BULLET";
    }
    return "?";
}

// The towers in build order.
void DumpTowers(const GameManager& gm, const std::map<const EnemyBase*, std::size_t>& index,
                nlohmann::ordered_json& dump) {
    nlohmann::ordered_json towers = nlohmann::ordered_json::array();
    if (const BuilderTowerManager* builder = gm.BuilderTowerManager.get()) {
        for (const TowerBase* tower : builder->Towers()) {
            const Node* cell = tower->Cell();
            // Each link from the tower to its island's place on the grid may be missing. The tower
            // is written all the same, with null for what cannot be reached, so the list keeps its
            // length and order.
            const Island* island =
                cell != nullptr && cell->data != nullptr ? cell->data->OnIsland.get() : nullptr;
            const IslandData* grid = island != nullptr ? island->Data().get() : nullptr;
            towers.push_back(
                {{"type", tower->ConfigData() != nullptr ? tower->ConfigData()->ID : 0},
                 {"island", grid != nullptr
                                ? nlohmann::ordered_json({grid->RowIndex, grid->ColIndex})
                                : nlohmann::ordered_json()},
                 {"cell", cell != nullptr && cell->data != nullptr ? Cell(*cell->data)
                                                                   : nlohmann::ordered_json()},
                 {"state", TowerStateName(tower->State)},
                 {"radius", Tidy(tower->Radius())},
                 {"damage", Tidy(tower->Damage())},
                 {"damageSec", Tidy(tower->DamageSec())},
                 {"shotRate", Tidy(tower->ShotRate())},
                 {"bulletRadius", Tidy(tower->BulletRadius())},
                 {"eventDamageSec", Tidy(tower->EventDamageSec())},
                 {"eventDamage", Tidy(tower->EventDamage())},
                 {"eventRadius", Tidy(tower->EventRadius())},
                 {"eventShotRate", Tidy(tower->EventShotRate())},
                 {"eventBulletRadius", Tidy(tower->EventBulletRadius())},
                 {"eventSlowSpeedPercent", Tidy(tower->EventSlowSpeedPercent())},
                 {"eventEffectDuration", Tidy(tower->EventEffectDuration())},
                 {"nodeAddRadius", Tidy(tower->NodeAddRadius())},
                 {"target", EnemyIndex(index, tower->TargetEnemy())},
                 {"kills", tower->Kills()},
                 {"damageDealt", Tidy(tower->DamageDealt())},
                 {"damageHelped", Tidy(tower->DamageHelped())}});
        }
    }
    dump["towers"] = std::move(towers);
}

const char* ProjectileKind(const BulletBase& bullet) {
    if (dynamic_cast<const Bullet_Tower_Arrow*>(&bullet) != nullptr) {
        return "arrow";
    }
    if (dynamic_cast<const Bullet_Tower_Mortar*>(&bullet) != nullptr) {
        return "mortar";
    }
    if (dynamic_cast<const Bullet_Tower_IceBall*>(&bullet) != nullptr) {
        return "iceBall";
    }
    // What is left after the three tests: a new class of projectile needs a test of its own above,
    // or it is dumped as "snipe".
    return "snipe";
}

// The projectiles in flight (a loaded arrow is not one yet).
void DumpProjectiles(const engine::Runtime& runtime,
                     const std::map<const EnemyBase*, std::size_t>& index,
                     nlohmann::ordered_json& dump) {
    nlohmann::ordered_json projectiles = nlohmann::ordered_json::array();
    for (const BulletBase* bullet : runtime.All<BulletBase>()) {
        if (!bullet->Flying()) {
            continue;
        }
        // The age is narrowed to float for Tidy, so digits finer than a float holds do not reach
        // the dump.
        projectiles.push_back({{"kind", ProjectileKind(*bullet)},
                               {"position", Point(bullet->transform().position())},
                               {"target", EnemyIndex(index, bullet->TargetEnemy())},
                               {"damage", Tidy(bullet->Damage())},
                               {"age", Tidy(static_cast<float>(bullet->Age()))},
                               {"flightTime", Tidy(bullet->FlightTime())}});
    }
    dump["projectiles"] = std::move(projectiles);
}

nlohmann::ordered_json CardState(const Card& card) {
    // A tower card's num is written as 0 whatever the card holds, so that value cannot change the
    // hash. The serial is left out as well; RulesState names the selected card by its place in the
    // hand.
    return {{"kind", card.isTower() ? "tower" : "event"},
            {"id", card.id},
            {"num",
             card.isTower() ? nlohmann::ordered_json(0) : nlohmann::ordered_json(Tidy(card.num))}};
}

nlohmann::ordered_json CellState(const CellAddress& cell) {
    return {{"island", {cell.islandRow, cell.islandCol}}, {"cell", {cell.row, cell.col}}};
}

}  // namespace

nlohmann::ordered_json RulesState(const GameManager& match) {
    const MatchState& state = match.state();
    const engine::Runtime& runtime = match.runtime();
    const engine::Time& time = runtime.time();
    // Keys stay in the order in which they are first written, so moving an assignment or a Dump
    // call below changes the text, and with it the hash of an unchanged match. Hashes already
    // stored in journal marks would then no longer agree.
    nlohmann::ordered_json dump;
    // Rounded to the microsecond, which drops the last digits of the running sum: 12.3456789 is
    // written as 12.345679.
    dump["time"] = std::round(time.time() * 1e6) / 1e6;
    dump["timeScale"] = Tidy(time.timeScale());
    dump["state"] = GameStateName(state.gameState());
    dump["phase"] = MatchPhaseName(state.phase);
    dump["wave"] = state.wave;
    dump["hp"] = Tidy(state.hp);
    dump["hpMax"] = Tidy(state.hpMax);
    dump["coin"] = state.coin;
    dump["drawCardNeedCoin"] = match.GetDrawCardNeedCoin();
    nlohmann::ordered_json hand = nlohmann::ordered_json::array();
    for (const Card& card : state.hand) {
        hand.push_back(CardState(card));
    }
    dump["hand"] = std::move(hand);
    DumpWorld(match.IslandManager.get(), dump);
    const std::map<const EnemyBase*, std::size_t> index = DumpEnemies(match, dump);
    DumpTowers(match, index, dump);
    DumpProjectiles(runtime, index, dump);
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    for (const EventData& event : state.events.StoredEvents()) {
        events.push_back({{"id", event.ID}, {"num", Tidy(event.Num)}});
    }
    dump["events"] = std::move(events);
    dump["selected"] =
        state.selectedCell ? CellState(*state.selectedCell) : nlohmann::ordered_json();
    // An index into "hand" above, so 0 is the newest card. Null stands both for no selection and
    // for a serial that no card in the hand has.
    const std::optional<std::size_t> selectedCard = state.SelectedCardIndex();
    dump["selectedCard"] =
        selectedCard ? nlohmann::ordered_json(*selectedCard) : nlohmann::ordered_json();
    // "toBuild" is the ID of the tower the builder has chosen, or null when there is no builder or
    // nothing is chosen.
    const BuilderTowerManager* builder = match.BuilderTowerManager.get();
    const GameConfigDataEntity_Tower* toBuild =
        builder != nullptr ? builder->CurrBuildInfo_Tower() : nullptr;
    dump["toBuild"] =
        toBuild != nullptr ? nlohmann::ordered_json(toBuild->ID) : nlohmann::ordered_json();
    nlohmann::ordered_json offer = nlohmann::ordered_json::array();
    // Cards still held in a closed offer are not written, so they cannot make two otherwise equal
    // states hash differently.
    if (state.offerOpen) {
        for (const Card& card : state.offer) {
            offer.push_back(CardState(card));
        }
    }
    dump["offer"] = std::move(offer);
    // Matches alike in all the rest can still part later if one has drawn more random numbers, so
    // the count belongs to the state. The cast lets random() be called on the const runtime; only
    // the count is read from it here.
    dump["drawsUsed"] = const_cast<engine::Runtime&>(runtime).random().drawCount();
    return dump;
}

// These two are not keys of RulesState, which writes the clock's own timeScale instead.
nlohmann::ordered_json PaceState(const GameManager& match) {
    return {{"paused", match.Paused()}, {"speed", match.Speed()}};
}

// None of this enters StateHash, so a statistic can be added here without changing a hash. The
// damage sums are narrowed to float for Tidy and keep about seven digits; the time played is
// rounded to the microsecond, as the match's time is in RulesState.
nlohmann::ordered_json StatsState(const GameManager& match) {
    const GameManager::Record record = match.MatchRecord();
    nlohmann::ordered_json towers = nlohmann::ordered_json::array();
    for (const GameManager::TowerRecord& tower : record.towers) {
        towers.push_back({{"type", tower.type},
                          {"built", tower.built},
                          {"kills", tower.kills},
                          {"damageDealt", Tidy(static_cast<float>(tower.damageDealt))},
                          {"damageHelped", Tidy(static_cast<float>(tower.damageHelped))}});
    }
    return {{"killed", record.killed},
            {"coinEarned", record.coinEarned},
            {"coinSpent", record.coinSpent},
            {"timePlayed", std::round(record.timePlayed * 1e6) / 1e6},
            {"towers", std::move(towers)}};
}

nlohmann::ordered_json NextWaveState(const GameManager& match) {
    // Made an array at once, so that no waiting wave gives [] and not null.
    nlohmann::ordered_json wave = nlohmann::ordered_json::array();
    for (const GameManager::OutletWave& at : match.NextWave()) {
        wave.push_back({{"outlet", at.outlet}, {"count", at.count}, {"types", at.types}});
    }
    return wave;
}

// The whole state is built and dumped on each call, so the cost grows with the islands, cells and
// enemies. Two matches get the same hash whenever their dumps are the same text: a difference that
// the rounding removes, such as a few nanoseconds of match time, usually does not show.
std::string StateHash(const GameManager& match) {
    return engine::HexHash(engine::HashText(RulesState(match).dump()));
}

}  // namespace skerry
