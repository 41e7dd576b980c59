#pragma once

#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// A text label of the user interface (UTF-8).
class TextLabel : public Component {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    float fontSize = 32.0f;

private:
    std::string text_;
};

}  // namespace engine
