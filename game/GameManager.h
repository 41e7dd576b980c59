#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "config/PrefabDatabase.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "game/Commands.h"
#include "game/MatchState.h"

namespace skerry {

class BuilderTowerManager;
class EnemyBase;
class EnemyManager;
class GameConfigDataManager;
class IslandManager;
class Node;
class TowerBase;

// The hub of a match: it owns the match state and runs the wave cycle, and every command of the
// player goes through it. Given commands wait in a queue and are applied at the start of the next
// logic frame, in order; the screen hears of every change through the signals below and never
// writes the state itself.
class GameManager : public engine::Component {
public:
    // Scheduler keys of the wave cycle.
    static constexpr const char* kVictoryCall = "__OnVictory__";
    static constexpr float kVictoryDelaySeconds = 0.6f;
    static constexpr const char* kStartWaveCall = "__OnClickBtn_StartWaveAfter__";
    static constexpr float kStartWaveDelaySeconds = 0.8f;
    static constexpr int kDrawCardPriceStep = 50;
    // The bounds of the purse, of the wave number, of prices and of counters.
    static constexpr int kMaxCoin = 2147483647;
    static constexpr int kMaxWave = 2147483647;

    // Set on the hub's scene object when the scene is built.
    std::shared_ptr<const skerry::PrefabDatabase> Prefabs;
    float HPMax = 20.0f;  // the home's health at the start of a match
    engine::Ref<skerry::EnemyManager> EnemyManager;
    engine::Ref<skerry::BuilderTowerManager> BuilderTowerManager;
    engine::Ref<skerry::IslandManager> IslandManager;
    engine::Ref<skerry::GameConfigDataManager> GameConfigDataManager;

    // The registered hub of the runtime's match, or nullptr when there is none or it has been
    // destroyed. The first hub to wake in a runtime registers itself.
    static GameManager* instance(const engine::Runtime& runtime);
    // The hub for a part that cannot do its work without one: nullptr, with an error line naming
    // the part and what it leaves undone (`skipped`), when there is none.
    static GameManager* Require(const engine::Component& part, std::string_view skipped);

    const MatchState& state() const { return _state; }

    skerry::GameState GetGameState() const { return _state.gameState(); }
    MatchPhase GetPhase() const { return _state.phase; }
    float GetHP() const { return _state.hp; }
    // At 0 or less the match is over.
    void SetHP(float value);
    float GetHPMax() const { return _state.hpMax; }
    void AddHPMax(float value);
    int GetCoin() const { return _state.coin; }
    void SetCoin(int value);
    // Coins that come in (kills, events) and coins paid (draws, explorations): the match's
    // record counts them; a debug SetCoin is neither. The purse stays within 0 to kMaxCoin:
    // coins beyond it are lost, and the records stop at the bounds of 64 bits.
    void EarnCoins(std::int64_t coins);
    void SpendCoins(std::int64_t coins);
    int GetWave() const { return _state.wave; }
    // The wave stays within 0 to kMaxWave: clearing the last one leaves the number there.
    void SetWave(int value);
    // The price of the next card draw: 50, 100, 150, ..., at most kMaxCoin.
    int GetDrawCardNeedCoin() const;
    void DamageUserHome(const EnemyBase& enemy);

    // The hand. A new card goes first, so the newest card stands at the start of the strip.
    void AddTowerHandCard(int towerTypeId);
    void AddEventHandCard(const GameConfigDataEntity_Event* row, float num);
    // Takes the selected card out of the hand.
    void RemoveSelectedHandCard();
    // Selects the hand card with that serial, or none.
    void SelectHandCard(std::optional<std::uint64_t> serial);
    // The selected cell, and its scene object (none when it is gone).
    void SelectCell(std::optional<CellAddress> cell);
    Node* CellAt(const CellAddress& cell) const;
    Node* SelectedNode() const;
    // The tower on the selected cell, if any.
    TowerBase* SelectedTower() const;

    // The event store. Changes go through here, so the screen hears of them.
    const EventStore& Events() const { return _state.events; }
    void StoreEvent(int id, float num);
    void RemoveEvent(EventId id);

