/*
 * Carries enemies from placement to removal and answers the searches for targets. Placed enemies
 * wait in their outlet's list, unknown to the queries, until the wave start sends them to the
 * door. When one reports that it has set off, it gets a rising list order and enters both the
 * active list and the grid, which must hold the same enemies. The wave counts as cleared once the
 * whole group has set off and the active list is empty. Ranged queries take candidates from the
 * grid, apply the exact distance test and use the list order to settle ties, since the grid visits
 * in no fixed order.
 */
#include "enemies/EnemyManager.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

#include "enemies/EnemyBase.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/math/Saturating.h"

namespace skerry {

namespace {

// Where an enemy stands.
glm::vec3 PositionOf(const EnemyBase& enemy) {
    return enemy.StandingPosition();
}

// Earlier in the list of active enemies.
bool Earlier(const EnemyBase& a, const EnemyBase& b) {
    return a.ListOrder() < b.ListOrder();
}

// The distance of an enemy in the queries, squared: from the centre brought down to height 0.
float SquaredQueryDistance(const glm::vec3& centre, const EnemyBase& enemy) {
    // The enemy's own height counts: one 3 units away on the ground and 1 unit up has a squared
    // distance of 10 and is out of a radius of 3. The true distance is never less than the ground
    // distance, so the grid cannot miss an enemy in range.
    const glm::vec3 d = PositionOf(enemy) - glm::vec3(centre.x, 0.0f, centre.z);
    return glm::dot(d, d);
}

bool InRange(const glm::vec3& centre, float radius, const EnemyBase& enemy) {
    // The sign is tested first because squaring would turn a radius of -3 into a valid reach of 3.
    return radius >= 0.0f && SquaredQueryDistance(centre, enemy) <= radius * radius;
}

bool Valid(const EnemyBase& enemy) {
    return !enemy.IsMustDie();
}

}  // namespace

std::vector<int> EnemyManager::SpecialTypes(int wave) {
    if (wave <= 10) {
        return {4};
    }
    if (wave <= 20) {
        return {4, 8};
    }
    if (wave <= 30) {
        return {4, 8, 12};
    }
    if (wave <= 40) {
        return {4, 8, 12, 16};
    }
    return {4, 8, 12, 16, 20};
}

// Multiples of 4 are left to the special types. Wave 6 gives 1, 2, 3, 5 and 6; from wave 19 on the
// list stays at the same 15 types.
std::vector<int> EnemyManager::OrdinaryTypes(int wave) {
    if (wave < 4) {
        return {1};
    }
    std::vector<int> types;
    for (int id = 1; id <= std::min(wave, 20); ++id) {
        if (id % 4 != 0) {
            types.push_back(id);
        }
    }
    return types;
}

std::optional<float> EnemyManager::StoredEvent(EventId eventId) const {
    return StoredEventNum ? StoredEventNum(eventId) : std::nullopt;
}

void EnemyManager::RemoveEvent(EventId eventId) {
    if (RemoveStoredEvent) {
        RemoveStoredEvent(eventId);
    }
}

void EnemyManager::GenerateAllWaitEnemy(int wave) {
    if (!Islands || !Config) {
        runtime().log().Error(
            "EnemyManager: no island manager or configuration; no enemies are placed");
        return;
    }
    const IslandManager& islands = *Islands;
    const int perOutlet = std::min(wave, kMaxEnemiesPerOutlet);
    const bool tenthWave = wave != 1 && wave % 10 == 0;
    const std::vector<int> special = SpecialTypes(wave);
    const std::vector<int> ordinary = OrdinaryTypes(wave);
    engine::Random& random = runtime().random();
    // Counted over the whole wave, not per outlet: wave 10 with 3 outlets asks for 30 enemies, of
    // which just the first is special.
    int specialsPlaced = 0;
    // The list may be rebuilt while enemies are placed: walk a copy.
    const std::vector<IslandOutletDataRef> outlets = islands.AllIslandOutletDataList();
    for (const IslandOutletDataRef& outlet : outlets) {
        const RowColData& square = *outlet->CanExtendToIslandRowColData;
        const glm::vec3 c =
            islands.GetIslandCenterWorldPositionByRowCol(square.RowIndex, square.ColIndex);
        // With 9 columns this is 4, so a square centred on x = 20 takes enemies from 16 to 24.
        const float halfX = static_cast<float>(islands.IslandColCount) * 0.5f - 0.5f;
        const float halfZ = static_cast<float>(islands.IslandRowCount) * 0.5f - 0.5f;
        const Area area{c.x - halfX, c.x + halfX, c.z - halfZ, c.z + halfZ};
        for (int i = 0; i < perOutlet; ++i) {
            int type = 1;
            if (tenthWave && specialsPlaced == 0) {
                // Counted before the row is looked up, so if the special type has no row, the wave
                // goes without one and does not try again.
                ++specialsPlaced;
                type = special[static_cast<std::size_t>(
                    random.Range(0, static_cast<int>(special.size())))];
            } else if (wave >= 4) {
                type = ordinary[static_cast<std::size_t>(
                    random.Range(0, static_cast<int>(ordinary.size())))];
            }
            const GameConfigDataEntity_Enemy* row = Config->GetEnemyConfigData(type);
            if (row == nullptr) {
                runtime().log().Error("EnemyManager: no enemy row for type " +
                                      std::to_string(type) + "; it is not placed");
                continue;
            }
            GenerateEnemy(area, *outlet, *row);
        }
    }
}

EnemyBase* EnemyManager::GenerateEnemy(const Area& area, IslandOutletData& outlet,
                                       const GameConfigDataEntity_Enemy& row) {
    engine::Random& random = runtime().random();
    // Drawn before the steps that can fail, so an enemy with a missing template uses up the same
    // two numbers here as one that is placed.
    const float x = random.Range(area.minX, area.maxX);
    const float z = random.Range(area.minZ, area.maxZ);
    const engine::TemplateRef source = runtime().resources().LoadTemplate(row.PrefabPath);
    if (!source) {
        runtime().log().Error("EnemyManager: no enemy template at \"" + row.PrefabPath +
                              "\" (enemy " + std::to_string(row.ID) + "); it is not placed");
        return nullptr;
    }
    engine::GameObject& object = runtime().Instantiate(*source);
    EnemyBase* enemy = object.GetComponent<EnemyBase>();
    if (enemy == nullptr) {
        runtime().log().Error("EnemyManager: the template \"" + row.PrefabPath +
                              "\" has no enemy; it is not placed");
        // Without this, the object just created would stay in the scene with nobody tracking it.
        runtime().Destroy(object);
        return nullptr;
    }
    enemy->Manager = this;
    enemy->init(&row);
    object.transform().SetPosition(glm::vec3(x, 0.0f, z));
    object.transform().LookAt(outlet.NodeWorldPosition);
    // From here the enemy only waits: it joins the active list and the grid in OnStartMove, so the
    // target queries do not return it yet.
    outlet.AllWaitStartEnemy.emplace_back(*enemy);
    return enemy;
}

void EnemyManager::DropWaiting(const std::vector<IslandOutletDataRef>& dropped) {
    for (const IslandOutletDataRef& outlet : dropped) {
        for (const auto& enemy : outlet->AllWaitStartEnemy) {
            if (EnemyBase* alive = enemy.get()) {
                runtime().Destroy(alive->gameObject());
            }
        }
    }
}

void EnemyManager::AllWaitEnemyStart() {
    // Must be false before anyone sets off; otherwise the death of the first enemy could empty the
    // active list and report the wave cleared while others still walk to their doors.
    _isAllWaitEnemyStart = false;
    _needCountWaitMovingEnemy = 0;
    _sentOff.clear();

    // The two halving events only need to be stored, and their values are not used; the bounty's
    // value becomes the coin bonus. They are read once here and removed only when the last enemy
    // has set off.
    const std::optional<float> halfHealth = StoredEvent(EventId::HalfHealthWave);
    const std::optional<float> halfSpeed = StoredEvent(EventId::HalfSpeedWave);
    const std::optional<float> extraCoin = StoredEvent(EventId::BountyWave);
    if (Islands) {
        const IslandManager& islands = *Islands;
        for (const IslandOutletDataRef& outlet : islands.AllIslandOutletDataList()) {
            const Island* island = outlet->OnIsland.get();
            if (island == nullptr) {
                continue;
            }
            std::vector<glm::vec3> path = islands.GetPathWorldPositionToUserHome(
                *island, outlet->NodeRowColData->RowIndex, outlet->NodeRowColData->ColIndex);
            const glm::vec3 door = outlet->NodeDoorWorldPosition;
            path.insert(path.begin(), door);

            std::vector<engine::Ref<EnemyBase>>& waiting = outlet->AllWaitStartEnemy;
            // Refs to enemies that are gone sort last with the largest distance, which keeps the
            // comparison consistent. Enemies at equal distance keep the order they were placed in.
            std::stable_sort(
                waiting.begin(), waiting.end(),
                [&door](const engine::Ref<EnemyBase>& a, const engine::Ref<EnemyBase>& b) {
                    const float da = a ? glm::distance(a->transform().position(), door)
                                       : std::numeric_limits<float>::max();
                    const float db = b ? glm::distance(b->transform().position(), door)
                                       : std::numeric_limits<float>::max();
                    return da < db;
                });
            float previousSpeed = 0.0f;
            float duration = 0.0f;
            for (const engine::Ref<EnemyBase>& ref : waiting) {
                EnemyBase* enemy = ref.get();
                if (enemy == nullptr) {
                    continue;
                }
                // OnStartMove takes this one off again, so the count must be complete before the
                // first enemy reports; reaching 0 early would end the one-wave events too soon.
                ++_needCountWaitMovingEnemy;
                if (halfHealth) {
                    // Takes half the maximum off the current health: an enemy at 100 of 100 drops
                    // to 50, one at 80 of 100 to 30.
                    enemy->SetHp(enemy->Hp() - 0.5f * enemy->HPMax());
                }
                if (halfSpeed) {
                    enemy->SetEventMoveSpeed(0.5f);
                }
                if (extraCoin) {
                    enemy->SetEventCoinDrop(engine::ClampToInt<int>(*extraCoin));
                }
                // The gap is the time the enemy ahead needs for 1.5 units at its own speed. With
                // speeds 2 and 3 in front, the first three durations are 0.6, 0.6 + 0.75 = 1.35
                // and 1.35 + 0.5 = 1.85. If the one ahead has no speed, the duration falls back to
                // 0.6.
                duration = previousSpeed > 0.0f ? duration + 1.5f / previousSpeed : 0.6f;
                enemy->StartWaitMove(door, duration, path);
                _sentOff.emplace_back(*enemy);
                // Read after the event speed is set, so a halved wave gets gaps twice as long.
                previousSpeed = enemy->MoveSpeedAfterEvent();
            }
            // Emptied so that the next wave start does not send the same enemies again; _sentOff
            // still refers to them.
            waiting.clear();
        }
    }
    if (_needCountWaitMovingEnemy == 0) {
        // Nobody waited anywhere: the wave is over as soon as it starts. The one-wave events
        // stay for the next wave that has enemies.
        _isAllWaitEnemyStart = true;
        OnWaveCleared.Invoke();
    }
}

void EnemyManager::OnStartMove(EnemyBase& enemy) {
    if (enemy._listOrder != 0) {
        _grid.Moved(enemy);  // set off again: it is listed once, where it stands now
        return;
    }
    // Orders start at 1, which leaves 0 to mean "not set off yet"; the check above and
    // EnemiesWalkingToDoors rely on that. Appending with a rising order keeps the active list
    // sorted by it.
    enemy._listOrder = _nextListOrder++;
    _allEnemiesList.push_back(&enemy);
    _grid.Add(enemy);
    --_needCountWaitMovingEnemy;
    if (_needCountWaitMovingEnemy <= 0) {
        OnAllWaitEnemiesStarted();
    }
}

void EnemyManager::OnAllWaitEnemiesStarted() {
    _isAllWaitEnemyStart = true;
    CancelInvoke(kAllWaitEnemyStartCall);
    RemoveEvent(EventId::HalfHealthWave);
    RemoveEvent(EventId::HalfSpeedWave);
    RemoveEvent(EventId::BountyWave);
}

void EnemyManager::OnEnemyMoved(EnemyBase& enemy) {
    _grid.Moved(enemy);
}

// A change of health, pending damage or slow does not move the enemy, so without this mark a
// caller of LatestChangeNear would keep an outdated target.
void EnemyManager::OnEnemyChanged(const EnemyBase& enemy) {
    _grid.Touch(enemy);
}

void EnemyManager::OnDestroyEnemy(EnemyBase& enemy) {
    _grid.Remove(enemy);
    const auto found = std::find(_allEnemiesList.begin(), _allEnemiesList.end(), &enemy);
    // An enemy that never set off, or is reported twice, ends here and cannot signal a cleared
    // wave.
    if (found == _allEnemiesList.end()) {
        return;
    }
    // Erasing shifts the later entries instead of swapping in the last, because the list must stay
    // in list order.
    _allEnemiesList.erase(found);
    if (_allEnemiesList.empty() && _isAllWaitEnemyStart) {
        // Signalled last, when the list and the grid no longer hold the enemy, so listeners see
        // the finished state and may start the next wave.
        OnWaveCleared.Invoke();
    }
}

std::vector<EnemyBase*> EnemyManager::EnemiesWalkingToDoors() const {
    std::vector<EnemyBase*> walking;
    for (const engine::Ref<EnemyBase>& ref : _sentOff) {
        if (EnemyBase* enemy = ref.get(); enemy != nullptr && enemy->_listOrder == 0) {
            walking.push_back(enemy);
        }
    }
    return walking;
}

void EnemyManager::OnDestroy() {
    CancelInvoke();
    // Clear writes to the enemies still in the grid, so they must be alive at this point.
    // Afterwards a late move or removal finds them unfiled and does nothing.
    _grid.Clear();
}

// The queries visit the enemies the grid finds near the centre and keep the scan's answer: the
// tests are the same, and a tie goes to the earliest in the list (the smallest list order).
template <class Keep>
EnemyBase* EnemyManager::ClosestToHome(const glm::vec3& centre, float radius, Keep keep) const {
    ++_queries;
    EnemyBase* best = nullptr;
    int bestDistance = std::numeric_limits<int>::max();
    _grid.ForEachNear(centre, radius, [&](EnemyBase& enemy) {
        // The range first: most enemies are out of it, and the others need their fields read.
        if (!InRange(centre, radius, enemy) || !Valid(enemy) || !keep(enemy)) {
            return;
        }
        const int distance = enemy.DistanceToUserHome();
        // The grid's order is arbitrary, so ties need the list order: if the enemy with order 7 is
        // visited first and order 3 has the same distance, order 3 replaces it.
        if (distance < bestDistance ||
            (distance == bestDistance && best != nullptr && Earlier(enemy, *best))) {
            best = &enemy;
            bestDistance = distance;
        }
    });
    return best;
}

EnemyBase* EnemyManager::GetClosestToUserHomeEnemy() const {
    EnemyBase* best = nullptr;
    int bestDistance = std::numeric_limits<int>::max();
    for (EnemyBase* enemy : _allEnemiesList) {
        // The list is already in order, so a strict comparison is enough to keep the earliest on a
        // tie. This search has no range, does not use the grid and is not counted in _queries.
        if (Valid(*enemy) && enemy->DistanceToUserHome() < bestDistance) {
            best = enemy;
            bestDistance = enemy->DistanceToUserHome();
        }
    }
    return best;
}

EnemyBase* EnemyManager::GetClosestToUserHomeEnemy(const glm::vec3& centre, float radius) const {
    return ClosestToHome(centre, radius, [](const EnemyBase&) { return true; });
}

EnemyBase* EnemyManager::GetClosestToUserHomeEnemyButNotSlowMove(const glm::vec3& centre,
                                                                 float radius) const {
    // Slowed enemies are left out entirely, with no fallback: if everyone in range is slowed, the
    // result is null.
    return ClosestToHome(centre, radius,
                         [](const EnemyBase& enemy) { return !enemy.IsSlowMoving(); });
}

EnemyBase* EnemyManager::GetClosestToThisTowerEnemy(const glm::vec3& centre, float radius) const {
    ++_queries;
    EnemyBase* best = nullptr;
    float bestDistance = std::numeric_limits<float>::infinity();
    _grid.ForEachNear(centre, radius, [&](EnemyBase& enemy) {
        // Computed once for both the range test and the comparison. Squared values order the same
        // way as distances, so no root is needed.
        const float distance = SquaredQueryDistance(centre, enemy);
        if (!(radius >= 0.0f && distance <= radius * radius) || !Valid(enemy)) {
            return;
        }
        if (distance < bestDistance ||
            (distance == bestDistance && best != nullptr && Earlier(enemy, *best))) {
            best = &enemy;
            bestDistance = distance;
        }
    });
    return best;
}

EnemyBase* EnemyManager::GetAnyOneEnemy(const glm::vec3& centre, float radius) const {
    ++_queries;
    EnemyBase* first = nullptr;
    _grid.ForEachNear(centre, radius, [&](EnemyBase& enemy) {
        // The cheap order test comes first and skips enemies that could not win anyway. The result
        // is the earliest valid enemy in range, not whichever the grid visits first.
        if ((first == nullptr || Earlier(enemy, *first)) && InRange(centre, radius, enemy) &&
            Valid(enemy)) {
            first = &enemy;
        }
    });
    return first;
}

std::vector<EnemyBase*> EnemyManager::GetRadiusEnemies(const glm::vec3& centre,
                                                       float radius) const {
    ++_queries;
    std::vector<EnemyBase*> found;
    _grid.ForEachNear(centre, radius, [&](EnemyBase& enemy) {
        if (InRange(centre, radius, enemy)) {
            found.push_back(&enemy);
        }
    });
    // Bucket order changes as enemies come and go, so sorting is what makes the result repeatable.
    // The vector is the caller's own, so enemies may leave the grid while it is walked, but its
    // pointers last only as long as the enemies do.
    std::sort(found.begin(), found.end(),
              [](const EnemyBase* a, const EnemyBase* b) { return Earlier(*a, *b); });
    return found;
}

}  // namespace skerry
