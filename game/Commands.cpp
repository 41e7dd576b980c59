/*
 * Turns a command into a change of the match in two stages: a check that leaves the match as it
 * is, then the change itself. CheckArguments judges a command by its values alone, CheckCommand
 * adds what the Checker finds in the match, and ApplyCommand hands an accepted command to the
 * Applier. The Applier relies on that order: it follows pointers and indexes lists that the
 * Checker has just tested, so an Applier overload has to be read beside the Checker overload for
 * the same command. Find, ResolveSquare and StartRefusal hold the tests that several commands
 * share, and three tables keyed by operation name drive the bonus commands.
 */
#include "game/Commands.h"

#include <cmath>
#include <limits>
#include <map>
#include <string>
#include <type_traits>

#include "cards/EventCatalogue.h"
#include "cards/Offer.h"
#include "config/GameConfigDataManager.h"
#include "engine/core/Format.h"
#include "engine/core/NumberText.h"
#include "engine/core/Overloaded.h"
#include "engine/core/Runtime.h"
#include "engine/math/Saturating.h"
#include "game/GameManager.h"
#include "towers/BuilderTowerManager.h"
#include "towers/TowerBase.h"
#include "world/Island.h"
#include "world/IslandManager.h"
#include "world/Node.h"

namespace skerry {

// The switch has no default, so a compiler that warns about unhandled enumerators points here when
// a Refusal is added. The return after it serves values outside the enumeration. None reads
// "accepted" because the same name is used for a result without a refusal.
const char* RefusalName(Refusal refusal) {
    switch (refusal) {
        case Refusal::None:
            return "accepted";
        case Refusal::NotEnoughCoins:
            return "not-enough-coins";
        case Refusal::HandHidden:
            return "hand-hidden";
        case Refusal::NoCardSelected:
            return "no-card-selected";
        case Refusal::NoCellToBuildOn:
            return "no-cell-to-build-on";
        case Refusal::NoTowerSelected:
            return "no-tower-selected";
        case Refusal::NothingOffered:
            return "nothing-offered";
        case Refusal::WaveUnderWay:
            return "wave-under-way";
        case Refusal::StartPending:
            return "start-pending";
        case Refusal::MatchOver:
            return "match-over";
        case Refusal::VictoryPending:
            return "victory-pending";
        case Refusal::NoSuchCard:
            return "no-such-card";
        case Refusal::NoSuchOfferedCard:
            return "no-such-offered-card";
        case Refusal::NoSuchIsland:
            return "no-such-island";
        case Refusal::NoSuchCell:
            return "no-such-cell";
        case Refusal::NoSuchOutlet:
            return "no-such-outlet";
        case Refusal::NotAnOpenSquare:
            return "not-an-open-square";
        case Refusal::BadArgument:
            return "bad-argument";
    }
    return "unknown";
}

// Built like RefusalName: no default in the switch, and "unknown" for a value outside the
// enumeration.
const char* AdviceName(Advice advice) {
    switch (advice) {
        case Advice::None:
            return "none";
        case Advice::RoadIsNoGround:
            return "road-is-no-ground";
        case Advice::RockIsNoGround:
            return "rock-is-no-ground";
        case Advice::CellHasTower:
            return "cell-has-tower";
    }
    return "unknown";
}

// Separates refusals about what a command names from those about the state of play, such as too
// few coins. A new Refusal falls under the default and counts as state of play until it is listed
// here. BadArgument covers more than malformed values: the check of Build also gives it for a cell
// that has a tower already.
bool IsAddressError(Refusal refusal) {
    switch (refusal) {
        case Refusal::NoSuchCard:
        case Refusal::NoSuchOfferedCard:
        case Refusal::NoSuchIsland:
        case Refusal::NoSuchCell:
        case Refusal::NoSuchOutlet:
        case Refusal::NotAnOpenSquare:
        case Refusal::BadArgument:
            return true;
        default:
            return false;
    }
}

namespace {

using engine::Overloaded;

// "there is 1", "there are 3".
std::string ThereAre(std::size_t count) {
    // The parentheses are needed: + binds tighter than ?:, so without them a count of 1 would give
    // "there is " with no number. A count of 0 reads "there are 0".
    return (count == 1 ? "there is " : "there are ") + std::to_string(count);
}

std::string Place(int row, int col) {
    return std::to_string(row) + "," + std::to_string(col);
}

// The scene object of a cell, or why there is none.
struct FoundCell {
    // Null exactly when refusal holds the reason, so a caller may test either one.
    Node* node = nullptr;
    // Left default-constructed when the cell is found, which counts as accepted; the check of
    // DestroyTower returns it as its whole answer.
    CommandResult refusal;
};

// Looks up the island first and then the cell in it, so the message names the part of the address
// that failed. A match without an island manager is answered like a missing island. The match is
// const here, yet the node comes back mutable.
FoundCell Find(const GameManager& match, const CellAddress& cell) {
    const IslandManager* islands = match.IslandManager.get();
    const Island* island = islands != nullptr
                               ? islands->GetIslandByRowAndColIndex(cell.islandRow, cell.islandCol)
                               : nullptr;
    if (island == nullptr) {
        return {nullptr,
                CommandResult::Refused(Refusal::NoSuchIsland,
                                       "no island at " + Place(cell.islandRow, cell.islandCol))};
    }
    Node* node = island->GetNodeByRowAndCol(cell.row, cell.col);
    if (node == nullptr) {
        return {nullptr,
                CommandResult::Refused(Refusal::NoSuchCell,
                                       "the island at " + Place(cell.islandRow, cell.islandCol) +
                                           " has no cell " + Place(cell.row, cell.col))};
    }
    return {node, {}};
}

// A node without data counts as not ground, which lets callers pass any node they have found.
bool IsGround(const Node& node) {
    return node.data != nullptr && node.data->WalkAble == NodeData::kGround;
}

// The log's one-line record of a card toggle: the game time, the card's name and
// its new state.
void LogEventToggle(GameManager& match, const Card& card, bool on) {
    // Tower cards leave no line in the log. An event card without a configuration row is still
    // logged, with an empty name between the colon and the comma.
    if (!card.isEvent()) {
        return;
    }
    engine::Runtime& runtime = match.runtime();
    runtime.log().Debug(engine::FormatNumber(static_cast<float>(runtime.time().time())) + ":" +
                        (card.event != nullptr ? card.event->NameEN : "") + "," +
                        (on ? "True" : "False"));
}

// What an event card does when it is used, by its catalogue entry.
void ApplyEvent(GameManager& match, const Card& card) {
    // The kind of effect comes from the catalogue, looked up by the row's id; the strength comes
    // from the card, and the tower type from the row's NeedTower. When the match has no tower
    // builder, the tower effects do nothing, and UseCard still removes the card afterwards.
    const GameConfigDataEntity_Event* row = card.event;
    const EventEntry* entry = row != nullptr ? FindEvent(row->ID) : nullptr;
    if (entry == nullptr) {
        return;  // an id outside the catalogue only leaves the hand
    }
    const float v = card.num;
    const int tower = row->NeedTower;
    BuilderTowerManager* builder = match.BuilderTowerManager.get();
    switch (entry->effect) {
        case EventEffect::None:
            break;
        case EventEffect::DamageForType:
            if (builder != nullptr) {
                builder->AddDamageForBuilt(tower, v);
            }
            break;
        case EventEffect::DamageForAll:
            if (builder != nullptr) {
                builder->AddDamageForAllBuilt(v);
            }
            break;
        case EventEffect::RadiusForType:
            if (builder != nullptr) {
                builder->AddRadiusForBuilt(tower, v);
            }
            break;
        case EventEffect::RadiusForAll:
            if (builder != nullptr) {
                builder->AddRadiusForAllBuilt(v);
            }
            break;
        case EventEffect::ShotRateForType:
            if (builder != nullptr) {
                builder->AddShotRateForBuilt(tower, v);
            }
            break;
        case EventEffect::ShotRateForAll:
            if (builder != nullptr) {
                builder->AddShotRateForAllBuilt(v);
            }
            break;
        case EventEffect::BulletRadiusForType:
            if (builder != nullptr) {
                builder->AddBulletRadiusForBuilt(tower, v);
            }
            break;
        case EventEffect::SlowForType:
            if (builder != nullptr) {
                builder->AddSlowSpeedPercentForBuilt(tower, v);
            }
            break;
        case EventEffect::Store:
            // This effect has no strength of its own, so the card's number is dropped and 0 is
            // stored. What counts is that the id is in the store, which is why Draw's storedEvent
            // tells a stored 0 apart from an absent event.
            match.StoreEvent(row->ID, 0.0f);
            break;
        case EventEffect::StoreValue:
            match.StoreEvent(row->ID, v);
            break;
        case EventEffect::StoreValueAndReprice:
            // Stored before the outlets are updated, so that the update runs with the event
            // already in place.
            match.StoreEvent(row->ID, v);
            if (match.IslandManager) {
                match.IslandManager->UpdateAllIslandOutletDataList();
            }
            break;
        case EventEffect::AddCoins:
            // Coins are whole numbers while the card's value is a float. Converting a float beyond
            // the range of int is undefined in C++, so it goes through the clamp and not through a
            // plain cast.
            match.EarnCoins(engine::ClampToInt<int>(v));
            break;
        case EventEffect::Heal:
            match.SetHP(match.GetHP() + v);
            break;
        case EventEffect::AddMaxHealth:
            match.AddHPMax(v);
            break;
    }
}

// The square an Explore names: its own, or that of the outlet it gives.
CommandResult ResolveSquare(const GameManager& match, const command::Explore& explore, int& row,
                            int& col) {
    // Writes row and col at once and overwrites them when an outlet is given, so after a refusal
    // they may hold a square that is not open. Callers use them only once the result is accepted.
    row = explore.squareRow;
    col = explore.squareCol;
    const IslandManager* islands = match.IslandManager.get();
    if (islands == nullptr) {
        return CommandResult::Refused(Refusal::NotAnOpenSquare, "the game scene has no islands");
    }
    if (explore.outlet) {
        const auto& outlets = islands->AllIslandOutletDataList();
        // Outlets are numbered from 0: with three of them, 2 is the last, and 3 is refused with
        // "no outlet 3 (there are 3)".
        if (*explore.outlet < 0 || static_cast<std::size_t>(*explore.outlet) >= outlets.size()) {
            return CommandResult::Refused(Refusal::NoSuchOutlet,
                                          "no outlet " + std::to_string(*explore.outlet) + " (" +
                                              ThereAre(outlets.size()) + ")");
        }
        const RowColData& square =
            *outlets[static_cast<std::size_t>(*explore.outlet)]->CanExtendToIslandRowColData;
        row = square.RowIndex;
        col = square.ColIndex;
    }
    // Both ways of naming a square meet here, so one given directly must also have an outlet
    // facing it, and that outlet must belong to an island.
    const IslandOutletDataRef outlet = islands->LastOutletFacing(row, col);
    if (outlet == nullptr || !outlet->OnIsland) {
        return CommandResult::Refused(Refusal::NotAnOpenSquare,
                                      "no explore button in square " + Place(row, col));
    }
    return {};
}

// Shared by PressStart and StartWave. WaveStarting passes here because both checks refuse it
// beforehand with StartPending; a further caller would need the same test first.
CommandResult StartRefusal(const GameManager& match) {
    switch (match.GetPhase()) {
        case MatchPhase::GameOver:
            return CommandResult::Refused(Refusal::MatchOver, "The match is over.");
        case MatchPhase::EnemyMoving:
            return CommandResult::Refused(Refusal::WaveUnderWay, "A wave is under way.");
        case MatchPhase::VictoryPending:
            return CommandResult::Refused(Refusal::VictoryPending,
                                          "The last wave is not over yet.");
        case MatchPhase::WaveStarting:
        case MatchPhase::Idle:
            break;
    }
    return {};
}

using BonusForType = void (BuilderTowerManager::*)(int, float);
using BonusForAll = void (BuilderTowerManager::*)(float);

// Maps an operation's name to the builder method it calls with a tower type and a number.
// Membership here also decides how many arguments a bonus takes: two for these names, one for
// those in BonusesForAll. A new operation needs an entry here or there and one in BonusEffects as
// well.
const std::map<std::string, BonusForType, std::less<>>& BonusesForType() {
    static const std::map<std::string, BonusForType, std::less<>> table = {
        {"AddDamageForBuilt", &BuilderTowerManager::AddDamageForBuilt},
        {"AddRadiusForBuilt", &BuilderTowerManager::AddRadiusForBuilt},
        {"AddShotRateForBuilt", &BuilderTowerManager::AddShotRateForBuilt},
        {"AddBulletRadiusForBuilt", &BuilderTowerManager::AddBulletRadiusForBuilt},
        {"AddSlowSpeedPercentForBuilt", &BuilderTowerManager::AddSlowSpeedPercentForBuilt}};
    return table;
}

// The same for operations on all towers, whose single argument is the number. The Applier looks
// names up here with at(), which throws for an unknown one; the Checker refuses such names before
// that.
const std::map<std::string, BonusForAll, std::less<>>& BonusesForAll() {
    static const std::map<std::string, BonusForAll, std::less<>> table = {
        {"AddDamageForAllBuilt", &BuilderTowerManager::AddDamageForAllBuilt},
        {"AddRadiusForAllBuilt", &BuilderTowerManager::AddRadiusForAllBuilt},
        {"AddShotRateForAllBuilt", &BuilderTowerManager::AddShotRateForAllBuilt}};
    return table;
}

// What a bonus operation changes, as the event cards that call it.
const std::map<std::string, EventEffect, std::less<>>& BonusEffects() {
    // Has to hold the names of both method tables. CheckArguments takes the permitted range of the
    // number from the effect found here, so an operation listed in a method table but not here
    // would be applied without its range being checked.
    static const std::map<std::string, EventEffect, std::less<>> table = {
        {"AddDamageForBuilt", EventEffect::DamageForType},
        {"AddRadiusForBuilt", EventEffect::RadiusForType},
        {"AddShotRateForBuilt", EventEffect::ShotRateForType},
        {"AddBulletRadiusForBuilt", EventEffect::BulletRadiusForType},
        {"AddSlowSpeedPercentForBuilt", EventEffect::SlowForType},
        {"AddDamageForAllBuilt", EventEffect::DamageForAll},
        {"AddRadiusForAllBuilt", EventEffect::RadiusForAll},
        {"AddShotRateForAllBuilt", EventEffect::ShotRateForAll}};
    return table;
}

// A number as messages show it: the shortest text that reads back as it ("1e+30", "0.5").
template <class Real>
std::string Shown(Real value) {
    return engine::ShortestText(value);
}

// Only words the refusal; the caller has already compared the value with the range. The limits and
// what the number stands for come from the same ValueRange that was tested, so the text cannot
// drift from the rule.
CommandResult OutOfRange(const std::string& argument, const ValueRange& range,
                         const std::string& found) {
    return CommandResult::Refused(Refusal::BadArgument,
                                  argument + " must be " + range.what + " from " +
                                      engine::FormatNumber(range.min) + " to " +
                                      engine::FormatNumber(range.max) + ", found " + found);
}

// The counterpart of OutOfRange for whole-number limits. A SetCoin of -5 gives "coin: N must be a
// whole number from 0 to", then the limit, then ", found -5". StoreEvent replaces the words "a
// whole number" through the last parameter.
CommandResult WholeNumberOutOfRange(const std::string& argument, long long lo, long long hi,
                                    const std::string& found,
                                    const std::string& what = "a whole number") {
    return CommandResult::Refused(Refusal::BadArgument,
                                  argument + " must be " + what + " from " + std::to_string(lo) +
                                      " to " + std::to_string(hi) + ", found " + found);
}

// The highest tower type of the shipped configuration, for messages.
constexpr int kTowerTypes = 8;

// Each command's check. None changes anything.
struct Checker {
    // Const, so the checks can reach the match but are held to its const methods.
    const GameManager& match;
    // Filled in from match by its initialiser when CheckCommand writes Checker{match}. Members are
    // initialised in the order they are declared, so match has to stay above it.
    const MatchState& state = match.state();

