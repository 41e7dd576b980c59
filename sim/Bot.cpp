#include "sim/Bot.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <tuple>

#include <nlohmann/json.hpp>

#include "cards/Card.h"
#include "cards/EventCatalogue.h"
#include "config/GameConfigData.h"
#include "enemies/EnemyBase.h"
#include "game/Commands.h"
#include "game/GameManager.h"
#include "sim/Simulation.h"
#include "towers/BuilderTowerManager.h"
#include "towers/TowerBase.h"
#include "world/Island.h"
#include "world/IslandManager.h"
#include "world/Node.h"

namespace skerry {

namespace {

// Seconds an island takes to rise from the moment it is made, with a little to spare: a bot
// builds on it only after, as a player sees it stand.
constexpr double kRiseSeconds = 1.5;
// The most commands a bot gives in one turn between waves (a guard: every useful command
// changes the state, and a turn ends when none is left to give).
constexpr int kMostCommandsPerTurn = 400;
// A wave the bot has started is played to its end, or for this long at most.
constexpr double kMostWaveSeconds = 900.0;
// The health of a wave that one tower is reckoned to take: the sensible bot explores only when
// its towers could take the wave that an exploration would bring.
constexpr double kHealthPerTower = 800.0;

// The tower kinds whose damage is per second (their damage bonus is too).
constexpr int kBeamTower = 2;
constexpr int kFlameTower = 4;

// How much a tower card is worth to a bot: its damage over time by its reach.
float TowerValue(const GameConfigDataEntity_Tower* row) {
    if (row == nullptr) {
        return 0.0f;
    }
    const float perSecond = row->DamageSec + row->Damage * std::max(row->ShotRate, 0.0f);
    return perSecond * std::max(row->Radius, 0.1f) + row->SlowSpeedPercent;
}

double WaitingHealth(const GameManager& hub);

struct Spot {
    CellAddress cell;
    int covered = -1;
};

class Turn {
public:
    // `lastWaveHurt`: the wave before this turn took some of the home's health.
    Turn(Simulation& sim, BotKind kind, BotResult& result, bool lastWaveHurt)
        : sim_(sim), hub_(sim.hub()), kind_(kind), result_(result), lastWaveHurt_(lastWaveHurt) {}

    // Gives the commands of one turn between waves; false when none was left to give.
    bool Step() {
        const MatchState& state = hub_.state();
        if (state.offerOpen) {
            largestOffer_ = std::max(largestOffer_, static_cast<int>(state.offer.size()));
            return Take();
        }
        if (kind_ == BotKind::Idle) {
            return false;
        }
        for (std::size_t i = 0; i < state.hand.size(); ++i) {
            if (state.hand[i].isEvent() && !unusable_.count(state.hand[i].serial)) {
                Use(i);
                return true;  // used or not, the turn goes on
            }
        }
        for (std::size_t i = 0; i < state.hand.size(); ++i) {
            if (state.hand[i].isTower() && !unplaceable_.count(state.hand[i].serial)) {
                return Place(i);
            }
        }
        if (WantsToExplore()) {
            return Explore();
        }
        if (hub_.GetCoin() >= hub_.GetDrawCardNeedCoin()) {
            return Draw();
        }
        return false;
    }

private:
    void Lower() {
        if (const std::optional<std::size_t> raised = hub_.state().SelectedCardIndex()) {
            sim_.Do(command::SelectCard{static_cast<int>(*raised)});
        }
    }
    bool Raise(std::size_t index) {
        if (hub_.state().SelectedCardIndex() != index) {
            Lower();
            sim_.Do(command::SelectCard{static_cast<int>(index)});
        }
        return hub_.state().SelectedCardIndex() == index;
    }

