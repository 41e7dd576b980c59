#pragma once

#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/widgets/TextLabel.h"

namespace skerry {

// One short message; removes itself after its display time. Its text wraps, and the tip is as
// tall as its lines, up to kMostLines (a longer text is cut).
class Tip : public engine::Component {
public:
    static constexpr float kWidth = 780.0f;
    static constexpr float kPadding = 16.0f;  // around the text
    static constexpr int kMostLines = 3;

    engine::Ref<engine::TextLabel> Text_Tip;

    void init(const std::string& tipStr, float showSec);

    // The tip's height for `lines` lines of its text.
    static float HeightFor(int lines, float fontSize);
    // How many lines `text` wraps to in `width` at `fontSize`, as the shipped font draws it: a
    // letter half as wide as it is high, a Chinese character as wide; lines break at spaces
    // and between Chinese characters.
    static int LinesFor(std::string_view text, float fontSize, float width);
};

}  // namespace skerry
