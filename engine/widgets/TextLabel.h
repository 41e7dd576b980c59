#pragma once

#include <string>
#include <utility>

#include <glm/glm.hpp>

#include "engine/widgets/Graphic.h"

namespace engine {

enum class TextAlignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

inline constexpr const char* kDefaultFont = "Fonts/DotGothic16-Regular.ttf";

// A text label (UTF-8; "\n" breaks lines), drawn in its rectangle with the font at `font` (a
// resource path under the asset folder). An outline or a drop shadow keeps it readable over the
// 3D scene.
class TextLabel : public Graphic {
public:
    const std::string& text() const { return text_; }
    void SetText(std::string text) { text_ = std::move(text); }

    std::string font = kDefaultFont;
    float fontSize = 36.0f;  // canvas units
    TextAlignment alignment = TextAlignment::MiddleCenter;
    float lineSpacing = 1.0f;
    bool wordWrap = false;  // break lines at spaces to fit the rectangle's width
    // Text that does not fit the rectangle is cut: the lines below its bottom are left out, and
    // the last line shown (or a line wider than the rectangle) ends in "…" where it is cut. The
    // text itself stays whole; only the drawing is shortened.
    bool ellipsis = false;
    glm::vec4 outlineColor{0.0f, 0.0f, 0.0f, 0.85f};
    float outlineWidth = 0.0f;  // canvas units; 0 draws none
    glm::vec4 shadowColor{0.0f, 0.0f, 0.0f, 0.5f};
    glm::vec2 shadowOffset{0.0f};  // canvas units, y down; zero draws none

private:
    std::string text_;
};

}  // namespace engine
