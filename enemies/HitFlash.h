#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/gfx/MeshRenderer.h"

namespace skerry {

// A short white flash of an enemy's model when it is hurt: cosmetic, on real time. It sleeps
// between flashes, so an enemy that is not being hit costs nothing per frame.
class HitFlash : public engine::Component {
public:
    static constexpr float kSeconds = 0.12f;
    static constexpr glm::vec4 kFlashTint{2.2f, 2.2f, 2.2f, 1.0f};

    std::vector<engine::Ref<engine::MeshRenderer>> renderers;

    void Flash();
    bool flashing() const { return remaining_ > 0.0f; }

protected:
    void Start() override;
    void Update() override;

private:
    void Apply(float strength);

    float remaining_ = 0.0f;
};

}  // namespace skerry
