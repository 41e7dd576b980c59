#pragma once

#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "engine/core/Component.h"

namespace engine {

// An image of the user interface showing a picture given by its resource path.
class Image : public Component {
public:
    const std::string& picture() const { return picture_; }
    void SetPicture(std::string resourcePath) { picture_ = std::move(resourcePath); }

    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};

private:
    std::string picture_;
};

}  // namespace engine
