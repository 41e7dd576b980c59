#pragma once

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

class RectTransform;

// A visible part of the user interface, drawn in its RectTransform. With raycastTarget it can be
// hit by the pointer, and it hides what lies under it from the pointer.
//
// `color` is the graphic's own colour; widgets that show a state (a pressed button, a toggle's
// checkmark) multiply it by `stateTint` instead of overwriting it, so states never compound and
// game code may change `color` at any time. Draw with drawColor().
class Graphic : public Component {
public:
    glm::vec4 color{1.0f};
    bool raycastTarget = true;

    glm::vec4 stateTint() const { return stateTint_; }
    void SetStateTint(const glm::vec4& tint) { stateTint_ = tint; }
    glm::vec4 drawColor() const { return color * stateTint_; }

    RectTransform* rectTransform() const;

private:
    glm::vec4 stateTint_{1.0f};
};

}  // namespace engine