    // A paid draw: the offer is drawn and opens; taking a card closes it.
    void OpenOffer(std::vector<Card> offer);
    void CloseOffer();
    void CountDraw();

    // The wave cycle. The start button's press: the announcement now, the wave later.
    void PressStart();
    // The waiting enemies set off now: the stored wave events pay out first.
    void StartWaveNow();
    // The wave's enemies are all gone: the victory step follows after a moment.
    void OnWaveCleared();
    // The victory step after a cleared wave; runs as the delayed call of its name.
    void OnVictory();
    void GoToMainMenuScene();

    // Commands. Submit queues one for the start of the next logic frame; ApplyPending applies
    // the queue now (the simulator does before it looks at the match). `told` hears the result.
    using ResultListener = std::function<void(const Command& command, const CommandResult&)>;
    void Submit(Command command, ResultListener told = {});
    void ApplyPending();
    bool HasPending() const { return !_pending.empty(); }
    // Checks and applies a command at once.
    CommandResult Apply(Command command, const ResultListener& told = {});

    // The logic frames completed: the stamp of a command applied now.
    std::int64_t CurrentFrame() const;

    // The pace of the match (not part of its state: the same commands at the same logic frames
    // make the same match at any pace). Paused, no logic frame runs, and the commands given
    // apply at once, so the player can plan. Every match starts unpaused at 1x.
    bool Paused() const;
    // Whether the game paused by itself (the window lost focus, the page was hidden, the phone
    // turned upright) rather than at the player's press.
    bool PausedAutomatically() const { return Paused() && _pausedAutomatically; }
    int Speed() const;
    void SetPaused(bool paused, bool automatic);
    void SetSpeed(int speed);

    // What the match was, for its end: kills and damage come from the towers, removed ones
    // included; coins from EarnCoins and SpendCoins.
    struct TowerRecord {
        int type = 0;
        int built = 0;
        int kills = 0;
        double damageDealt = 0.0;
        double damageHelped = 0.0;  // others' damage that its slow added (slowing totems)
    };
    struct Record {
        int killed = 0;  // the kills of every tower ever built
        std::int64_t coinEarned = 0;
        std::int64_t coinSpent = 0;
        double timePlayed = 0.0;          // game seconds
        std::vector<TowerRecord> towers;  // by type, each type ever built
    };
    Record MatchRecord() const;

    // The wave that waits: by outlet, in the order of the island manager's outlets, how many
    // enemies wait there and their distinct types (in the order they first appear).
    struct OutletWave {
        std::size_t outlet = 0;
        int count = 0;
        std::vector<int> types;
    };
    std::vector<OutletWave> NextWave() const;

    // Signals to the screen and to recorders.
    engine::Event<> OnStatusChanged;     // health, coins, wave, draw price or phase
    engine::Event<> OnHandChanged;       // the hand, its selected card or the tower to build
    engine::Event<> OnSelectionChanged;  // the selected cell
    engine::Event<> OnOfferChanged;
    engine::Event<> OnEventsChanged;
    engine::Event<MatchPhase, MatchPhase> OnPhaseChanged;  // from, to
    engine::Event<> OnVictoryStep;
    engine::Event<> OnPaceChanged;  // paused or resumed, or the speed changed
    engine::Event<> OnLeaving;      // the player leaves the match for the menu: it is over
    // The match's scene goes (the app closes, another scene loads): the last moment its state
    // can be read.
    engine::Event<> OnClosing;
    // A command is about to be applied: the state before it.
    engine::Event<> OnCommandDue;
    // Every applied command, refused or not, with the frame it was applied at.
    engine::Event<const Command&, const CommandResult&, std::int64_t> OnCommandApplied;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void SetPhase(MatchPhase phase);

    MatchState _state;
    struct Pending {
        Command command;
        ResultListener told;
    };
    std::deque<Pending> _pending;
    int _logicFrameListener = 0;
    int _unloadListener = 0;
    bool _closed = false;
    void Close();
    bool _pausedAutomatically = false;
    std::int64_t _coinEarned = 0;
    std::int64_t _coinSpent = 0;
};

}  // namespace skerry
