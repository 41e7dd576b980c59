#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace skerry::towerparts {

// Small helpers the tower kinds share for the parts of their models.
inline bool Shown(const engine::Component* part) {
    return part != nullptr && part->gameObject().activeSelf();
}

inline void Show(engine::Component* part, bool shown) {
    if (part != nullptr && part->gameObject().activeSelf() != shown) {
        part->gameObject().SetActive(shown);
    }
}

inline glm::vec3 LocalPosition(const engine::Ref<engine::GameObject>& point) {
    return point ? point->transform().localPosition : glm::vec3(0.0f);
}

}  // namespace skerry::towerparts
