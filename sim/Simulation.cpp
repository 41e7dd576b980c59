#include "sim/Simulation.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <stdexcept>

#include "cards/ChooseOneCards.h"
#include "cards/EventManager.h"
#include "cards/Event_HandCard.h"
#include "cards/HandCardBase.h"
#include "cards/Panel_ChooseOne.h"
#include "cards/Tower_HandCard.h"
#include "config/GameConfigDataManager.h"
#include "enemies/EnemyBase.h"
#include "enemies/EnemyManager.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Format.h"
#include "engine/core/GameObject.h"
#include "engine/core/NumberText.h"
#include "engine/math/Rotation.h"
#include "engine/scenes/SceneManager.h"
#include "engine/widgets/Toggle.h"
#include "game/GameManager.h"
#include "input/InputManager.h"
#include "prefabs/GameScene.h"
#include "towers/BuilderTowerManager.h"
#include "towers/Bullets.h"
#include "towers/TowerBase.h"
#include "ui/Panel_EnemyComing.h"
#include "ui/Panel_GameOver.h"
#include "ui/Panel_Settings.h"
#include "ui/Panel_Tips.h"
#include "ui/Panel_Victory.h"
#include "world/CanExtendBtnIsland.h"
#include "world/IslandManager.h"
#include "world/Node.h"