    // What an event card is worth, counted in new towers: a bonus by the share it adds to the
    // towers it strengthens (a damage bonus of a quarter to four arrow towers is worth one
    // tower), health by its share of the home's once the home has lost kHurtHome of it.
    static constexpr float kHurtHome = 0.4f;
    static constexpr float kSpecialShare = 0.2f;  // an effect of its own (a blast, a shatter)
    static constexpr float kReachShare = 0.5f;
    float EventWorth(const Card& card) const {
        const GameConfigDataEntity_Event* row = card.event;
        if (row == nullptr || !hub_.BuilderTowerManager) {
            return 0.0f;
        }
        const EventEntry* entry = FindEvent(row->ID);
        if (entry == nullptr) {
            return 0.0f;
        }
        if (entry->effect == EventEffect::Heal || entry->effect == EventEffect::AddMaxHealth ||
            entry->id == EventId::LighthouseKeeper) {
            const bool hurt = hub_.GetHP() <= (1.0f - kHurtHome) * hub_.GetHPMax();
            return hurt && hub_.GetHPMax() > 0.0f ? 4.0f * card.num / hub_.GetHPMax() : 0.0f;
        }
        float worth = 0.0f;
        for (const TowerBase* tower : hub_.BuilderTowerManager->Towers()) {
            const GameConfigDataEntity_Tower* kind = tower->ConfigData();
            if (kind == nullptr || (row->NeedTower >= 1 && kind->ID != row->NeedTower)) {
                continue;
            }
            const bool perSecond = kind->ID == kBeamTower || kind->ID == kFlameTower;
            const float damage = perSecond ? kind->DamageSec : kind->Damage;
            switch (entry->effect) {
                case EventEffect::DamageForType:
                case EventEffect::DamageForAll:
                    worth += damage > 0.0f ? card.num / damage : 0.0f;
                    break;
                case EventEffect::RadiusForType:
                case EventEffect::RadiusForAll:
                    // Reach shares its gain with the towers around: half of what it adds counts.
                    worth += kind->Radius > 0.0f ? kReachShare * card.num / kind->Radius : 0.0f;
                    break;
                case EventEffect::ShotRateForType:
                case EventEffect::ShotRateForAll:
                    worth += kind->ShotRate > 0.0f ? std::max(0.0f, card.num - 1.0f) : 0.0f;
                    break;
                case EventEffect::BulletRadiusForType:
                case EventEffect::SlowForType:
                    worth += kSpecialShare;
                    break;
                default:
                    break;
            }
        }
        return worth;
    }

    bool Take() {
        const std::vector<Card>& offer = hub_.state().offer;
        std::size_t best = 0;
        float bestValue = -1.0f;
        for (std::size_t i = 0; i < offer.size(); ++i) {
            // Towers by their worth; an event when it is worth more than a new tower, or when
            // no tower is offered.
            const float value = offer[i].isTower()            ? 1.0f + TowerValue(offer[i].tower)
                                : EventWorth(offer[i]) > 1.0f ? 1e6f
                                                              : 0.0f;
            if (value > bestValue) {
                best = i;
                bestValue = value;
            }
        }
        return sim_.Do(command::Take{static_cast<int>(best)}).accepted();
    }

    bool Use(std::size_t index) {
        if (!Raise(index)) {
            return false;
        }
        const std::uint64_t serial = hub_.state().hand[index].serial;
        if (!sim_.Do(command::UseCard{}).accepted()) {
            unusable_.insert(serial);
            Lower();
            return false;
        }
        return true;
    }

    bool Place(std::size_t index) {
        const Card card = hub_.state().hand[index];
        const std::optional<Spot> spot = BestSpot(card.tower);
        if (!spot) {
            unplaceable_.insert(card.serial);
            return true;  // others may still be placed, or drawn
        }
        if (!Raise(index)) {
            unplaceable_.insert(card.serial);
            return true;
        }
        if (hub_.state().selectedCell != spot->cell) {
            sim_.Do(command::TapCell{spot->cell});
        }
        const std::size_t before = hub_.state().hand.size();
        if (sim_.Do(command::UseCard{}).accepted() && hub_.state().hand.size() < before) {
            ++result_.built;
        } else {
            unplaceable_.insert(card.serial);
        }
        Lower();
        return true;
    }

