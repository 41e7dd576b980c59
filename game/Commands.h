#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "game/MatchState.h"

namespace skerry {

class GameManager;

// Why a command was refused. The codes of the address kind mean the command names something
// that is not there (a card, a cell, an outlet): a script that gives one is wrong, and a journal
// that holds one was not made by this match. The others are the rules saying no.
enum class Refusal {
    None,
    NotEnoughCoins,
    HandHidden,  // the selected cell holds a tower: its panel stands where the hand was
    NoCardSelected,
    NoCellToBuildOn,  // a tower card needs a free ground cell selected
    NoTowerSelected,
    NothingOffered,
    WaveUnderWay,
    StartPending,
    MatchOver,
    VictoryPending,
    // Addresses.
    NoSuchCard,
    NoSuchOfferedCard,
    NoSuchIsland,
    NoSuchCell,
    NoSuchOutlet,
    NotAnOpenSquare,
    // Debug commands with wrong arguments.
    BadArgument,
};

// The code's name as journals and the simulator's messages write it ("not-enough-coins").
const char* RefusalName(Refusal refusal);
bool IsAddressError(Refusal refusal);

// Why an accepted command did not do what the player seems to want: a tap with a tower card
// raised on a cell no tower can stand on. The match takes the tap as ever (it lets the
// selection go, or selects the tower); the player is told why no tower goes there.
enum class Advice {
    None,
    RoadIsNoGround,
    RockIsNoGround,
    CellHasTower,
};

// The advice's name as the simulator's messages write it ("road-is-no-ground").
const char* AdviceName(Advice advice);

struct CommandResult {
    Refusal refusal = Refusal::None;
    // The player's message, such as "Not enough coins."; for an accepted command, its advice.
    std::string message;
    Advice advice = Advice::None;

    bool accepted() const { return refusal == Refusal::None; }
    static CommandResult Accepted() { return {}; }
    static CommandResult Refused(Refusal refusal, std::string message) {
        return {refusal, std::move(message)};
    }
    static CommandResult Advised(Advice advice, std::string message) {
        return {Refusal::None, std::move(message), advice};
    }
};

// The player's actions. Each has a check that changes nothing and an apply that changes the
// match; the hub runs both (GameManager::Apply), and the screen, the simulator and replays give
// every action through it.
namespace command {

// Tap the K-th card of the hand (0-based, first card first): it is selected, or put back when
// it was.
struct SelectCard {
    int index = 0;
};
// Tap a cell of the world, or none (the sea, the sky, a drag that began): a ground cell becomes
// the selection; anything else, or the selected cell again, lets the selection go.
struct TapCell {
    std::optional<CellAddress> cell;
};
// Press the use button of the selected card: a tower card builds on the selected cell, an
// event card takes effect.
struct UseCard {};
// Press Draw: pay the price and open the offer.
struct Draw {};
// Take the K-th offered card into the hand.
struct Take {
    int index = 0;
};
// Press Remove: the selected cell's tower goes and its card comes back to the hand.
struct RemoveTower {};
// Press the explore button of an empty square: by the square of the world grid, or by the
// outlet facing it (0-based in outlet order, as the simulator's scripts name it; applying it
// names the square).
struct Explore {
    int squareRow = 0;
    int squareCol = 0;
    std::optional<int> outlet;
};
// Press the start-wave button: the announcement now, the wave 0.8 s later.
struct PressStart {};
// Hold the match: no logic frame runs until it resumes (the player can still plan: the other
// commands apply at once). `automatic` when the game paused by itself (the window lost focus,
// the page was hidden, the phone turned upright).
struct Pause {
    bool automatic = false;
};
struct Resume {};
// 1, 2 or 3 logic frames for every 1/60 s of real time.
struct SetSpeed {
    int speed = 1;
};

// Debug commands of the simulator and of scripted runs.
struct SetCoin {
    int value = 0;
};
struct SetHp {
    float value = 0.0f;
};
struct SetWave {
    int value = 0;
};
struct StoreEvent {
    int id = 0;
    float num = 0.0f;
};
// A tower where a player could build one (a ground cell without a tower), with no card or coins.
struct Build {
    int type = 0;
    CellAddress cell;
};
struct DestroyTower {
    CellAddress cell;
};
// A bonus operation of the tower keeper by name: a tower type first for the "ForBuilt" ones.
struct Bonus {
    std::string operation;
    std::vector<double> arguments;
};
// The waiting enemies set off at once, without the announcement. Refused, as the button's
// second tap, while a start is pending (after PressStart, before the wave set off).
struct StartWave {};

}  // namespace command

using Command =
    std::variant<command::SelectCard, command::TapCell, command::UseCard, command::Draw,
                 command::Take, command::RemoveTower, command::Explore, command::PressStart,
                 command::Pause, command::Resume, command::SetSpeed, command::SetCoin,
                 command::SetHp, command::SetWave, command::StoreEvent, command::Build,
                 command::DestroyTower, command::Bonus, command::StartWave>;

// The command's name in scripts and journals ("select-card", "set-coin", ...).
const char* CommandName(const Command& command);
// Debug commands are not the player's: journals mark them.
bool IsDebugCommand(const Command& command);

// The arguments of a debug command on their own, before any match: a number outside what the
// game plays with (NaN and infinities included) is refused as a BadArgument whose message names
// the argument and the allowed range. `set coin` and `set wave` take 0 to 2147483647; `set
// event` an id of the catalogue and a number in its range (EventValueRange); `bonus` a tower
// type that is a whole number and a number in the range of what the bonus changes
// (EffectValueRange). Every other command passes.
CommandResult CheckArguments(const Command& command);

// Whether the match would take the command now, changing nothing.
CommandResult CheckCommand(const GameManager& match, const Command& command);
// Checks the command and, when it is accepted, applies it. An Explore given by its outlet is
// rewritten to name its square.
CommandResult ApplyCommand(GameManager& match, Command& command);

}  // namespace skerry
