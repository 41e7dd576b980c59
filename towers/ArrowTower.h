#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/gfx/LineRenderer.h"
#include "engine/gfx/Mesh.h"
#include "engine/gfx/MeshRenderer.h"
#include "towers/Bullets.h"
#include "towers/TowerBase.h"

namespace skerry {

// Kind 1, the arrow tower: loads an arrow, then shoots it on an arc at where the target will be.
class ArrowTower : public TowerBase {
public:
    // The scheduler key of the reload.
    static constexpr const char* kFillCall = "__FillBullet__";

    engine::Ref<engine::GameObject> RotatePart;
    float RotateSpeed = kDefaultRotateSpeed;
    engine::Ref<engine::GameObject> FillStartPos;
    engine::Ref<engine::LineRenderer> BowLine;  // point 1: the middle of the string
    engine::Ref<engine::GameObject> BowLinePos_L;
    engine::Ref<engine::GameObject> BowLinePos_R;
    engine::Ref<engine::GameObject> BowLinePos_Ready;
    engine::Ref<engine::GameObject> BowLinePos_Shot;
    engine::Ref<engine::MeshFilter> Mesh_Tower_1_Bottom;
    engine::Ref<engine::MeshFilter> Mesh_Tower_1_RotatePart;
    std::vector<engine::MeshRef> MeshList_Tower_1_Bottom;      // entry 1: upgraded
    std::vector<engine::MeshRef> MeshList_Tower_1_RotatePart;  // entry 1: upgraded

    Bullet_Tower_Arrow* LoadedArrow() const { return _bullet.get(); }
    void Refresh() override;
    // Draws the string back and schedules the next arrow.
    void FillBullet();
    // The reload: a new arrow lies on the string.
    void MakeLoadedArrow();

protected:
    void Start() override;
    void updateLogic(float dt) override;
    void OnDestroy() override;

private:
    using TowerBase::fire;  // overloaded, not hidden: the shot below runs the base step first
    void fire(EnemyBase* enemy, float distance, float bulletMoveTotalTime,
              const glm::vec3& hitPosition);

    engine::Ref<Bullet_Tower_Arrow> _bullet;
    float FillAnimSpeed = 0.0f;
    float _bulletReadyTimer = 0.0f;
};

}  // namespace skerry