    // The free ground cell, on an island that has risen, whose reach (the tower's radius and
    // the cell's height) covers the most road cells; ties to the first found.
    std::optional<Spot> BestSpot(const GameConfigDataEntity_Tower* row) const {
        const IslandManager* islands = hub_.IslandManager.get();
        if (row == nullptr || islands == nullptr) {
            return std::nullopt;
        }
        std::vector<glm::vec3> road;
        std::set<std::tuple<const Island*, int, int>> seen;
        for (const auto& ref : islands->AllIslandList()) {
            const Island* island = ref.get();
            if (island == nullptr) {
                continue;
            }
            for (const Island::Path& path : island->Map().Paths()) {
                for (const RowColDataRef& at : path) {
                    if (seen.insert({island, at->RowIndex, at->ColIndex}).second) {
                        if (const Node* node =
                                island->GetNodeByRowAndCol(at->RowIndex, at->ColIndex)) {
                            road.push_back(node->Position());
                        }
                    }
                }
            }
        }
        std::optional<Spot> best;
        for (const auto& ref : islands->AllIslandList()) {
            const Island* island = ref.get();
            if (island == nullptr || island->IsRising() || island->Data() == nullptr) {
                continue;
            }
            for (int r = 0; r < islands->IslandRowCount; ++r) {
                for (int c = 0; c < islands->IslandColCount; ++c) {
                    const Node* node = island->GetNodeByRowAndCol(r, c);
                    if (node == nullptr || node->data == nullptr || node->data->WalkAble != 1 ||
                        node->GetTower() != nullptr) {
                        continue;
                    }
                    const float reach = row->Radius + static_cast<float>(node->data->Height);
                    const glm::vec3 at = node->Position();
                    int covered = 0;
                    for (const glm::vec3& cell : road) {
                        const float dx = cell.x - at.x;
                        const float dz = cell.z - at.z;
                        covered += dx * dx + dz * dz <= reach * reach ? 1 : 0;
                    }
                    if (!best || covered > best->covered) {
                        best = Spot{
                            CellAddress{island->Data()->RowIndex, island->Data()->ColIndex, r, c},
                            covered};
                    }
                }
            }
        }
        return best;
    }

    bool WantsToExplore() const {
        const IslandManager* islands = hub_.IslandManager.get();
        if (islands == nullptr || islands->AllIslandOutletDataList().empty() || exploredNow_) {
            return false;
        }
        const int price = islands->MakeIslandNeedCoin();
        switch (kind_) {
            case BotKind::Explorer:
                return hub_.GetCoin() >= price;
            case BotKind::Sensible: {
                // An exploration brings a further wave's worth at every exit at once, the new
                // island's exit too: about twice the waiting wave, by one exit more.
                const double towers = static_cast<double>(
                    hub_.BuilderTowerManager ? hub_.BuilderTowerManager->Towers().size() : 0);
                const std::size_t outlets = islands->AllIslandOutletDataList().size();
                const double after = 2.0 * WaitingHealth(hub_) * static_cast<double>(outlets + 1) /
                                     static_cast<double>(outlets);
                return hub_.GetCoin() >= price + hub_.GetDrawCardNeedCoin() &&
                       hub_.GetHP() >= 0.75f * hub_.GetHPMax() && !lastWaveHurt_ &&
                       after <= towers * kHealthPerTower;
            }
            default:
                return false;
        }
    }

    bool Explore() {
        Lower();
        if (!sim_.Explore(0).accepted()) {
            exploredNow_ = true;  // refused: not again this turn
            return false;
        }
        ++result_.explored;
        exploredNow_ = kind_ == BotKind::Sensible;  // once a wave
        sim_.Run(kRiseSeconds);                     // it rises before anything is built on it
        return true;
    }

    bool Draw() {
        Lower();
        if (!sim_.Do(command::Draw{}).accepted()) {
            return false;
        }
        ++result_.draws;
        return true;
    }

