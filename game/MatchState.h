#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

#include "cards/Card.h"
#include "cards/EventStore.h"
#include "game/GameState.h"

namespace skerry {

// Where a match stands between waves and during one. GameState is the coarse view of it that
// the log and the dump show: IDLE covers the idle phase, the wave's announcement and the wait for
// the victory step.
enum class MatchPhase : int {
    Idle,            // between waves: enemies wait at the outlets, the player builds
    WaveStarting,    // the start was pressed; the wave sets off when its announcement ends
    EnemyMoving,     // a wave is under way
    VictoryPending,  // the wave is cleared; the victory step follows
    GameOver,        // the home's health reached zero; game time is stopped
};

const char* MatchPhaseName(MatchPhase phase);
GameState GameStateOf(MatchPhase phase);

// A cell of the world: the island's place on the world grid, then the cell's row and column.
struct CellAddress {
    int islandRow = 0;
    int islandCol = 0;
    int row = 0;
    int col = 0;
    bool operator==(const CellAddress&) const = default;
};

// The state of a match that the rules own: the home, the purse, the wave and its phase, the
// draws bought, the hand with its selected card, the selected cell, the offer of a paid draw and
// the event store. The rules change it; the screen only reads it (through the hub's signals).
// The world itself (islands, enemies, towers, projectiles) lives in the scene objects.
struct MatchState {
    float hp = 0.0f;
    float hpMax = 20.0f;
    int coin = 0;
    int wave = 0;
    int drawCount = 1;  // the next draw costs drawCount x 50
    MatchPhase phase = MatchPhase::Idle;

    std::vector<Card> hand;                     // the newest card first
    std::optional<std::uint64_t> selectedCard;  // the serial of the selected hand card
    std::uint64_t nextCardSerial = 1;
    std::optional<CellAddress> selectedCell;

    bool offerOpen = false;
    std::vector<Card> offer;

    EventStore events;

    // The selected card's place in the hand, if a card is selected.
    std::optional<std::size_t> SelectedCardIndex() const {
        for (std::size_t i = 0; i < hand.size(); ++i) {
            if (selectedCard && hand[i].serial == *selectedCard) {
                return i;
            }
        }
        return std::nullopt;
    }
    const Card* SelectedCard() const {
        const std::optional<std::size_t> index = SelectedCardIndex();
        return index ? &hand[*index] : nullptr;
    }
    GameState gameState() const { return GameStateOf(phase); }
};

}  // namespace skerry
