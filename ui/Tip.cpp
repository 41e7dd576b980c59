/*
 * Sizes a tip to its text and schedules its removal. init estimates the wrapped lines with
 * LinesFor, caps them, and turns them into a height with HeightFor.
 */
#include "ui/Tip.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/widgets/RectTransform.h"

namespace skerry {

// Two lines at size 20 give 2 * 20 + 2 * 16 = 72; fewer than one line counts as one.
float Tip::HeightFor(int lines, float fontSize) {
    return static_cast<float>(std::max(lines, 1)) * fontSize + 2.0f * kPadding;
}

int Tip::LinesFor(std::string_view text, float fontSize, float width) {
    const float letter = fontSize * 0.5f;
    int lines = 1;
    float x = 0.0f;       // the line so far
    float word = 0.0f;    // the letters since the last break
    bool spaced = false;  // a space stands before the word
    // At size 20 and width 100, "hello world" needs 50 + 10 + 50 = 110, so the second word starts
    // line two without its space. A piece wider than the whole line is not split and adds no
    // further lines.
    const auto place = [&](float piece) {
        const float gap = x > 0.0f && spaced ? letter : 0.0f;
        if (x > 0.0f && x + gap + piece > width) {
            ++lines;
            x = piece;
        } else {
            x += gap + piece;
        }
        spaced = false;
    };
    const auto endWord = [&] {
        if (word > 0.0f) {
            place(word);
            word = 0.0f;
        }
    };
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '\n') {
            endWord();
            ++lines;
            x = 0.0f;
            spaced = false;
        } else if (c == ' ') {
            endWord();
            spaced = true;
        } else if (byte < 0x80) {
            // Letters only add up here; endWord places them, hence the call after the loop for the
            // last word.
            word += letter;
        } else if ((byte & 0xC0) == 0xC0) {  // the first byte of a wide character
            // UTF-8 continuation bytes match no branch, so each wide character counts once.
            endWord();
            place(fontSize);
        }
    }
    endWord();
    return lines;
}

void Tip::init(const std::string& tipStr, float showSec) {
    if (Text_Tip) {
        Text_Tip->SetText(tipStr);
        if (auto* rect = GetComponent<engine::RectTransform>()) {
            const float inside = rect->sizeDelta.x - 2.0f * kPadding;
            const int lines = std::min(LinesFor(tipStr, Text_Tip->fontSize, inside), kMostLines);
            rect->sizeDelta.y = HeightFor(lines, Text_Tip->fontSize);
        }
    }
    // Runs even without a label, so the tip still goes away.
    runtime().Destroy(gameObject(), showSec);
}

}  // namespace skerry