namespace skerry {

namespace {

// A float as the shortest decimal that reads back as the same float, so 0.1f dumps as 0.1.
double Tidy(float value) {
    const double tidy = engine::ParseDoubleText(engine::ShortestText(value)).value_or(0.0);
    return tidy == 0 ? 0.0 : tidy;
}

nlohmann::ordered_json LabelState(const engine::Ref<engine::TextLabel>& label) {
    const engine::TextLabel* alive = label.get();
    return {{"text", alive ? alive->text() : ""},
            {"visible", alive != nullptr && alive->gameObject().activeInHierarchy()}};
}

nlohmann::ordered_json Cell(const RowColData& cell) {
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
    const double rounded = std::round(static_cast<double>(heading) * 100.0) / 100.0;
    return rounded == 0 ? 0.0 : rounded;
}

nlohmann::ordered_json IslandState(const Island& island) {
    nlohmann::ordered_json exits = nlohmann::ordered_json::array();
    for (const RowColDataRef& exit : island.EndPosList()) {
        exits.push_back(Cell(exit));
    }
    const IslandMap& map = island.Map();
    nlohmann::ordered_json cells = nlohmann::ordered_json::array();
    for (int r = 0; r < map.RowCount(); ++r) {
        nlohmann::ordered_json row = nlohmann::ordered_json::array();
        for (int c = 0; c < map.ColCount(); ++c) {
            const NodeDataRef data = map.GetCell(r, c);
            const Node* node = island.GetNodeByRowAndCol(r, c);
            const engine::GameObject* arrow = node != nullptr ? node->_roadArrow.get() : nullptr;
            row.push_back(
                {{"walk", data != nullptr ? data->WalkAble : 0},
                 {"height", data != nullptr ? data->Height : 0},
                 {"arrow", arrow != nullptr ? nlohmann::ordered_json(Degrees(
                                                  engine::HeadingOf(arrow->transform().rotation())))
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

void DumpWorld(const IslandManager* islands, nlohmann::ordered_json& dump) {
    dump["islandRowCount"] = islands != nullptr ? islands->IslandRowCount : 0;
    dump["islandColCount"] = islands != nullptr ? islands->IslandColCount : 0;
    nlohmann::ordered_json odds = nlohmann::ordered_json::array();
    nlohmann::ordered_json all = nlohmann::ordered_json::array();
    nlohmann::ordered_json outlets = nlohmann::ordered_json::array();
    nlohmann::ordered_json buttons = nlohmann::ordered_json::array();
    nlohmann::ordered_json home;
    if (islands != nullptr) {
        for (const float odd : islands->HeightOdds) {
            odds.push_back(Tidy(odd));
        }
        for (const auto& ref : islands->AllIslandList()) {
            if (const Island* island = ref.get()) {
                all.push_back(IslandState(*island));
            }
        }
        for (const IslandOutletDataRef& outlet : islands->AllIslandOutletDataList()) {
            const Island* on = outlet->OnIsland.get();
            outlets.push_back({{"island", on != nullptr ? Cell(on->Data()) : nullptr},
                               {"exit", Cell(outlet->NodeRowColData)},
                               {"neighbour", Cell(outlet->CanExtendToIslandRowColData)},
                               {"position", Point(outlet->NodeWorldPosition)},
                               {"door", Point(outlet->NodeDoorWorldPosition)},
                               {"waiting", outlet->AllWaitStartEnemy.size()}});
        }
        for (const auto& ref : islands->AllCanExtendBtnIslandList()) {
            const CanExtendBtnIsland* button = ref.get();
            if (button == nullptr) {
                continue;
            }
            const IslandOutletDataRef& outlet = button->IslandOutletData();
            const engine::TextLabel* cost = button->Text_Cost.get();
            buttons.push_back(
                {{"neighbour",
                  outlet != nullptr ? Cell(outlet->CanExtendToIslandRowColData) : nullptr},
                 {"cost", cost != nullptr ? cost->text() : ""},
                 {"visible", button->gameObject().activeInHierarchy()}});
        }
        if (const engine::GameObject* userHome = islands->UserHome()) {
            home = {{"position", Point(userHome->transform().position())},
                    {"heading", Tidy(engine::HeadingOf(userHome->transform().rotation()))}};
        }
    }
    dump["heightOdds"] = std::move(odds);
    dump["islands"] = std::move(all);
    dump["outlets"] = std::move(outlets);
    dump["buttons"] = std::move(buttons);
    dump["makeIslandNeedCoin"] = islands != nullptr ? islands->MakeIslandNeedCoin() : 0;
    dump["home"] = std::move(home);
}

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
    std::map<const EnemyBase*, std::size_t> index;
    nlohmann::ordered_json enemies = nlohmann::ordered_json::array();
    auto add = [&](const EnemyBase& enemy, std::optional<std::size_t> outlet) {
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

nlohmann::ordered_json EnemyIndex(const std::map<const EnemyBase*, std::size_t>& index,
                                  const EnemyBase* enemy) {
    const auto found = enemy != nullptr ? index.find(enemy) : index.end();
    return found != index.end() ? nlohmann::ordered_json(found->second) : nlohmann::ordered_json();
}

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
                 {"damageDealt", Tidy(tower->DamageDealt())}});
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
        projectiles.push_back({{"kind", ProjectileKind(*bullet)},
                               {"position", Point(bullet->transform().position())},
                               {"target", EnemyIndex(index, bullet->TargetEnemy())},
                               {"damage", Tidy(bullet->Damage())}});
    }
    dump["projectiles"] = std::move(projectiles);
}

template <class T>
bool Visible(const engine::Ref<T>& target) {
    const T* alive = target.get();
    return alive != nullptr && alive->gameObject().activeInHierarchy();
}

}  // namespace

std::uint64_t HashText(const std::string& text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (const unsigned char c : text) {
        hash = (hash ^ c) * 1099511628211ull;
    }
    return hash;
}

Simulation::Simulation(std::shared_ptr<const GameConfigData> config, std::uint32_t seed,
                       double frameSeconds, double frameJitter)
    : runtime_(seed),
      frameSeconds_(frameSeconds),
      frameJitter_(frameJitter),
      jitterState_(0x9E3779B97F4A7C15ull ^ seed) {
    logSink_ = runtime_.log().AddSink(
        [this](engine::LogLevel, std::string_view line) { logLines_.emplace_back(line); });
    // A headless match makes no sound and opens no audio device.
    engine::AudioSystem::Instance().RunSilently();
    RegisterGame(runtime_, std::move(config));
}

GameManager& Simulation::hub() const {
    GameManager* hub = GameManager::instance(runtime_);
    if (hub == nullptr) {
        throw std::runtime_error("the game scene is not running");
    }
    return *hub;
}

void Simulation::Start() {
    runtime_.Get<engine::SceneManager>().LoadSceneNow(kGameSceneName);
    runtime_.RunPendingStarts();
}

void Simulation::Explore(std::size_t index) {
    const IslandManager* islands = hub().IslandManager.get();
    if (islands == nullptr) {
        throw std::runtime_error("explore: the game scene has no island manager");
    }
    const auto& outlets = islands->AllIslandOutletDataList();
    if (index >= outlets.size()) {
        throw std::runtime_error("explore: no outlet " + std::to_string(index) + " (there are " +
                                 std::to_string(outlets.size()) + ")");
    }
    // Each square keeps the button of the last outlet facing it.
    const RowColData& square = *outlets[index]->CanExtendToIslandRowColData;
    IslandOutletDataRef last;
    for (const IslandOutletDataRef& outlet : outlets) {
        const RowColData& beyond = *outlet->CanExtendToIslandRowColData;
        if (beyond.RowIndex == square.RowIndex && beyond.ColIndex == square.ColIndex) {
            last = outlet;
        }
    }
    CanExtendBtnIsland* pressed = nullptr;
    for (const auto& ref : islands->AllCanExtendBtnIslandList()) {
        CanExtendBtnIsland* button = ref.get();
        if (button != nullptr && button->IslandOutletData() == last) {
            pressed = button;
        }
    }
    if (pressed == nullptr) {
        throw std::runtime_error("explore: no explore button in square " + square.ToString());
    }
    pressed->onClickBtnExtend();
}

std::string Simulation::StartWave() {
    GameManager& gm = hub();
    if (gm.GetGameState() == GameState::GAME_OVER) {
        return "the match is over";
    }
    if (gm.GetGameState() == GameState::ENEMY_MOVING) {
        return "a wave is under way";
    }
    if (gm.IsInvoking(GameManager::kVictoryCall)) {
        return "the last wave's victory step has not run yet";
    }
    if (!gm.EnemyManager) {
        throw std::runtime_error("start-wave: the game scene has no enemy manager");
    }
    gm.EnemyManager->AllWaitEnemyStart();
    return {};
}

namespace {

Node& CellAt(GameManager& gm, const char* command, int islandRow, int islandCol, int row, int col) {
    const IslandManager* islands = gm.IslandManager.get();
    Island* island =
        islands != nullptr ? islands->GetIslandByRowAndColIndex(islandRow, islandCol) : nullptr;
    if (island == nullptr) {
        throw std::runtime_error(std::string(command) + ": no island at " +
                                 std::to_string(islandRow) + "," + std::to_string(islandCol));
    }
    Node* node = island->GetNodeByRowAndCol(row, col);
    if (node == nullptr) {
        throw std::runtime_error(std::string(command) + ": the island at " +
                                 std::to_string(islandRow) + "," + std::to_string(islandCol) +
                                 " has no cell " + std::to_string(row) + "," + std::to_string(col));
    }
    return *node;
}

}  // namespace

std::string Simulation::PressStart() {
    GameManager& gm = hub();
    engine::Button* button = gm.InputManager ? gm.InputManager->Btn_StartWave.get() : nullptr;
    if (button == nullptr || !button->gameObject().activeInHierarchy()) {
        return "the start-wave button is hidden";
    }
    const bool pending = gm.InputManager->IsInvoking(InputManager::kStartWaveCall);
    button->onClick.Invoke();
    if (pending) {
        return "a start is pending already, so the tap is ignored";
    }
    return {};
}

namespace {

bool Shown(const engine::Component* part) {
    return part != nullptr && part->gameObject().activeInHierarchy();
}

}  // namespace

std::string Simulation::TapCell(int islandRow, int islandCol, int row, int col) {
    GameManager& gm = hub();
    Node& node = CellAt(gm, "tap-cell", islandRow, islandCol, row, col);
    if (gm.InputManager) {
        gm.InputManager->TapNode(&node);
    }
    return {};
}

std::string Simulation::SelectCard(int index) {
    GameManager& gm = hub();
    const std::vector<HandCardBase*> cards =
        gm.InputManager ? gm.InputManager->HandCards() : std::vector<HandCardBase*>{};
    if (index < 0 || index >= static_cast<int>(cards.size())) {
        throw std::runtime_error("select-card: no card " + std::to_string(index) +
                                 " in the hand (it holds " + std::to_string(cards.size()) + ")");
    }
    auto* toggle = cards[static_cast<std::size_t>(index)]->GetComponent<engine::Toggle>();
    if (toggle == nullptr || !Shown(toggle)) {
        return "the hand is hidden";
    }
    toggle->Click();
    return {};
}

std::string Simulation::UseCard() {
    GameManager& gm = hub();
    HandCardBase* card = gm.InputManager ? gm.InputManager->SelectedHandCard() : nullptr;
    if (card == nullptr || !card->Btn_Use || !Shown(card->Btn_Use.get())) {
        return "no use button is shown";
    }
    card->Btn_Use->onClick.Invoke();
    return {};
}

std::string Simulation::Draw() {
    GameManager& gm = hub();
    engine::Button* button = gm.InputManager ? gm.InputManager->Btn_DrawCard.get() : nullptr;
    if (!Shown(button)) {
        return "the draw button is hidden";
    }
    button->onClick.Invoke();
    return {};
}

std::string Simulation::Take(int index) {
    GameManager& gm = hub();
    Panel_ChooseOne* panel = gm.Panel_ChooseOne.get();
    if (!Shown(panel) || !panel->Panel) {
        return "no cards are offered";
    }
    std::vector<engine::Button*> offered;
    for (engine::GameObject* card : panel->Panel->children()) {
        if (card->IsAlive()) {
            offered.push_back(card->GetComponentInChildren<engine::Button>());
        }
    }
    if (index < 0 || index >= static_cast<int>(offered.size()) || offered[index] == nullptr) {
        throw std::runtime_error("take: no offered card " + std::to_string(index) + " (there are " +
                                 std::to_string(offered.size()) + ")");
    }
    offered[static_cast<std::size_t>(index)]->onClick.Invoke();
    return {};
}

std::string Simulation::DestroySelected() {
    GameManager& gm = hub();
    engine::Button* button = gm.InputManager ? gm.InputManager->Btn_Destory.get() : nullptr;
    if (!Shown(button)) {
        return "the remove button is hidden";
    }
    button->onClick.Invoke();
    return {};
}

void Simulation::SetEvent(int id, float num) {
    GameManager& gm = hub();
    if (!gm.EventManager) {
        throw std::runtime_error("set event: the game scene has no event store");
    }
    gm.EventManager->SetEventData(id, num);
}

std::string Simulation::UntilIdle(double maxGameSeconds) {
    GameManager& gm = hub();
    if (gm.GetGameState() == GameState::GAME_OVER) {
        return "the match is over";
    }
    engine::Time& time = runtime_.time();
    auto busy = [&gm] {
        return gm.GetGameState() == GameState::ENEMY_MOVING ||
               gm.IsInvoking(GameManager::kVictoryCall) ||
               (gm.InputManager && gm.InputManager->IsInvoking(InputManager::kStartWaveCall));
    };
    if (busy()) {
        if (!time.running()) {
            return "the game is paused (time scale 0)";
        }
        const auto limit = static_cast<std::int64_t>(
            std::nearbyint(std::max(0.0, maxGameSeconds) * engine::Time::logicFramesPerSecond));
        PlayLogicFrames(limit, [&] { return !busy() || !time.running(); });
    }
    if (gm.GetGameState() == GameState::GAME_OVER) {
        return "the match ended before the wave was cleared";
    }
    if (busy()) {
        return engine::FormatNumber(static_cast<float>(maxGameSeconds)) +
               " s of game time passed with the wave still under way";
    }
    return {};
}

void Simulation::Build(int type, int islandRow, int islandCol, int row, int col) {
    GameManager& gm = hub();
    const GameConfigDataEntity_Tower* tower =
        gm.GameConfigDataManager ? gm.GameConfigDataManager->GetTowerConfigData(type) : nullptr;
    if (tower == nullptr) {
        throw std::runtime_error("build: no tower type " + std::to_string(type) + " (1 to 8)");
    }
    Node& node = CellAt(gm, "build", islandRow, islandCol, row, col);
    if (node.data == nullptr || node.data->WalkAble != NodeData::kGround) {
        throw std::runtime_error("build: cell " + std::to_string(row) + "," + std::to_string(col) +
                                 " is not ground; towers stand on ground only");
    }
    if (node.GetTower() != nullptr) {
        throw std::runtime_error("build: cell " + std::to_string(row) + "," + std::to_string(col) +
                                 " has a tower already");
    }
    Island* island = gm.IslandManager->GetIslandByRowAndColIndex(islandRow, islandCol);
    if (!gm.BuilderTowerManager || !gm.BuilderTowerManager->BuildTower(*island, row, col, tower)) {
        throw std::runtime_error("build: the tower could not be built (see the log)");
    }
}

void Simulation::Destroy(int islandRow, int islandCol, int row, int col) {
    GameManager& gm = hub();
    Node& node = CellAt(gm, "destroy", islandRow, islandCol, row, col);
    if (gm.BuilderTowerManager) {
        gm.BuilderTowerManager->DestoryTower(&node);
    }
}

void Simulation::Bonus(const std::string& operation, const std::vector<double>& arguments) {
    GameManager& gm = hub();
    if (!gm.BuilderTowerManager) {
        throw std::runtime_error("bonus: the game scene has no tower builder");
    }
    BuilderTowerManager& b = *gm.BuilderTowerManager;
    using ForType = void (BuilderTowerManager::*)(int, float);
    using ForAll = void (BuilderTowerManager::*)(float);
    static const std::map<std::string, ForType, std::less<>> forType = {
        {"AddDamageForBuilt", &BuilderTowerManager::AddDamageForBuilt},
        {"AddRadiusForBuilt", &BuilderTowerManager::AddRadiusForBuilt},
        {"AddShotRateForBuilt", &BuilderTowerManager::AddShotRateForBuilt},
        {"AddBulletRadiusForBuilt", &BuilderTowerManager::AddBulletRadiusForBuilt},
        {"AddSlowSpeedPercentForBuilt", &BuilderTowerManager::AddSlowSpeedPercentForBuilt}};
    static const std::map<std::string, ForAll, std::less<>> forAll = {
        {"AddDamageForAllBuilt", &BuilderTowerManager::AddDamageForAllBuilt},
        {"AddRadiusForAllBuilt", &BuilderTowerManager::AddRadiusForAllBuilt},
        {"AddShotRateForAllBuilt", &BuilderTowerManager::AddShotRateForAllBuilt}};
    if (const auto found = forType.find(operation); found != forType.end()) {
        if (arguments.size() != 2) {
            throw std::runtime_error("bonus " + operation + " needs a tower type and a number");
        }
        (b.*found->second)(static_cast<int>(arguments[0]), static_cast<float>(arguments[1]));
    } else if (const auto all = forAll.find(operation); all != forAll.end()) {
        if (arguments.size() != 1) {
            throw std::runtime_error("bonus " + operation + " needs one number");
        }
        (b.*all->second)(static_cast<float>(arguments[0]));
    } else {
        throw std::runtime_error("bonus: unknown operation '" + operation + "'");
    }
}

void Simulation::Run(double seconds) {
    PlayLogicFrames(static_cast<std::int64_t>(
        std::nearbyint(std::max(0.0, seconds) * engine::Time::logicFramesPerSecond)));
}

double Simulation::NextFrameSeconds() {
    double seconds = frameSeconds_;
    if (frameJitter_ > 0) {
        // splitmix64: a spread of its own, so the game's draws never depend on the frames.
        std::uint64_t z = (jitterState_ += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        const double unit = static_cast<double>(z >> 11) * 0x1.0p-53;  // [0, 1)
        seconds += (unit * 2.0 - 1.0) * frameJitter_;
    }
    return std::max(seconds, 0.001);
}

std::int64_t Simulation::PlayLogicFrames(std::int64_t frames, const std::function<bool()>& stop) {
    std::int64_t played = 0;
    while (played < frames) {
        const double seconds = NextFrameSeconds();
        owedSeconds_ += seconds;
        constexpr double kTolerance = 1e-9;
        auto due = static_cast<std::int64_t>(owedSeconds_ * engine::Time::logicFramesPerSecond +
                                             kTolerance);
        if (due >= frames - played) {
            due = frames - played;  // the last drawn frame is cut short
            owedSeconds_ = 0;
        } else {
            owedSeconds_ = std::max(
                0.0, owedSeconds_ - static_cast<double>(due) * engine::Time::logicFrameSeconds);
        }
        const int ran = runtime_.Frame(seconds, static_cast<int>(due), stop);
        played += ran;
        if (ran > 0 && stop && stop()) {
            owedSeconds_ = 0;  // the drawn frame ended with the logic frame that stopped
            break;
        }
    }
    return played;
}

nlohmann::ordered_json Simulation::Dump() const {
    const GameManager& gm = hub();
    const engine::Time& time = const_cast<engine::Runtime&>(runtime_).time();
    nlohmann::ordered_json dump;
    dump["time"] = std::round(time.time() * 1e6) / 1e6;
    dump["timeScale"] = Tidy(time.timeScale());
    dump["state"] = GameStateName(gm.GetGameState());
    dump["wave"] = gm.GetWave();
    dump["hp"] = Tidy(gm.GetHP());
    dump["hpMax"] = Tidy(gm.HPMax);
    dump["coin"] = gm.GetCoin();
    dump["drawCardNeedCoin"] = gm.GetDrawCardNeedCoin();

    nlohmann::ordered_json hand = nlohmann::ordered_json::array();
    if (const InputManager* input = gm.InputManager.get()) {
        for (const HandCardBase* card : input->HandCards()) {
            if (const auto* tower = dynamic_cast<const Tower_HandCard*>(card)) {
                hand.push_back({{"kind", "tower"},
                                {"id", tower->ConfigData() ? tower->ConfigData()->ID : 0},
                                {"num", 0}});
            } else if (const auto* event = dynamic_cast<const Event_HandCard*>(card)) {
                hand.push_back({{"kind", "event"},
                                {"id", event->ConfigData() ? event->ConfigData()->ID : 0},
                                {"num", Tidy(event->EventNum())}});
            }
        }
    }
    dump["hand"] = hand;

    nlohmann::ordered_json hud;
    hud["Text_HP"] = LabelState(gm.Text_HP);
    hud["Text_Coin"] = LabelState(gm.Text_Coin);
    hud["Text_Wave"] = LabelState(gm.Text_Wave);
    const engine::Bar* bar = gm.Bar_HP.get();
    hud["Bar_HP"] = {{"min", Tidy(bar ? bar->minValue() : 0.0f)},
                     {"max", Tidy(bar ? bar->maxValue() : 0.0f)},
                     {"value", Tidy(bar ? bar->value() : 0.0f)}};
    dump["hud"] = hud;

    const InputManager* input = gm.InputManager.get();
    const auto shown = [](const engine::Ref<engine::GameObject>& object) {
        return object && object->activeInHierarchy();
    };
    dump["panels"] = {{"Panel_ChooseOne", Visible(gm.Panel_ChooseOne)},
                      {"Panel_GameOver", Visible(gm.Panel_GameOver)},
                      {"Panel_Victory", Visible(gm.Panel_Victory)},
                      {"Panel_EnemyComing", Visible(gm.Panel_EnemyComing)},
                      {"Panel_Settings", Visible(gm.Panel_Settings)},
                      {"Panel_Handcard", input != nullptr && shown(input->Panel_Handcard)},
                      {"Panel_TowerInfo", input != nullptr && shown(input->Panel_TowerInfo)}};
    nlohmann::ordered_json tips = nlohmann::ordered_json::array();
    if (const Panel_Tips* panel = gm.Panel_Tips.get()) {
        for (const engine::GameObject* tip : panel->gameObject().children()) {
            const auto* text =
                tip->IsAlive() ? tip->GetComponentInChildren<engine::TextLabel>() : nullptr;
            if (text != nullptr) {
                tips.push_back(text->text());
            }
        }
    }
    dump["tips"] = tips;
    nlohmann::ordered_json camera;
    if (input != nullptr) {
        if (const engine::VirtualCamera* view = input->ActiveView()) {
            camera = {{"active", view->gameObject().name()}, {"fov", Tidy(view->fieldOfView)}};
        }
    }
    dump["camera"] = camera;
    DumpWorld(gm.IslandManager.get(), dump);
    const std::map<const EnemyBase*, std::size_t> index = DumpEnemies(gm, dump);
    DumpTowers(gm, index, dump);
    DumpProjectiles(runtime_, index, dump);
    nlohmann::ordered_json events = nlohmann::ordered_json::array();
    if (const EventManager* store = gm.EventManager.get()) {
        for (const EventData& event : store->StoredEvents()) {
            events.push_back({{"id", event.ID}, {"num", Tidy(event.Num)}});
        }
    }
    dump["events"] = std::move(events);
    nlohmann::ordered_json selected;
    if (const InputManager* input = gm.InputManager.get()) {
        if (const Node* node = input->currectSlectedNode(); node != nullptr && node->data) {
            const Island* island = node->data->OnIsland.get();
            const IslandData* grid = island != nullptr ? island->Data().get() : nullptr;
            selected = {{"island", grid != nullptr
                                       ? nlohmann::ordered_json({grid->RowIndex, grid->ColIndex})
                                       : nlohmann::ordered_json()},
                        {"cell", Cell(*node->data)}};
        }
    }
    dump["selected"] = selected;
    nlohmann::ordered_json offer = nlohmann::ordered_json::array();
    if (const Panel_ChooseOne* panel = gm.Panel_ChooseOne.get();
        panel != nullptr && panel->Panel && panel->gameObject().activeInHierarchy()) {
        for (engine::GameObject* card : panel->Panel->children()) {
            if (!card->IsAlive()) {
                continue;
            }
            if (const auto* tower = card->GetComponentInChildren<Btn_ChooseOneCard_Tower>(true)) {
                offer.push_back({{"kind", "tower"},
                                 {"id", tower->ConfigData() ? tower->ConfigData()->ID : 0},
                                 {"num", 0}});
            } else if (const auto* event =
                           card->GetComponentInChildren<Btn_ChooseOneCard_Event>(true)) {
                offer.push_back({{"kind", "event"},
                                 {"id", event->ConfigData() ? event->ConfigData()->ID : 0},
                                 {"num", Tidy(event->Num())}});
            }
        }
    }
    dump["offer"] = offer;
    dump["drawsUsed"] = const_cast<engine::Runtime&>(runtime_).random().drawCount();
    dump["log"] = logLines_;
    return dump;
}

std::string Simulation::Hash() const {
    nlohmann::ordered_json state = Dump();
    state.erase("log");
    char text[17];
    std::snprintf(text, sizeof text, "%016llx",
                  static_cast<unsigned long long>(HashText(state.dump())));
    return text;
}

}  // namespace skerry
