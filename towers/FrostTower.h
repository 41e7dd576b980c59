#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "towers/TowerBase.h"

namespace skerry {

// Kind 6, the frost tower: ice balls that slow; it prefers enemies not slowed yet.
class FrostTower : public TowerBase {
public:
    engine::Ref<engine::GameObject> RotatePart;
    float RotateSpeed = kDefaultRotateSpeed;
    engine::Ref<engine::MeshFilter> Mesh_Tower_1_RotatePart;
    std::vector<engine::MeshRef> MeshList_Tower_1_RotatePart;  // entry 1: upgraded

    void UpdateTargetEnemy() override;
    void Refresh() override;

protected:
    void Start() override;
    void updateLogic(float dt) override;

private:
    SearchMemo _unslowed;
    using TowerBase::fire;
    void fire(EnemyBase* enemy, float distance, float bulletMoveTotalTime,
              const glm::vec3& hitPosition);
};

}  // namespace skerry
