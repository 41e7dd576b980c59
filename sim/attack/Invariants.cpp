/*
 * Checks a running simulation for broken game rules and measures how much it holds. One check
 * walks the match state, enemies, towers, cards and bullets and reports the first fault as text,
 * while the counters walk the object trees of the scenes and tally them by kind or by name path.
 * The process's own memory use is read separately from Linux's /proc. The code keeps no state
 * between calls, so each result describes the moment of its call.
 */
#include "sim/attack/Invariants.h"

#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "cards/Card.h"
#include "config/GameConfigData.h"
#include "enemies/EnemyBase.h"
#include "enemies/EnemyManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Scheduler.h"
#include "game/GameManager.h"
#include "sim/Simulation.h"
#include "towers/BuilderTowerManager.h"
#include "towers/Bullets.h"
#include "towers/TowerBase.h"

namespace skerry::attack {

namespace {

// Tests by address, not by content: the pointer must lie inside the table's storage, so an equal
// copy of a row held elsewhere fails. The row is never dereferenced, so a dangling pointer can be
// passed.
template <class Row>
bool IsRowOf(const Row* row, const std::vector<Row>& table) {
    return row != nullptr && !table.empty() && row >= table.data() &&
           row < table.data() + table.size();
}

// Returns an empty string for a sound card. Any kind other than Tower is checked against the event
// table.
std::string CardFault(const Card& card, const GameConfigData& config) {
    if (card.kind == Card::Kind::Tower) {
        if (!IsRowOf(card.tower, config.Tower)) {
            return "a tower card of id " + std::to_string(card.id) + " has no tower row";
        }
    } else if (!IsRowOf(card.event, config.Event)) {
        return "an event card of id " + std::to_string(card.id) + " has no event row";
    }
    return {};
}

std::string Number(double value) {
    std::ostringstream text;
    text.precision(9);
    text << value;
    return text.str();
}

std::size_t CountTree(engine::GameObject& object) {
    std::size_t count = 1;
    for (engine::GameObject* child : object.children()) {
        count += CountTree(*child);
    }
    return count;
}

// Digits are dropped from names so that numbered instances share one entry: "Enemy12" under
// "Wave3" is counted as "Wave/Enemy".
void Census(engine::GameObject& object, const std::string& parent,
            std::map<std::string, std::size_t>& census) {
    std::string name;
    for (char c : object.name()) {
        if (c < '0' || c > '9') {
            name += c;
        }
    }
    const std::string path = parent.empty() ? name : parent + "/" + name;
    ++census[path];
    for (engine::GameObject* child : object.children()) {
        // Passes the bare name, not the path, so a key holds at most a parent and a child however
        // deep the object lies.
        Census(*child, name, census);
    }
}

// The objects of the hand cards' trees below `object`.
std::size_t CountHandCards(engine::GameObject& object, std::size_t& cards) {
    const std::string& name = object.name();
    if (name == "Tower_HandCard" || name == "Event_HandCard") {
        ++cards;
        // Stops at the card's root, since CountTree already covers everything below it; going
        // further down could count objects twice.
        return CountTree(object);
    }
    std::size_t owned = 0;
    for (engine::GameObject* child : object.children()) {
        owned += CountHandCards(*child, cards);
    }
    return owned;
}

}  // namespace

// Scenes share one map, so equal paths in different scenes add up.
std::map<std::string, std::size_t> ObjectCensus(Simulation& sim) {
    std::map<std::string, std::size_t> census;
    for (engine::Scene* scene : sim.runtime().scenes()) {
        for (engine::GameObject* root : scene->rootObjects()) {
            Census(*root, "", census);
        }
    }
    return census;
}

// Returns the first broken rule found, or an empty string when all hold.
std::string BrokenInvariant(Simulation& sim, const GameConfigData& config) {
    const GameManager& match = sim.hub();
    const MatchState& state = match.state();
    // The comparisons here are negated so that NaN, which fails every comparison, is reported too.
    // An infinite hpMax needs its own test, and once it is ruled out the range check on hp also
    // excludes infinity.
    if (!(state.hpMax >= 0.0f) || !std::isfinite(state.hpMax)) {
        return "hpMax is " + Number(state.hpMax);
    }
    if (!(state.hp >= 0.0f && state.hp <= state.hpMax)) {
        return "hp " + Number(state.hp) + " is outside [0, hpMax " + Number(state.hpMax) + "]";
    }
    if (state.coin < 0) {
        return "coins are " + std::to_string(state.coin);
    }
    if (state.wave < 0) {
        return "the wave is " + std::to_string(state.wave);
    }
    if (match.EnemyManager) {
        for (const EnemyBase* enemy : match.EnemyManager->allEnemiesList()) {
            if (enemy == nullptr) {
                continue;
            }
            const float hp = enemy->Hp();
            if (enemy->ConfigData() == nullptr) {
                continue;
            }
            const float max = enemy->HPMax();
            if (!(hp >= 0.0f && hp <= max)) {
                return "an enemy of type " +
                       std::to_string(enemy->ConfigData() ? enemy->ConfigData()->ID : 0) +
                       " has health " + Number(hp) + " outside [0, " + Number(max) + "]";
            }
        }
    }
    if (match.BuilderTowerManager) {
        std::map<const void*, int> perCell;
        for (const TowerBase* tower : match.BuilderTowerManager->Towers()) {
            // The null tests run before the increment, so towers without a cell are not counted
            // against each other. The second tower on the same cell raises its count to 2 and is
            // reported.
            if (tower != nullptr && tower->Cell() != nullptr && ++perCell[tower->Cell()] > 1) {
                return "two towers stand on one cell";
            }
        }
    }
    for (std::size_t i = 0; i < state.hand.size(); ++i) {
        if (std::string fault = CardFault(state.hand[i], config); !fault.empty()) {
            return "hand card " + std::to_string(i) + ": " + fault;
        }
    }
    for (std::size_t i = 0; i < state.offer.size(); ++i) {
        if (std::string fault = CardFault(state.offer[i], config); !fault.empty()) {
            return "offered card " + std::to_string(i) + ": " + fault;
        }
    }
    for (const BulletBase* bullet : sim.runtime().All<BulletBase>()) {
        if (!bullet->Flying()) {
            continue;
        }
        const double age = bullet->Age();
        const double flight = bullet->FlightTime();
        // A bullet with a flight of 0.5 s passes until its age exceeds 0.5 s plus the margin; a
        // NaN age is reported.
        if (!(age <= flight + kFlightMargin)) {
            return "a projectile is " + Number(age) + " s old, its flight " + Number(flight) +
                   " s (+" + Number(kFlightMargin) + " s allowed)";
        }
    }
    return {};
}

ObjectCounts CountObjects(Simulation& sim) {
    ObjectCounts counts;
    engine::Runtime& runtime = sim.runtime();
    for (engine::Scene* scene : runtime.scenes()) {
        for (engine::GameObject* root : scene->rootObjects()) {
            counts.objects += CountTree(*root);
        }
    }
    // Sums the tree sizes of enemies, towers and hand cards, to be taken from the total below.
    // Null list entries still count as enemies or towers but add no objects.
    std::size_t owned = 0;
    if (sim.hub().EnemyManager) {
        counts.enemies = sim.hub().EnemyManager->allEnemiesList().size();
        for (const EnemyBase* enemy : sim.hub().EnemyManager->allEnemiesList()) {
            owned += enemy != nullptr ? CountTree(enemy->gameObject()) : 0;
        }
    }
    if (sim.hub().BuilderTowerManager) {
        for (const TowerBase* tower : sim.hub().BuilderTowerManager->Towers()) {
            ++counts.towers;
            owned += tower != nullptr ? CountTree(tower->gameObject()) : 0;
        }
    }
    // The hand's cards on the screen (Tower_HandCard, Event_HandCard under HandCard_Content):
    // the hand may hold more cards late in a match, where the ground is full.
    for (engine::Scene* scene : runtime.scenes()) {
        for (engine::GameObject* root : scene->rootObjects()) {
            owned += CountHandCards(*root, counts.handCards);
        }
    }
    // The counts are unsigned, so a plain subtraction would wrap to a huge number if owned
    // exceeded the total. With 120 objects and 45 owned, others is 75.
    counts.others = counts.objects >= owned ? counts.objects - owned : 0;
    for (const BulletBase* bullet : runtime.All<BulletBase>()) {
        counts.projectiles += bullet->Flying() ? 1 : 0;
    }
    counts.scheduled = runtime.scheduler().pendingCount();
    return counts;
}

std::string Describe(const ObjectCounts& counts) {
    return std::to_string(counts.objects) + " objects (" + std::to_string(counts.others) +
           " neither an enemy's, a tower's nor a hand card's), " + std::to_string(counts.enemies) +
           " enemies, " + std::to_string(counts.towers) + " towers, " +
           std::to_string(counts.handCards) + " hand cards, " + std::to_string(counts.projectiles) +
           " projectiles, " + std::to_string(counts.scheduled) + " scheduled calls";
}

// If the file cannot be opened, the loop never runs and the result keeps its initial values.
Memory ReadMemory() {
    Memory memory;
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        long value = 0;
        // The number is extracted only when the key matches, because && stops early; other lines
        // are left for getline to skip.
        if (key == "VmHWM:" && status >> value) {
            memory.peakKb = value;
        } else if (key == "VmRSS:" && status >> value) {
            memory.residentKb = value;
        }
        // Drops the rest of the line, such as the "kB" unit, so that the next read starts at a
        // key. The key string serves as scratch space here and is overwritten by the loop
        // condition.
        std::getline(status, key);
    }
    return memory;
}

}  // namespace skerry::attack