    // The index is tested before the hidden hand, so a card that does not exist is reported as
    // such even while a tower is selected. With three cards in the hand, index 3 gives "no card 3
    // in the hand (it holds 3)".
    CommandResult operator()(const command::SelectCard& c) const {
        if (c.index < 0 || static_cast<std::size_t>(c.index) >= state.hand.size()) {
            return CommandResult::Refused(Refusal::NoSuchCard,
                                          "no card " + std::to_string(c.index) +
                                              " in the hand (it holds " +
                                              std::to_string(state.hand.size()) + ")");
        }
        if (match.SelectedTower() != nullptr) {
            return CommandResult::Refused(Refusal::HandHidden,
                                          "The hand is hidden while a tower is selected.");
        }
        return {};
    }
    CommandResult operator()(const command::TapCell& c) const {
        // A tap on no cell is valid: the Applier answers it by clearing the selection.
        if (!c.cell) {
            return {};
        }
        const FoundCell found = Find(match, *c.cell);
        const Card* card = state.SelectedCard();
        // One return serves two outcomes. If the cell is missing, refusal says why; if it exists
        // but no tower card is raised, or a tower is selected, refusal is still empty and the tap
        // is accepted without advice.
        if (found.node == nullptr || card == nullptr || !card->isTower() ||
            match.SelectedTower() != nullptr) {
            return found.refusal;
        }
        // Taken as ever; with a tower card raised the player hears why no tower goes there.
        const Node& node = *found.node;
        if (!IsGround(node)) {
            // The road advice is given for a road cell without a block. A blocked road cell, a
            // cell without data and any other kind of cell that is not ground get the rock advice.
            return node.HasBlock() || node.data == nullptr || node.data->WalkAble != NodeData::kRoad
                       ? CommandResult::Advised(
                             Advice::RockIsNoGround,
                             "Rocks leave no room for a tower. Pick a grass cell.")
                       : CommandResult::Advised(Advice::RoadIsNoGround,
                                                "Towers stand on grass, not on the road.");
        }
        if (node.GetTower() != nullptr) {
            return CommandResult::Advised(Advice::CellHasTower,
                                          "A tower stands here already. Pick a free grass cell.");
        }
        return {};
    }
    // Passing this check promises the Applier a selected card and, for a tower card, a builder, a
    // tower to build and a selected ground node. An event card needs no cell, so it passes once
    // the hand is visible.
    CommandResult operator()(const command::UseCard&) const {
        const Card* card = state.SelectedCard();
        if (card == nullptr) {
            return CommandResult::Refused(Refusal::NoCardSelected, "Choose a card first.");
        }
        if (match.SelectedTower() != nullptr) {
            return CommandResult::Refused(Refusal::HandHidden,
                                          "The hand is hidden while a tower is selected.");
        }
        if (card->isTower()) {
            const BuilderTowerManager* builder = match.BuilderTowerManager.get();
            if (builder == nullptr || builder->CurrBuildInfo_Tower() == nullptr) {
                return CommandResult::Refused(Refusal::NoCardSelected,
                                              "Choose a tower card first.");
            }
            const Node* node = match.SelectedNode();
            if (node == nullptr || !IsGround(*node)) {
                return CommandResult::Refused(Refusal::NoCellToBuildOn,
                                              "Choose a free ground cell to build on.");
            }
        }
        return {};
    }
    // Having exactly the price is enough. Neither the phase of the match nor an offer that is
    // already open stands in the way of a draw.
    CommandResult operator()(const command::Draw&) const {
        if (state.coin < match.GetDrawCardNeedCoin()) {
            return CommandResult::Refused(Refusal::NotEnoughCoins, "Not enough coins.");
        }
        return {};
    }
    // An open offer may be empty, since Draw opens one without cards when there is no
    // configuration. Then index 0 is refused with "no offered card 0 (there are 0)" and not with
    // NothingOffered.
    CommandResult operator()(const command::Take& c) const {
        if (!state.offerOpen) {
            return CommandResult::Refused(Refusal::NothingOffered, "No cards are offered.");
        }
        if (c.index < 0 || static_cast<std::size_t>(c.index) >= state.offer.size()) {
            return CommandResult::Refused(Refusal::NoSuchOfferedCard,
                                          "no offered card " + std::to_string(c.index) + " (" +
                                              ThereAre(state.offer.size()) + ")");
        }
        return {};
    }
    CommandResult operator()(const command::RemoveTower&) const {
        if (match.SelectedTower() == nullptr) {
            return CommandResult::Refused(Refusal::NoTowerSelected, "Choose a tower first.");
        }
        return {};
    }
    // The square is settled before the price, so a wrong address is reported whether or not the
    // player could pay. It also covers the use of IslandManager below: ResolveSquare refuses when
    // there is none.
    CommandResult operator()(const command::Explore& c) const {
        int row = 0;
        int col = 0;
        if (CommandResult where = ResolveSquare(match, c, row, col); !where.accepted()) {
            return where;
        }
        if (state.coin < match.IslandManager->MakeIslandNeedCoin()) {
            return CommandResult::Refused(Refusal::NotEnoughCoins, "Not enough coins.");
        }
        return {};
    }
    CommandResult operator()(const command::PressStart&) const {
        if (state.phase == MatchPhase::WaveStarting) {
            return CommandResult::Refused(Refusal::StartPending, "The wave is on its way.");
        }
        return StartRefusal(match);
    }
    CommandResult operator()(const command::Pause&) const { return {}; }
    CommandResult operator()(const command::Resume&) const { return {}; }
    CommandResult operator()(const command::SetSpeed& c) const {
        // The upper limit is a constant of the engine's clock, while the message lists the speeds
        // as fixed text; both have to change together.
        if (c.speed < 1 || c.speed > engine::Time::kMaxSpeed) {
            return CommandResult::Refused(Refusal::BadArgument,
                                          "speed " + std::to_string(c.speed) + " (1, 2 or 3)");
        }
        return {};
    }
    // This and the three checks after it accept whatever reaches them, because CheckArguments has
    // judged their values already and nothing in the match can rule them out.
    CommandResult operator()(const command::SetCoin&) const { return {}; }
    CommandResult operator()(const command::SetHp&) const { return {}; }
    CommandResult operator()(const command::SetWave&) const { return {}; }
    CommandResult operator()(const command::StoreEvent&) const { return {}; }
    // Unlike a tap, which only brings advice, Build names a cell to build on, so a road cell or an
    // occupied one is refused outright. Together the tests cover the island, the builder and the
    // configuration that the Applier uses without testing them again.
    CommandResult operator()(const command::Build& c) const {
        const GameConfigDataManager* config = match.GameConfigDataManager.get();
        if (config == nullptr || config->GetTowerConfigData(c.type) == nullptr) {
            return CommandResult::Refused(Refusal::BadArgument,
                                          "no tower type " + std::to_string(c.type) + " (1 to 8)");
        }
        const FoundCell found = Find(match, c.cell);
        if (found.node == nullptr) {
            return found.refusal;
        }
        if (!IsGround(*found.node)) {
            return CommandResult::Refused(Refusal::BadArgument,
                                          "cell " + Place(c.cell.row, c.cell.col) +
                                              " is not ground; towers stand on ground only");
        }
        if (found.node->GetTower() != nullptr) {
            return CommandResult::Refused(
                Refusal::BadArgument,
                "cell " + Place(c.cell.row, c.cell.col) + " has a tower already");
        }
        if (!match.BuilderTowerManager) {
            return CommandResult::Refused(Refusal::BadArgument,
                                          "the game scene has no tower builder");
        }
        return {};
    }
    // Only the address is judged: a cell that exists but has no tower is accepted.
    CommandResult operator()(const command::DestroyTower& c) const {
        return Find(match, c.cell).refusal;
    }
    // Settles the name and the number of arguments before reading any of them, so the Applier may
    // index the arguments directly. An operation found in neither method table is refused here,
    // with its name in the message.
    CommandResult operator()(const command::Bonus& c) const {
        if (!match.BuilderTowerManager) {
            return CommandResult::Refused(Refusal::BadArgument,
                                          "the game scene has no tower builder");
        }
        if (BonusesForType().contains(c.operation)) {
            if (c.arguments.size() != 2) {
                return CommandResult::Refused(Refusal::BadArgument,
                                              c.operation + " needs a tower type and a number");
            }
        } else if (BonusesForAll().contains(c.operation)) {
            if (c.arguments.size() != 1) {
                return CommandResult::Refused(Refusal::BadArgument,
                                              c.operation + " needs one number");
            }
        } else {
            return CommandResult::Refused(Refusal::BadArgument,
                                          "unknown operation '" + c.operation + "'");
        }
        if (c.arguments.size() == 2) {
            // The type arrives as a double. Through CheckCommand it is a whole number from 1 up by
            // now, so 2.5 does not get this far; what is left to ask is whether the configuration
            // has that type.
            const int type = engine::ClampToInt<int>(c.arguments[0]);
            const GameConfigDataManager* config = match.GameConfigDataManager.get();
            if (config == nullptr || config->GetTowerConfigData(type) == nullptr) {
                return CommandResult::Refused(
                    Refusal::BadArgument, c.operation + ": TYPE must be a tower type from 1 to " +
                                              std::to_string(kTowerTypes) + ", found " +
                                              Shown(c.arguments[0]));
            }
        }
        return {};
    }
    CommandResult operator()(const command::StartWave&) const {
        if (state.phase == MatchPhase::WaveStarting) {
            // As the button's second tap: the pressed start sends the wave.
            return CommandResult::Refused(Refusal::StartPending, "The wave is on its way.");
        }
        return StartRefusal(match);
    }
};

// Each command's change to the match, once its check has passed.
struct Applier {
    // Mutable, unlike the Checker's. A command added to the variant needs an overload in both
    // structs, or the std::visit calls do not compile.
    GameManager& match;