    Simulation& sim_;
    GameManager& hub_;
    BotKind kind_;
    BotResult& result_;
    std::set<std::uint64_t> unplaceable_;  // tower cards with no cell left this turn
    std::set<std::uint64_t> unusable_;
    bool lastWaveHurt_ = false;
    bool exploredNow_ = false;

public:
    int largestOffer_ = 0;
};

// Per tower kind: how many stand, and the damage (dealt and helped) of every tower of the
// kind ever built.
std::map<int, BotWave::Kind> TowersByKind(const GameManager& hub) {
    std::map<int, BotWave::Kind> kinds;
    if (hub.BuilderTowerManager) {
        for (const TowerBase* tower : hub.BuilderTowerManager->Towers()) {
            if (tower != nullptr && tower->ConfigData() != nullptr) {
                ++kinds[tower->ConfigData()->ID].count;
            }
        }
    }
    for (const GameManager::TowerRecord& record : hub.MatchRecord().towers) {
        kinds[record.type].damage = record.damageDealt;
        kinds[record.type].helped = record.damageHelped;
    }
    return kinds;
}

double WaitingHealth(const GameManager& hub) {
    double total = 0.0;
    if (hub.IslandManager) {
        for (const IslandOutletDataRef& outlet : hub.IslandManager->AllIslandOutletDataList()) {
            for (const auto& enemy : outlet->AllWaitStartEnemy) {
                if (const EnemyBase* waiting = enemy.get()) {
                    total += waiting->Hp();
                }
            }
        }
    }
    return total;
}

}  // namespace

std::optional<BotKind> BotByName(std::string_view name) {
    for (const BotKind kind :
         {BotKind::Idle, BotKind::Builder, BotKind::Explorer, BotKind::Sensible}) {
        if (name == BotName(kind)) {
            return kind;
        }
    }
    return std::nullopt;
}

std::string BotReportLines(const BotResult& result, BotKind kind, std::uint32_t seed) {
    // Every line says whose match it is.
    const nlohmann::ordered_json whose = {{"bot", BotName(kind)}, {"seed", seed}};
    std::string text;
    for (const BotWave& wave : result.waves) {
        nlohmann::ordered_json line = whose;
        line["wave"] = wave.wave;
        line["coinsEarned"] = wave.coinsEarned;
        line["coinsSpent"] = wave.coinsSpent;
        line["coinsHeld"] = wave.coinsHeld;
        line["drawPrice"] = wave.drawPrice;
        line["enemyHealth"] = wave.enemyHealth;
        line["towerDamage"] = wave.towerDamage;
        line["homeLost"] = wave.homeLost;
        nlohmann::ordered_json towers = nlohmann::ordered_json::object();
        for (const auto& [type, kind] : wave.towers) {
            towers[std::to_string(type)] = {
                {"count", kind.count}, {"damage", kind.damage}, {"helped", kind.helped}};
        }
        line["towers"] = towers;
        line["drawAffordable"] = wave.drawAffordable;
        line["largestOffer"] = wave.largestOffer;
        text += line.dump() + "\n";
    }
    nlohmann::ordered_json end = whose;
    end["end"] = result.wave;
    end["lost"] = result.lost;
    end["built"] = result.built;
    end["drawn"] = result.draws;
    end["explored"] = result.explored;
    text += end.dump() + "\n";
    return text;
}

const char* BotName(BotKind kind) {
    switch (kind) {
        case BotKind::Idle:
            return "idle";
        case BotKind::Builder:
            return "builder";
        case BotKind::Explorer:
            return "explorer";
        case BotKind::Sensible:
            return "sensible";
    }
    return "idle";
}

std::vector<std::string> BotNames() {
    return {"idle", "builder", "explorer", "sensible"};
}

BotResult PlayBot(Simulation& sim, BotKind kind, int lastWave) {
    BotResult result;
    GameManager& hub = sim.hub();
    sim.Run(kRiseSeconds + 1.0);  // the home rises with its first tower
    while (hub.GetGameState() != GameState::GAME_OVER && hub.GetWave() <= lastWave) {
        BotWave wave;
        wave.wave = hub.GetWave();
        const GameManager::Record before = hub.MatchRecord();
        wave.drawAffordable = hub.GetCoin() >= hub.GetDrawCardNeedCoin();
        Turn turn(sim, kind, result, !result.waves.empty() && result.waves.back().homeLost > 0.0f);
        for (int i = 0; i < kMostCommandsPerTurn && turn.Step(); ++i) {
        }
        wave.largestOffer = turn.largestOffer_;
        wave.coinsHeld = hub.GetCoin();
        wave.drawPrice = hub.GetDrawCardNeedCoin();
        wave.enemyHealth = WaitingHealth(hub);
        const float hp = hub.GetHP();
        const std::map<int, BotWave::Kind> standing = TowersByKind(hub);
        if (!sim.Do(command::PressStart{}).accepted()) {
            break;  // nothing can start: the match cannot go on
        }
        PlayUntilIdle(sim, kMostWaveSeconds);
        const GameManager::Record after = hub.MatchRecord();
        wave.coinsEarned = after.coinEarned - before.coinEarned;
        wave.coinsSpent = after.coinSpent - before.coinSpent;
        wave.homeLost = std::max(0.0f, hp - hub.GetHP());
        for (const auto& [type, now] : TowersByKind(hub)) {
            const auto found = standing.find(type);
            const BotWave::Kind was = found != standing.end() ? found->second : BotWave::Kind{};
            const BotWave::Kind kind{was.count, now.damage - was.damage, now.helped - was.helped};
            if (kind.count > 0 || kind.damage > 0.0 || kind.helped > 0.0) {
                wave.towers[type] = kind;
                wave.towerDamage += kind.damage;
            }
        }
        result.waves.push_back(wave);
    }
    result.wave = hub.GetWave();
    result.lost = hub.GetGameState() == GameState::GAME_OVER;
    return result;
}

}  // namespace skerry
