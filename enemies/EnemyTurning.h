#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gfx/MeshRenderer.h"

namespace skerry {

class EnemyBase;

// An enemy's model turning toward where it walks, in drawn frames: a look the template adds
// only where something draws the match. Out of view it does not turn, and the model faces its
// way at once when it is seen again.
class EnemyTurning : public engine::Component {
public:
    // The model whose being seen decides; none: always turning.
    engine::Ref<engine::MeshRenderer> Model;

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    engine::Ref<EnemyBase> _enemy;
    bool _turnedInView = false;
};

}  // namespace skerry
