#include "world/IslandManager.h"

#include <algorithm>
#include <string>

#include "enemies/EnemyBase.h"
#include "enemies/EnemyManager.h"
#include "engine/core/Format.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Rotation.h"
#include "game/GameManager.h"
#include "input/InputManager.h"

namespace skerry {

namespace {

bool SameGridPosition(const RowColData& a, const RowColData& b) {
    return a.RowIndex == b.RowIndex && a.ColIndex == b.ColIndex;
}

// The home faces its road: 0 faces +z, 90 faces +x.
float HomeHeading(int side) {
    switch (side) {
        case 0:
            return 0.0f;
        case 1:
            return 180.0f;
        case 2:
            return -90.0f;
        default:
            return 90.0f;
    }
}

}  // namespace

int IslandManager::MakeIslandNeedCoin() const {
    int price = static_cast<int>(_allIslandList.size()) * kPricePerIsland;
    if (StoredEventNum) {
        if (const std::optional<float> value = StoredEventNum(kCheaperExploreEvent)) {
            price -= static_cast<int>(*value);
        }
    }
    return price;
}

void IslandManager::Start() {
    _allIslandList.clear();
    _randRowArr.clear();
    _randColArr.clear();
    for (int i = 0; i < (IslandRowCount - 1) / 2; ++i) {
        _randRowArr.push_back(2 * i + 1);
    }
    for (int i = 0; i < (IslandColCount - 1) / 2; ++i) {
        _randColArr.push_back(2 * i + 1);
    }

    auto start = std::make_shared<RowColData>(static_cast<int>(IslandRowCount * 0.5f),
                                              static_cast<int>(IslandColCount * 0.5f));
    const int side = runtime().random().Range(0, 4);
    RowColDataRef exit;
    switch (side) {
        case 0:
            exit = std::make_shared<RowColData>(0, start->ColIndex);
            break;
        case 1:
            exit = std::make_shared<RowColData>(IslandRowCount - 1, start->ColIndex);
            break;
        case 2:
            exit = std::make_shared<RowColData>(start->RowIndex, 0);
            break;
        default:
            exit = std::make_shared<RowColData>(start->RowIndex, IslandColCount - 1);
            break;
    }

    Island* home =
        MakeIsland(start, {exit}, 0, 0, nullptr, nullptr, [this] { __BuildUserHomeTower__(); });
    if (home == nullptr) {
        return;
    }
    const GameManager* hub = GameManager::instance(runtime());
    engine::GameObject* userHome = runtime().Instantiate(
        hub != nullptr ? hub->PrefabDatabase.UserHome : nullptr, &home->gameObject());
    if (userHome == nullptr) {
        return;
    }
    userHome->transform().SetPosition(home->transform().position() +
                                      glm::vec3(0.0f, kUserHomeLift, 0.0f));
    userHome->transform().localRotation = engine::FromHeading(HomeHeading(side));
    _userHome = userHome;
}

void IslandManager::OnDestroy() {
    CancelInvoke();
}

Island* IslandManager::MakeIsland(RowColDataRef startPos, std::vector<RowColDataRef> endPosList,
                                  int rowIndex, int colIndex, Island* fromIsland,
                                  RowColDataRef fromIslandEndPos,
                                  Island::Handler_OnGenerateSuccess callback,
                                  std::optional<int> price) {
    if (GetIslandByRowAndColIndex(rowIndex, colIndex) != nullptr) {
        runtime().log().Error("已经存在小岛:" + std::to_string(rowIndex) + "," +
                              std::to_string(colIndex));
        return nullptr;
    }
    GameManager* hub = GameManager::Require(*this, "the island is made without paying for it");
    const int cost = price.value_or(MakeIslandNeedCoin());
    if (hub != nullptr) {
        hub->SetCoin(hub->GetCoin() - cost);
    }

    engine::GameObject* object =
        runtime().Instantiate(hub != nullptr ? hub->PrefabDatabase.Island : nullptr);
    Island* island = object != nullptr ? object->GetComponent<Island>() : nullptr;
    if (island == nullptr) {
        if (object != nullptr) {
            runtime().log().Error("The island template has no island.");
            runtime().Destroy(*object);
        }
        return nullptr;
    }
    // The height guarantee of the stored events 37 to 39.
    island->IsEventStored = [store = StoredEventNum](int eventId) {
        return store && store(eventId).has_value();
    };
    island->init(std::make_shared<IslandData>(rowIndex, colIndex, IslandRowCount, IslandColCount),
                 std::move(startPos), std::move(endPosList), fromIsland,
                 std::move(fromIslandEndPos), HeightOdds, std::move(callback));
    island->transform().SetPosition(GetIslandCenterWorldPositionByRowCol(rowIndex, colIndex));
    _allIslandList.emplace_back(island);

    UpdateAllIslandOutletDataList();
    if (hub != nullptr && hub->InputManager) {
        hub->InputManager->CameraToTopPreview(&island->gameObject(), 0.0f);
    }
    island->StartPositionUp(kRiseDelaySeconds);
    return island;
}

std::vector<RowColDataRef> IslandManager::MakeIslandEndPosList(int endPosCount, int rowIndex,
                                                               int colIndex) {
    const std::array<Island*, 4> around = GetIslandAroundArr(rowIndex, colIndex);
    std::vector<int> freeSides;
    for (int side = 0; side < 4; ++side) {
        if (around[static_cast<std::size_t>(side)] == nullptr) {
            freeSides.push_back(side);
        }
    }
    if (freeSides.empty()) {
        return {std::make_shared<RowColData>(static_cast<int>(IslandRowCount * 0.5f),
                                             static_cast<int>(IslandColCount * 0.5f))};
    }
    const int count = std::min(endPosCount, static_cast<int>(freeSides.size()));
    std::vector<RowColDataRef> result;
    for (int i = 0; i < count; ++i) {
        const int index = runtime().random().Range(0, static_cast<int>(freeSides.size()));
        const int side = freeSides[static_cast<std::size_t>(index)];
        freeSides.erase(freeSides.begin() + index);
        switch (side) {
            case 0:
                result.push_back(std::make_shared<RowColData>(0, getRandomColIndex()));
                break;
            case 1:
                result.push_back(
                    std::make_shared<RowColData>(IslandRowCount - 1, getRandomColIndex()));
                break;
            case 2:
                result.push_back(std::make_shared<RowColData>(getRandomRowIndex(), 0));
                break;
            default:
                result.push_back(
                    std::make_shared<RowColData>(getRandomRowIndex(), IslandColCount - 1));
                break;
        }
    }
    return result;
}

Island* IslandManager::GetIslandByRowAndColIndex(int rowIndex, int colIndex) const {
    for (const auto& ref : _allIslandList) {
        Island* island = ref.get();
        if (island != nullptr && island->Data() != nullptr &&
            island->Data()->RowIndex == rowIndex && island->Data()->ColIndex == colIndex) {
            return island;
        }
    }
    return nullptr;
}

std::array<Island*, 4> IslandManager::GetIslandAroundArr(int centerRowIndex,
                                                         int centerColIndex) const {
    return {GetIslandByRowAndColIndex(centerRowIndex - 1, centerColIndex),
            GetIslandByRowAndColIndex(centerRowIndex + 1, centerColIndex),
            GetIslandByRowAndColIndex(centerRowIndex, centerColIndex - 1),
            GetIslandByRowAndColIndex(centerRowIndex, centerColIndex + 1)};
}

glm::vec3 IslandManager::GetIslandCenterWorldPositionByRowCol(int rowIndex, int colIndex) const {
    return {static_cast<float>(colIndex * IslandColCount), 0.0f,
            -static_cast<float>(rowIndex * IslandRowCount)};
}

std::vector<glm::vec3> IslandManager::GetPathWorldPositionToUserHome(const Island& startIsland,
                                                                     int rowIndex,
                                                                     int colIndex) const {
    std::vector<glm::vec3> walk = startIsland.GetPathWorldPositionByRowAndCol(rowIndex, colIndex);
    const Island* current = &startIsland;
    while (current != nullptr) {
        const RowColDataRef& endPos = current->fromIslandEndPos();
        const Island* from = current->fromIsland();
        if (from == nullptr || endPos == nullptr) {
            break;
        }
        const std::vector<glm::vec3> part =
            from->GetPathWorldPositionByRowAndCol(endPos->RowIndex, endPos->ColIndex);
        walk.insert(walk.end(), part.begin(), part.end());
        current = from;
    }
    return walk;
}

int IslandManager::getRandomRowIndex() {
    const int index = runtime().random().Range(0, static_cast<int>(_randRowArr.size()));
    return _randRowArr[static_cast<std::size_t>(index)];
}

int IslandManager::getRandomColIndex() {
    const int index = runtime().random().Range(0, static_cast<int>(_randColArr.size()));
    return _randColArr[static_cast<std::size_t>(index)];
}

RowColDataRef IslandManager::UserHomeTowerCell() const {
    const Island* home = GetIslandByRowAndColIndex(0, 0);
    if (home == nullptr || home->EndPosList().empty()) {
        return nullptr;
    }
    const RowColData& exit = *home->EndPosList().front();
    const int around[4][2] = {{exit.RowIndex - 1, exit.ColIndex},
                              {exit.RowIndex + 1, exit.ColIndex},
                              {exit.RowIndex, exit.ColIndex - 1},
                              {exit.RowIndex, exit.ColIndex + 1}};
    for (const auto& cell : around) {
        const Node* node = home->GetNodeByRowAndCol(cell[0], cell[1]);
        if (node != nullptr && node->data != nullptr && node->data->WalkAble == NodeData::kGround) {
            return std::make_shared<RowColData>(cell[0], cell[1]);
        }
    }
    return nullptr;
}

void IslandManager::__BuildUserHomeTower__() {
    Island* home = GetIslandByRowAndColIndex(0, 0);
    const RowColDataRef cell = UserHomeTowerCell();
    if (home != nullptr && cell != nullptr && BuildTower) {
        BuildTower(*home, cell->RowIndex, cell->ColIndex, kFirstTowerType);
    }
}

int IslandManager::ExitSide(const RowColData& exit) const {
    if (exit.RowIndex == 0) {
        return 0;
    }
    if (exit.RowIndex == IslandRowCount - 1) {
        return 1;
    }
    if (exit.ColIndex == 0) {
        return 2;
    }
    return 3;
}

void IslandManager::UpdateAllIslandOutletDataList() {
    static constexpr int kStep[4][2] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
    const std::vector<IslandOutletDataRef> oldList = _allIslandOutletDataList;
    std::vector<IslandOutletDataRef> newList;
    for (const auto& ref : _allIslandList) {
        Island* island = ref.get();
        if (island == nullptr) {
            continue;
        }
        for (const RowColDataRef& exit : island->EndPosList()) {
            const int side = ExitSide(*exit);
            const int row = island->Data()->RowIndex + kStep[side][0];
            const int col = island->Data()->ColIndex + kStep[side][1];
            if (GetIslandByRowAndColIndex(row, col) != nullptr) {
                continue;
            }
            const glm::vec3 exitWorld =
                island->GetWorldPositionByRowAndCol(exit->RowIndex, exit->ColIndex);
            IslandOutletDataRef reused;
            for (const IslandOutletDataRef& old : oldList) {
                if (old->OnIsland.get() == island &&
                    old->CanExtendToIslandRowColData->RowIndex == row &&
                    old->CanExtendToIslandRowColData->ColIndex == col) {
                    reused = old;
                }
            }
            newList.push_back(reused != nullptr ? reused
                                                : std::make_shared<IslandOutletData>(
                                                      exit, exitWorld, island,
                                                      std::make_shared<RowColData>(row, col)));
        }
    }

    std::vector<IslandOutletDataRef> dropped;
    for (const IslandOutletDataRef& old : oldList) {
        const bool kept = std::any_of(newList.begin(), newList.end(), [&](const auto& now) {
            return now->OnIsland == old->OnIsland &&
                   SameGridPosition(*now->CanExtendToIslandRowColData,
                                    *old->CanExtendToIslandRowColData);
        });
        if (!kept) {
            dropped.push_back(old);
        }
    }

    _allIslandOutletDataList = std::move(newList);
    updateCanExtendBtnIsland();

    for (const IslandOutletDataRef& outlet : dropped) {
        for (const auto& enemy : outlet->AllWaitStartEnemy) {
            if (EnemyBase* alive = enemy.get()) {
                runtime().Destroy(alive->gameObject());
            }
        }
    }
    const GameManager* hub = GameManager::instance(runtime());
    if (hub != nullptr && hub->EnemyManager) {
        hub->EnemyManager->GenerateAllWaitEnemy();
    }
}

void IslandManager::updateCanExtendBtnIsland() {
    runtime().log().Info(engine::FormatNumber(runtime().time().time()) +
                         ":updateCanExtendBtnIsland()," +
                         std::to_string(_allCanExtendBtnIslandList.size()));

    std::vector<CanExtendBtnIsland*> toRemove;
    const auto markRemoved = [&toRemove](CanExtendBtnIsland* button) {
        if (std::find(toRemove.begin(), toRemove.end(), button) == toRemove.end()) {
            toRemove.push_back(button);
        }
    };
    for (const auto& ref : _allCanExtendBtnIslandList) {
        CanExtendBtnIsland* button = ref.get();
        if (button == nullptr || button->IslandOutletData() == nullptr) {
            continue;
        }
        const RowColData& beyond = *button->IslandOutletData()->CanExtendToIslandRowColData;
        if (GetIslandByRowAndColIndex(beyond.RowIndex, beyond.ColIndex) != nullptr) {
            markRemoved(button);
        }
    }

    const GameManager* hub = GameManager::instance(runtime());
    for (const IslandOutletDataRef& outlet : _allIslandOutletDataList) {
        const RowColData& beyond = *outlet->CanExtendToIslandRowColData;
        for (const auto& ref : _allCanExtendBtnIslandList) {
            CanExtendBtnIsland* button = ref.get();
            if (button != nullptr && button->IslandOutletData() != nullptr &&
                SameGridPosition(*button->IslandOutletData()->CanExtendToIslandRowColData,
                                 beyond)) {
                markRemoved(button);
            }
        }
        engine::GameObject* object = runtime().Instantiate(
            hub != nullptr ? hub->PrefabDatabase.CanExtendBtnIsland : nullptr);
        CanExtendBtnIsland* button =
            object != nullptr ? object->GetComponent<CanExtendBtnIsland>() : nullptr;
        if (button == nullptr) {
            continue;
        }
        button->init(outlet);
        object->transform().SetPosition(
            glm::vec3(static_cast<float>(IslandColCount * beyond.ColIndex), 0.0f,
                      -static_cast<float>(IslandRowCount * beyond.RowIndex)));
        _allCanExtendBtnIslandList.emplace_back(button);
    }

    for (CanExtendBtnIsland* button : toRemove) {
        std::erase_if(_allCanExtendBtnIslandList,
                      [button](const auto& ref) { return ref.get() == button; });
        runtime().Destroy(button->gameObject());
    }
    std::erase_if(_allCanExtendBtnIslandList, [](const auto& ref) { return !ref; });
    ShowAllCanExtendBtnIslandList();
}

void IslandManager::ShowAllCanExtendBtnIslandList() {
    for (const auto& ref : _allCanExtendBtnIslandList) {
        if (CanExtendBtnIsland* button = ref.get()) {
            button->Show();
        }
    }
}

void IslandManager::HideAllCanExtendBtnIslandList() {
    for (const auto& ref : _allCanExtendBtnIslandList) {
        if (CanExtendBtnIsland* button = ref.get()) {
            button->Hide();
        }
    }
}

}  // namespace skerry
