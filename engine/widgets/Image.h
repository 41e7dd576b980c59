#pragma once

#include <string>
#include <utility>

#include "engine/widgets/Graphic.h"

namespace engine {

// A picture given by its resource path (a PNG under the asset folder), tinted by `color`; with
// no picture, a plain rectangle of `color`.
class Image : public Graphic {
public:
    const std::string& picture() const { return picture_; }
    void SetPicture(std::string resourcePath) { picture_ = std::move(resourcePath); }

    bool preserveAspect = false;
    // Corner rounding in canvas units, for plain rectangles (panels, buttons, bars).
    float cornerRadius = 0.0f;

private:
    std::string picture_;
};

}  // namespace engine