    void operator()(const command::SelectCard& c) const {
        const MatchState& state = match.state();
        // A copy, because the calls below change the match that the hand belongs to. The selection
        // is compared by serial and not by position, so two cards of the same kind are told apart.
        const Card card = state.hand[static_cast<std::size_t>(c.index)];
        BuilderTowerManager* builder = match.BuilderTowerManager.get();
        if (state.selectedCard == card.serial) {
            // Tapped again: put back, nothing selected, nothing to build.
            LogEventToggle(match, card, false);
            match.SelectHandCard(std::nullopt);
            if (builder != nullptr) {
                // Cleared whichever kind of card is put back. Select a tower card, then an event
                // card, then tap the event card again: the tower to build, kept through the second
                // step, is dropped in the third.
                builder->SetCurrBuildInfo_Tower(nullptr);
            }
            return;
        }
        // The card it replaces goes off first. A tower card sets the tower to build; an event
        // card leaves it as it was.
        if (const Card* before = state.SelectedCard()) {
            LogEventToggle(match, *before, false);
        }
        if (card.isTower() && builder != nullptr) {
            builder->SetCurrBuildInfo_Tower(card.tower);
        }
        match.SelectHandCard(card.serial);
        LogEventToggle(match, card, true);
    }
    void operator()(const command::TapCell& c) const {
        Node* node = c.cell ? match.CellAt(*c.cell) : nullptr;
        // A tap works as a toggle. The first tap on a ground cell selects it and a second on the
        // same cell clears it, while a tap on another ground cell moves the selection there.
        // Tapping road, rock or no cell at all clears it too.
        const bool select =
            node != nullptr && IsGround(*node) && match.state().selectedCell != c.cell;
        match.SelectCell(select ? c.cell : std::nullopt);
    }
    void operator()(const command::UseCard&) const {
        // Copied before use, since the card is removed from the hand below. The pointer is not
        // tested because the check has refused the command when no card is selected.
        const Card card = *match.state().SelectedCard();
        if (card.isEvent()) {
            ApplyEvent(match, card);
            // An event card is spent even when ApplyEvent found nothing to do.
            match.RemoveSelectedHandCard();
            return;
        }
        BuilderTowerManager& builder = *match.BuilderTowerManager;
        Node* node = match.SelectedNode();
        Island* island = node->data != nullptr ? node->data->OnIsland.get() : nullptr;
        // The card leaves the hand only if the builder reports success. After a failed build the
        // player keeps the card, but the cell is deselected in either case.
        if (island != nullptr &&
            builder.BuildTower(*island, node->data->RowIndex, node->data->ColIndex,
                               builder.CurrBuildInfo_Tower())) {
            match.RemoveSelectedHandCard();
        }
        match.SelectCell(std::nullopt);
    }
    void operator()(const command::Draw&) const {
        // The price is read and paid before CountDraw, so this draw cannot raise or lower its own
        // cost. The context below is filled in after the payment.
        match.SpendCoins(match.GetDrawCardNeedCoin());
        match.CountDraw();
        OfferContext context;
        context.wave = match.GetWave();
        context.hp = match.GetHP();
        context.hpMax = match.GetHPMax();
        context.explorePrice = match.IslandManager ? match.IslandManager->MakeIslandNeedCoin() : 0;
        const BuilderTowerManager* builder = match.BuilderTowerManager.get();
        context.towerTypeBuilt = [builder](int type) {
            return builder != nullptr && builder->HasTowerTypeBuilt(type);
        };
        const EventStore& events = match.Events();
        // Passes on just the number of a stored event and keeps "stored with 0" distinct from "not
        // stored", which is an empty optional. It captures the store by reference, as the offer is
        // drawn and done with inside this call.
        context.storedEvent = [&events](int id) -> std::optional<float> {
            const std::optional<EventData> event = events.GetEventData(id);
            return event ? std::optional<float>(event->Num) : std::nullopt;
        };
        if (match.GameConfigDataManager) {
            OfferDraw offer(*match.GameConfigDataManager, match.runtime().random(),
                            std::move(context));
            match.OpenOffer(offer.Draw());
        } else {
            // Without a configuration there is nothing to draw from, so the offer opens empty; the
            // coins have been spent by then.
            match.OpenOffer({});
        }
    }
    void operator()(const command::Take& c) const {
        // Copied because CloseOffer ends the offer it comes from. An event card keeps the number
        // it was offered with, while a tower card is made anew from its id. One card is taken per
        // offer, as taking it closes the offer.
        const Card card = match.state().offer[static_cast<std::size_t>(c.index)];
        if (card.isTower()) {
            match.AddTowerHandCard(card.id);
        } else {
            match.AddEventHandCard(card.event, card.num);
        }
        match.CloseOffer();
    }
    void operator()(const command::RemoveTower&) const {
        Node* node = match.SelectedNode();
        // The card is handed back before the tower is destroyed, since its id is read from the
        // tower. A tower without configuration data gives no card back but is still destroyed.
        if (const TowerBase* tower = node->GetTower(); tower->ConfigData() != nullptr) {
            match.AddTowerHandCard(tower->ConfigData()->ID);
        }
        match.BuilderTowerManager->DestroyTower(node);
        // The emptied cell stays selected, ready for the next tower.
        match.SelectCell(match.state().selectedCell);
    }
    void operator()(const command::Explore& c) const {
        IslandManager& islands = *match.IslandManager;
        // Paid while CheaperExplore is still stored, and only then is that event used up; in the
        // reverse order the price would be read without it.
        match.SpendCoins(islands.MakeIslandNeedCoin());
        match.RemoveEvent(EventId::CheaperExplore);
        // Uses the square alone. ApplyCommand has already replaced an outlet number by the square
        // it leads to.
        islands.Explore(c.squareRow, c.squareCol);
    }
    void operator()(const command::PressStart&) const { match.PressStart(); }
    void operator()(const command::Pause& c) const { match.SetPaused(true, c.automatic); }
    void operator()(const command::Resume&) const { match.SetPaused(false, false); }
    void operator()(const command::SetSpeed& c) const { match.SetSpeed(c.speed); }
    void operator()(const command::SetCoin& c) const { match.SetCoin(c.value); }
    void operator()(const command::SetHp& c) const { match.SetHP(c.value); }
    void operator()(const command::SetWave& c) const { match.SetWave(c.value); }
    void operator()(const command::StoreEvent& c) const { match.StoreEvent(c.id, c.num); }
    // Places a tower directly, without the calls on the hand, the coins or the selection that
    // UseCard and Draw make. The pointers it follows were covered by the check of Build.
    void operator()(const command::Build& c) const {
        Island* island =
            match.IslandManager->GetIslandByRowAndColIndex(c.cell.islandRow, c.cell.islandCol);
        match.BuilderTowerManager->BuildTower(
            *island, c.cell.row, c.cell.col,
            match.GameConfigDataManager->GetTowerConfigData(c.type));
    }
    // In contrast to RemoveTower, no card goes back to the hand. Without a tower builder the
    // command is accepted and does nothing.
    void operator()(const command::DestroyTower& c) const {
        if (match.BuilderTowerManager) {
            match.BuilderTowerManager->DestroyTower(match.CellAt(c.cell));
        }
    }
    void operator()(const command::Bonus& c) const {
        BuilderTowerManager& builder = *match.BuilderTowerManager;
        // A name found here takes a type and a number: AddDamageForBuilt with {3, 0.5} calls that
        // method with 3 and 0.5. Any other name must be in BonusesForAll, since the check let it
        // through, and passes its first argument as the number.
        if (const auto forType = BonusesForType().find(c.operation);
            forType != BonusesForType().end()) {
            (builder.*forType->second)(engine::ClampToInt<int>(c.arguments[0]),
                                       static_cast<float>(c.arguments[1]));
        } else {
            (builder.*BonusesForAll().at(c.operation))(static_cast<float>(c.arguments[0]));
        }
    }
    void operator()(const command::StartWave&) const { match.StartWaveNow(); }
};

}  // namespace

// There is no catch-all lambda, so a command added to the variant does not compile until it is
// named here. Some names differ from their types: RemoveTower is "destroy-selected", DestroyTower
// is "destroy" and StoreEvent is "set-event".
const char* CommandName(const Command& command) {
    return std::visit(Overloaded{[](const command::SelectCard&) { return "select-card"; },
                                 [](const command::TapCell&) { return "tap-cell"; },
                                 [](const command::UseCard&) { return "use-card"; },
                                 [](const command::Draw&) { return "draw"; },
                                 [](const command::Take&) { return "take"; },
                                 [](const command::RemoveTower&) { return "destroy-selected"; },
                                 [](const command::Explore&) { return "explore"; },
                                 [](const command::PressStart&) { return "press-start"; },
                                 [](const command::Pause&) { return "pause"; },
                                 [](const command::Resume&) { return "resume"; },
                                 [](const command::SetSpeed&) { return "speed"; },
                                 [](const command::SetCoin&) { return "set-coin"; },
                                 [](const command::SetHp&) { return "set-hp"; },
                                 [](const command::SetWave&) { return "set-wave"; },
                                 [](const command::StoreEvent&) { return "set-event"; },
                                 [](const command::Build&) { return "build"; },
                                 [](const command::DestroyTower&) { return "destroy"; },
                                 [](const command::Bonus&) { return "bonus"; },
                                 [](const command::StartWave&) { return "start-wave"; }},
                      command);
}

namespace {

// A list by type, so a new command counts as an ordinary one until it is added here.
template <class T>
constexpr bool kDebugCommand =
    std::is_same_v<T, command::SetCoin> || std::is_same_v<T, command::SetHp> ||
    std::is_same_v<T, command::SetWave> || std::is_same_v<T, command::StoreEvent> ||
    std::is_same_v<T, command::Build> || std::is_same_v<T, command::DestroyTower> ||
    std::is_same_v<T, command::Bonus> || std::is_same_v<T, command::StartWave>;

}  // namespace

bool IsDebugCommand(const Command& command) {
    // Inside the lambda the type of c is a const reference; decay_t strips both, as is_same would
    // otherwise match none of the listed types.
    return std::visit([](const auto& c) { return kDebugCommand<std::decay_t<decltype(c)>>; },
                      command);
}

// Needs no match, so a command can be judged before there is one. The generic lambda at the end
// accepts the commands that are not listed, which means that a new command with limits of its own
// passes unnoticed until it gets a lambda here.
CommandResult CheckArguments(const Command& command) {
    return std::visit(
        Overloaded{
            [](const command::SetCoin& c) -> CommandResult {
                if (c.value < 0 || c.value > GameManager::kMaxCoin) {
                    return WholeNumberOutOfRange("coin: N", 0, GameManager::kMaxCoin,
                                                 std::to_string(c.value));
                }
                return {};
            },
            [](const command::SetWave& c) -> CommandResult {
                if (c.value < 0 || c.value > GameManager::kMaxWave) {
                    return WholeNumberOutOfRange("wave: N", 0, GameManager::kMaxWave,
                                                 std::to_string(c.value));
                }
                return {};
            },
            [](const command::SetHp& c) -> CommandResult {
                // Refuses NaN and both infinities. No lower or upper limit is set here, so a
                // negative finite value passes.
                if (!std::isfinite(c.value)) {
                    return CommandResult::Refused(
                        Refusal::BadArgument,
                        "hp: V must be a finite number, found " + Shown(c.value));
                }
                return {};
            },
            [](const command::StoreEvent& c) -> CommandResult {
                // The range depends on the event, and an id outside the catalogue has none. That
                // case is answered first, with the ids that exist, and only then is the number
                // compared.
                const std::optional<ValueRange> range = EventValueRange(c.id);
                if (!range) {
                    return WholeNumberOutOfRange("event: ID", 1, kEventCount, std::to_string(c.id),
                                                 "an event id of the catalogue");
                }
                if (!range->Contains(c.num)) {
                    return OutOfRange("event " + std::to_string(c.id) + ": NUM", *range,
                                      Shown(c.num));
                }
                return {};
            },
            [](const command::Bonus& c) -> CommandResult {
                const auto effect = BonusEffects().find(c.operation);
                if (effect == BonusEffects().end()) {
                    return {};  // the match's check names the unknown operation
                }
                const bool forType = BonusesForType().contains(c.operation);
                if (c.arguments.size() != (forType ? 2u : 1u)) {
                    return {};  // the match's check tells what it needs
                }
                if (forType) {
                    const double type = c.arguments[0];
                    // Written as a negated test so that NaN, for which both comparisons are false,
                    // is refused. The upper limit keeps the later conversion to int within range,
                    // and the trunc test turns away 2.5, which truncates to 2. A whole number such
                    // as 1000 passes here; whether that type is configured is for the match's
                    // check to say.
                    if (!(type >= 1.0 &&
                          type <= static_cast<double>(std::numeric_limits<int>::max())) ||
                        std::trunc(type) != type) {
                        return CommandResult::Refused(
                            Refusal::BadArgument,
                            c.operation + ": TYPE must be a tower type, a whole number from 1 to " +
                                std::to_string(kTowerTypes) + ", found " + Shown(type));
                    }
                }
                const ValueRange range = EffectValueRange(effect->second);
                // The number is the last argument in both forms: 0.5 in {3, 0.5} and in {0.5}. The
                // count was tested above, so the list is not empty here.
                if (!range.Contains(c.arguments.back())) {
                    return OutOfRange(c.operation + ": NUM", range, Shown(c.arguments.back()));
                }
                return {};
            },
            [](const auto&) -> CommandResult { return {}; }},
        command);
}

// Faulty arguments are reported ahead of anything the match would object to. The Checker therefore
// works with values that are already within their limits.
CommandResult CheckCommand(const GameManager& match, const Command& command) {
    if (CommandResult arguments = CheckArguments(command); !arguments.accepted()) {
        return arguments;
    }
    return std::visit(Checker{match}, command);
}

// Takes the command by mutable reference because an Explore is rewritten in the caller's copy: if
// outlet 1 leads to square 2,3, it becomes an Explore of 2,3 without an outlet. An outlet number
// has meaning only for the list as it stands now, while a square stays the same. The rewriting
// comes before the price is checked, so it remains even if the command is then refused for lack of
// coins.
CommandResult ApplyCommand(GameManager& match, Command& command) {
    if (auto* explore = std::get_if<command::Explore>(&command)) {
        int row = 0;
        int col = 0;
        CommandResult where = ResolveSquare(match, *explore, row, col);
        if (!where.accepted()) {
            return where;
        }
        *explore = command::Explore{row, col, std::nullopt};
    }
    // Checks the rewritten command, so an Explore has its square resolved a second time, now by
    // row and column. When the result is a refusal, the Applier is not reached and the match stays
    // as it was.
    CommandResult result = CheckCommand(match, command);
    if (result.accepted()) {
        std::visit(Applier{match}, command);
    }
    return result;
}

}  // namespace skerry
