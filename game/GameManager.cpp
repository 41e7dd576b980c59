/*
 * Runs one match: the setters keep the state within its bounds and raise a signal after each
 * write, so listeners read the new values. Commands enter through Submit, wait in the queue for
 * the logic-frame listener (or apply at once while paused) and end in Apply, which checks, changes
 * and reports them. The wave cycle moves through SetPhase: PressStart schedules StartWaveNow,
 * OnWaveCleared schedules OnVictory, and OnVictory returns to Idle with the next wave's enemies
 * generated. Awake hooks the hub into the runtime, Start seeds the match and fills its state, and
 * OnDestroy undoes the hooks.
 */
#include "game/GameManager.h"

#include <algorithm>
#include <limits>
#include <string>

#include "config/GameConfigDataManager.h"
#include "enemies/EnemyBase.h"
#include "enemies/EnemyManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/TypeName.h"
#include "engine/math/Saturating.h"
#include "engine/scenes/SceneManager.h"
#include "game/MatchSeed.h"
#include "towers/BuilderTowerManager.h"
#include "towers/TowerBase.h"
#include "world/IslandManager.h"
#include "world/Node.h"

namespace skerry {

// The return after the switch serves a value outside the enum, such as one cast from a number.
const char* GameStateName(GameState state) {
    switch (state) {
        case GameState::IDLE:
            return "IDLE";
        case GameState::ENEMY_MOVING:
            return "ENEMY_MOVING";
        case GameState::GAME_OVER:
            return "GAME_OVER";
    }
    return "UNKNOWN";
}

// Leaving out a default case lets a compiler that checks enum switches point at a phase added
// without a name.
const char* MatchPhaseName(MatchPhase phase) {
    switch (phase) {
        case MatchPhase::Idle:
            return "Idle";
        case MatchPhase::WaveStarting:
            return "WaveStarting";
        case MatchPhase::EnemyMoving:
            return "EnemyMoving";
        case MatchPhase::VictoryPending:
            return "VictoryPending";
        case MatchPhase::GameOver:
            return "GameOver";
    }
    return "Unknown";
}

// Folds five phases into three states: WaveStarting and VictoryPending both count as IDLE, so a
// caller that must tell them apart has to look at the phase.
GameState GameStateOf(MatchPhase phase) {
    switch (phase) {
        case MatchPhase::EnemyMoving:
            return GameState::ENEMY_MOVING;
        case MatchPhase::GameOver:
            return GameState::GAME_OVER;
        case MatchPhase::Idle:
        case MatchPhase::WaveStarting:
        case MatchPhase::VictoryPending:
            break;
    }
    return GameState::IDLE;
}

namespace {

// Where a runtime keeps its hub.
struct HubSlot {
    engine::Ref<GameManager> _instance;
};

}  // namespace

// Gives nullptr both when this runtime has no slot yet and when the slot's reference is empty.
GameManager* GameManager::instance(const engine::Runtime& runtime) {
    const HubSlot* slot = runtime.Find<HubSlot>();
    return slot != nullptr ? slot->_instance.get() : nullptr;
}

// The error line does not stop the caller, which still has to test the result for nullptr.
GameManager* GameManager::Require(const engine::Component& part, std::string_view skipped) {
    GameManager* hub = instance(part.runtime());
    if (hub == nullptr) {
        part.runtime().log().Error(engine::TypeName(typeid(part)) + " on \"" +
                                   part.gameObject().name() + "\": no game hub in this scene; " +
                                   std::string(skipped));
    }
    return hub;
}

void GameManager::Awake() {
    // A second hub waking while the first is registered leaves the registration alone, so
    // instance() keeps returning the first.
    engine::Ref<GameManager>& registered = runtime().Get<HubSlot>()._instance;
    if (!registered) {
        registered = this;
    }
    _logicFrameListener = runtime().AddLogicFrameListener([this] { ApplyPending(); });
    _unloadListener = runtime().OnSceneUnloading.AddListener([this](engine::Scene& scene) {
        // The runtime reports the unloading of other scenes too; only the hub's own scene closes
        // the match.
        if (&scene == &gameObject().scene()) {
            Close();
        }
    });
    // A match starts at 1x and running, whatever the last one left.
    runtime().time().SetHeld(false);
    // The speed belongs to the runtime's clock rather than to MatchState, so resetting the state
    // in Start would not reset it.
    runtime().time().SetSpeed(1);
}

// The generator is seeded before anything else here, and the state is replaced before the setters
// run on it.
void GameManager::Start() {
    // A match is the same match from its seed, whatever ran in this runtime before it; the
    // next match of the runtime gets a seed of its own.
    engine::Random& random = runtime().random();
    MatchSeed& seeds = runtime().Get<MatchSeed>();
    // A seed waiting in MatchSeed wins; without one the generator's own seed is used again. Either
    // way the seed of the following match is derived from it and stored.
    const std::uint32_t seed = seeds.value.value_or(random.seed());
    random.Seed(seed);
    seeds.value = NextMatchSeed(seed);
    // SetPhase stops game time at GameOver by setting the scale to 0, so a new match has to set it
    // back.
    runtime().time().SetTimeScale(1.0f);
    _state = MatchState{};
    // The limit must be in place before SetHP, which cuts the health down to hpMax.
    _state.hpMax = HPMax;
    SetHP(HPMax);
    SetWave(1);
    SetCoin(0);
    AddTowerHandCard(1);
    // The setters above have already signalled status and hand; these three tell listeners about
    // the parts of the state that were reset without a setter.
    OnOfferChanged.Invoke();
    OnSelectionChanged.Invoke();
    OnEventsChanged.Invoke();
}

void GameManager::Close() {
    // Scene unloading and OnDestroy can both arrive here for the same hub; the flag makes
    // OnClosing go out once.
    if (!_closed) {
        _closed = true;
        OnClosing.Invoke();
    }
}

void GameManager::OnDestroy() {
    Close();  // when the hub alone goes (its scene's unloading told it first otherwise)
    runtime().OnSceneUnloading.RemoveListener(_unloadListener);
    CancelInvoke();
    runtime().RemoveLogicFrameListener(_logicFrameListener);
    // The pace is reset when this hub is the registered one or none is left. If another hub is
    // registered, the pace is that hub's and stays as it is.
    if (instance(runtime()) == this || instance(runtime()) == nullptr) {
        // The menu and the next match run at the usual pace.
        runtime().time().SetHeld(false);
        runtime().time().SetSpeed(1);
    }
}

bool GameManager::Paused() const {
    return runtime().time().held();
}

int GameManager::Speed() const {
    return runtime().time().speed();
}

void GameManager::SetPaused(bool paused, bool automatic) {
    const bool was = Paused();
    // Resuming clears the flag as well, since it needs both arguments to be true.
    _pausedAutomatically = paused && automatic;
    runtime().time().SetHeld(paused);
    if (paused) {
        runtime().clock().Reset();
    }
    if (was != paused) {
        runtime().log().Debug(paused ? "match paused" : "match resumed");
    }
    // Raised even when the held state did not change, because the automatic flag may have: a
    // player's pause on top of an automatic one, for example.
    OnPaceChanged.Invoke();
}

void GameManager::SetSpeed(int speed) {
    runtime().time().SetSpeed(speed);
    OnPaceChanged.Invoke();
}

// Without a tower keeper the record still carries coins and time, with no kills and no towers. The
// total of kills is summed from the same tallies that fill the rows, so the two agree unless the
// sum reaches its limit.
GameManager::Record GameManager::MatchRecord() const {
    Record record;
    record.coinEarned = _coinEarned;
    record.coinSpent = _coinSpent;
    record.timePlayed = runtime().time().time();
    if (BuilderTowerManager) {
        for (const auto& [type, tally] : BuilderTowerManager->Tallies()) {
            record.towers.push_back(
                {type, tally.built, tally.kills, tally.damageDealt, tally.damageHelped});
            record.killed = engine::SaturatingAdd(record.killed, tally.kills);
        }
    }
    return record;
}

// Each outlet gets an entry, even with nobody waiting, so entry i belongs to outlet i. Waiting
// enemies of types 2, 2 and 5 give a count of 3 and the types {2, 5}.
std::vector<GameManager::OutletWave> GameManager::NextWave() const {
    std::vector<OutletWave> wave;
    if (!IslandManager) {
        return wave;
    }
    const auto& outlets = IslandManager->AllIslandOutletDataList();
    for (std::size_t i = 0; i < outlets.size(); ++i) {
        OutletWave at;
        at.outlet = i;
        for (const auto& ref : outlets[i]->AllWaitStartEnemy) {
            const EnemyBase* enemy = ref.get();
            // The list may hold references to enemies that are gone; they are not counted.
            if (enemy == nullptr) {
                continue;
            }
            ++at.count;
            // An enemy without a config row still counts and is listed as type 0.
            const int type = enemy->ConfigData() != nullptr ? enemy->ConfigData()->ID : 0;
            if (std::find(at.types.begin(), at.types.end(), type) == at.types.end()) {
                at.types.push_back(type);
            }
        }
        wave.push_back(std::move(at));
    }
    return wave;
}

// The record takes the full amount even when the purse is capped: with 2147483600 coins, earning
// 100 leaves 2147483647 in the purse and adds 100 to the record. A negative amount changes the
// purse but not the record.
void GameManager::EarnCoins(std::int64_t coins) {
    if (coins > 0) {
        _coinEarned = engine::SaturatingAdd64(_coinEarned, coins);
    }
    SetCoin(static_cast<int>(engine::SaturatingAdd(_state.coin, coins, 0, kMaxCoin)));
}

// Does not ask whether the purse can pay: spending 50 out of 30 leaves 0 and records 50, so the
// price has to be checked before the call.
void GameManager::SpendCoins(std::int64_t coins) {
    if (coins > 0) {
        _coinSpent = engine::SaturatingAdd64(_coinSpent, coins);
    }
    // -coins cannot overflow once coins is kept above the lowest int64.
    const std::int64_t paid = std::max(coins, -std::numeric_limits<std::int64_t>::max());
    SetCoin(static_cast<int>(engine::SaturatingAdd(_state.coin, -paid, 0, kMaxCoin)));
}

// A drawCount of 3 gives 150. The multiplication saturates, so a very large count ends at kMaxCoin
// instead of wrapping to a negative price.
int GameManager::GetDrawCardNeedCoin() const {
    return std::min(engine::SaturatingMul(_state.drawCount, kDrawCardPriceStep), kMaxCoin);
}

std::int64_t GameManager::CurrentFrame() const {
    return runtime().time().logicFrameCount();
}

// Setting the phase already held does nothing and raises no signal. Otherwise the phase, and at
// GameOver the stopped time scale, are in place before the listeners hear of it.
void GameManager::SetPhase(MatchPhase phase) {
    if (phase == _state.phase) {
        return;
    }
    const MatchPhase from = _state.phase;
    _state.phase = phase;
    if (phase == MatchPhase::GameOver) {
        runtime().time().SetTimeScale(0.0f);
    }
    OnPhaseChanged.Invoke(from, phase);
    OnStatusChanged.Invoke();
}

// The stored health ends between 0 and hpMax. A value of -3 is stored as 0 before SetPhase runs,
// so phase listeners read 0 and not the negative number.
void GameManager::SetHP(float value) {
    _state.hp = value;
    if (value <= 0.0f) {
        _state.hp = 0.0f;
        SetPhase(MatchPhase::GameOver);
        runtime().log().Debug("游戏结束");
    } else if (value > _state.hpMax) {
        _state.hp = _state.hpMax;
    }
    OnStatusChanged.Invoke();
}

// The limit rises first, or SetHP would cut the gain off: 20 of 20 with 5 more becomes 25 of 25,
// while the other order would leave 20 of 25.
void GameManager::AddHPMax(float value) {
    _state.hpMax += value;
    SetHP(_state.hp + value);
}

void GameManager::SetCoin(int value) {
    _state.coin = std::clamp(value, 0, kMaxCoin);
    OnStatusChanged.Invoke();
}

void GameManager::SetWave(int value) {
    _state.wave = std::clamp(value, 0, kMaxWave);
    OnStatusChanged.Invoke();
}

void GameManager::DamageUserHome(const EnemyBase& enemy) {
    // An enemy without a config row does no damage.
    if (const auto* row = enemy.ConfigData()) {
        SetHP(_state.hp - static_cast<float>(row->Damage));
    }
}

void GameManager::AddTowerHandCard(int towerTypeId) {
    const GameConfigDataEntity_Tower* row =
        GameConfigDataManager ? GameConfigDataManager->GetTowerConfigData(towerTypeId) : nullptr;
    if (row == nullptr) {
        runtime().log().Error("Tower_HandCard: no tower row for type " +
                              std::to_string(towerTypeId));
    }
    Card card = Card::OfTower(towerTypeId, row);
    // The serial stays with the card while its index shifts with each card put in front, so a
    // selection kept by serial still points at the same card.
    card.serial = _state.nextCardSerial++;
    _state.hand.insert(_state.hand.begin(), card);
    OnHandChanged.Invoke();
}

void GameManager::AddEventHandCard(const GameConfigDataEntity_Event* row, float num) {
    Card card = Card::OfEvent(row, num);
    card.serial = _state.nextCardSerial++;
    _state.hand.insert(_state.hand.begin(), card);
    OnHandChanged.Invoke();
}

// The index is looked up from the selected serial, so the card must be erased before the selection
// is cleared. When no card matches, the hand stays as it is, but the selection is still cleared
// and the signal raised.
void GameManager::RemoveSelectedHandCard() {
    if (const std::optional<std::size_t> index = _state.SelectedCardIndex()) {
        _state.hand.erase(_state.hand.begin() + static_cast<std::ptrdiff_t>(*index));
    }
    _state.selectedCard.reset();
    OnHandChanged.Invoke();
}

void GameManager::SelectHandCard(std::optional<std::uint64_t> serial) {
    _state.selectedCard = serial;
    OnHandChanged.Invoke();
}

void GameManager::SelectCell(std::optional<CellAddress> cell) {
    _state.selectedCell = cell;
    OnSelectionChanged.Invoke();
    // What the hand shows follows the cell too: its use button, or the tower's panel.
    OnHandChanged.Invoke();
}

Node* GameManager::CellAt(const CellAddress& cell) const {
    // The member IslandManager hides the class of the same name inside GameManager, hence the
    // qualified type.
    const skerry::IslandManager* islands = IslandManager.get();
    const Island* island = islands != nullptr
                               ? islands->GetIslandByRowAndColIndex(cell.islandRow, cell.islandCol)
                               : nullptr;
    return island != nullptr ? island->GetNodeByRowAndCol(cell.row, cell.col) : nullptr;
}

// The state keeps an address rather than a pointer, so the node is looked up afresh on each call
// and may come back as nullptr.
Node* GameManager::SelectedNode() const {
    return _state.selectedCell ? CellAt(*_state.selectedCell) : nullptr;
}

TowerBase* GameManager::SelectedTower() const {
    const Node* node = SelectedNode();
    return node != nullptr ? node->GetTower() : nullptr;
}

void GameManager::StoreEvent(int id, float num) {
    _state.events.SetEventData(id, num);
    OnEventsChanged.Invoke();
}

void GameManager::RemoveEvent(EventId id) {
    // Removing an event that is not stored raises no signal.
    if (_state.events.IsStored(id)) {
        _state.events.RemoveEventData(id);
        OnEventsChanged.Invoke();
    }
}

void GameManager::OpenOffer(std::vector<Card> offer) {
    _state.offer = std::move(offer);
    _state.offerOpen = true;
    OnOfferChanged.Invoke();
}

void GameManager::CloseOffer() {
    _state.offer.clear();
    _state.offerOpen = false;
    OnOfferChanged.Invoke();
}

// Adds one step of 50 to the next price; the status signal covers the draw price.
void GameManager::CountDraw() {
    _state.drawCount = engine::SaturatingAdd(_state.drawCount, 1);
    OnStatusChanged.Invoke();
}

void GameManager::PressStart() {
    // The phase changes at once, so the match already counts as starting during the 0.8 s before
    // the enemies move.
    SetPhase(MatchPhase::WaveStarting);
    Invoke(kStartWaveCall, kStartWaveDelaySeconds, [this] { StartWaveNow(); });
}

void GameManager::StartWaveNow() {
    // Drops a start still scheduled under this key, so calling this method directly is not
    // followed by a second start.
    CancelInvoke(kStartWaveCall);
    // Must come before the enemies set off, because OnWaveCleared ignores a cleared wave in any
    // other phase.
    SetPhase(MatchPhase::EnemyMoving);
    // TradeRoute is looked at first and excludes LighthouseKeeper: with both stored, only the
    // coins are paid.
    if (const std::optional<float> coins = _state.events.StoredNum(EventId::TradeRoute)) {
        EarnCoins(engine::ClampToInt<int>(*coins));
    } else if (const std::optional<float> heal =
                   _state.events.StoredNum(EventId::LighthouseKeeper)) {
        // About 3 waves in 10 heal. The roll comes from the match's seeded generator and is taken
        // only in this branch, so moving it or adding another changes the later random results of
        // the same seed.
        if (runtime().random().Range(0.0f, 1.0f) < 0.3f) {
            SetHP(_state.hp + static_cast<float>(engine::ClampToInt<int>(*heal)));
        }
    }
    if (EnemyManager) {
        EnemyManager->AllWaitEnemyStart();
    } else {
        runtime().log().Error("GameManager: the game scene has no enemy manager; no wave sets off");
    }
}

void GameManager::OnWaveCleared() {
    // A repeated report, or one that comes after the home has fallen, schedules no victory.
    if (_state.phase != MatchPhase::EnemyMoving) {
        return;
    }
    SetPhase(MatchPhase::VictoryPending);
    Invoke(kVictoryCall, kVictoryDelaySeconds, [this] { OnVictory(); });
}

// The wave number rises first, so both the listeners of the victory step and the new enemies see
// it: after wave 4, enemies are generated for wave 5.
void GameManager::OnVictory() {
    SetWave(engine::SaturatingAdd(_state.wave, 1));
    SetPhase(MatchPhase::Idle);
    OnVictoryStep.Invoke();
    if (EnemyManager) {
        EnemyManager->GenerateAllWaitEnemy(_state.wave);
    }
}

void GameManager::GoToMainMenuScene() {
    // Raised before the load is asked for, while listeners can still read the match.
    OnLeaving.Invoke();
    runtime().Get<engine::SceneManager>().LoadScene("MainMenuScene");
}

void GameManager::Submit(Command command, ResultListener told) {
    // The command is queued even while paused, so those already waiting go before it.
    _pending.push_back({std::move(command), std::move(told)});
    if (Paused()) {
        ApplyPending();  // no logic frame comes while paused: the player plans at once
    }
}

void GameManager::ApplyPending() {
    while (!_pending.empty()) {
        // Taken off the queue before it is applied, so a listener that submits or applies in turn
        // does not meet the same command again. The loop tests the queue each time, so commands
        // added on the way go in the same pass.
        Pending next = std::move(_pending.front());
        _pending.pop_front();
        Apply(std::move(next.command), next.told);
    }
}

// Holds its own copy because ApplyCommand may rewrite it: an Explore given by outlet reaches
// `told` and OnCommandApplied with its square. Refused commands are reported to both as well.
CommandResult GameManager::Apply(Command command, const ResultListener& told) {
    OnCommandDue.Invoke();
    // Read before the command runs, so the stamp is the frame at which it was given to the match.
    const std::int64_t frame = CurrentFrame();
    const CommandResult result = ApplyCommand(*this, command);
    if (told) {
        told(command, result);
    }
    OnCommandApplied.Invoke(command, result, frame);
    return result;
}

}  // namespace skerry
