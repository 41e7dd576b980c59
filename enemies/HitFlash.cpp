/*
 * Flash puts the renderers at full tint and wakes the component; Update then fades the tint
 * linearly to plain white and sleeps again.
 */
#include "enemies/HitFlash.h"

#include <algorithm>

#include "engine/core/Runtime.h"

namespace skerry {

void HitFlash::Start() {
    // A Flash can come before Start; sleeping then would leave the renderers stuck at the flash
    // tint.
    if (!flashing()) {
        Sleep();
    }
}

void HitFlash::Flash() {
    remaining_ = kSeconds;
    Apply(1.0f);
    Wake();
}

void HitFlash::Update() {
    remaining_ -= runtime().time().unscaledDeltaTime();
    if (remaining_ <= 0.0f) {
        remaining_ = 0.0f;
        Apply(0.0f);
        Sleep();
        return;
    }
    Apply(remaining_ / kSeconds);
}

void HitFlash::Apply(float strength) {
    const glm::vec4 tint = glm::mix(glm::vec4(1.0f), kFlashTint, std::clamp(strength, 0.0f, 1.0f));
    for (const engine::Ref<engine::MeshRenderer>& ref : renderers) {
        if (engine::MeshRenderer* renderer = ref.get()) {
            renderer->tint = tint;
        }
    }
}

}  // namespace skerry
