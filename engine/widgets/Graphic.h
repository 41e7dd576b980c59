#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

// A visible part of the user interface, drawn in its RectTransform. With raycastTarget it can be
// hit by the pointer, and it hides what lies under it from the pointer.
class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    RectTransform* rectTransform() const;
};

}  // namespace engine
