// Wrapping text in a box: at spaces, and between Chinese characters, which have none; and
// cutting it where the box ends.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/AssetFiles.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/widgets/TextLabel.h"
#include "engine/widgets/ui/FontAtlas.h"

namespace engine {
namespace {

class FontWrapTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        Log log;
        Resources resources(log);
        const auto file = FindAssetFile(resources, kDefaultFont);
        ASSERT_TRUE(file.has_value());
        atlas_ = std::make_unique<FontAtlas>();
        std::string error;
        ASSERT_TRUE(atlas_->LoadFile(*file, error)) << error;
    }
    static void TearDownTestSuite() { atlas_.reset(); }

    // The lines a wrapped layout made, as text: its glyphs grouped by their line.
    static std::vector<std::u32string> Lines(const TextLayout& layout) {
        std::vector<std::u32string> lines(layout.lines.size());
        for (const PlacedGlyph& glyph : layout.glyphs) {
            for (std::size_t i = 0; i < layout.lines.size(); ++i) {
                const Rect& line = layout.lines[i];
                if (glyph.quad.center().y >= line.y &&
                    glyph.quad.center().y < line.y + line.height) {
                    lines[i] += glyph.codepoint;
                }
            }
        }
        return lines;
    }

    static std::unique_ptr<FontAtlas> atlas_;
};

std::unique_ptr<FontAtlas> FontWrapTest::atlas_;

TEST_F(FontWrapTest, ChineseBreaksBetweenCharactersWithinTheBox) {
    const std::string text = "所有已建造的塔射程 +2。";
    const Rect box{0.0f, 0.0f, 150.0f, 400.0f};  // five characters of 30 at most
    const TextLayout layout =
        atlas_->Layout(text, 30.0f, box, TextAlignment::UpperLeft, 1.0f, true);
    ASSERT_GE(layout.lines.size(), 3u);
    std::u32string joined;
    for (std::size_t i = 0; i < layout.lines.size(); ++i) {
        EXPECT_LE(layout.lines[i].width, box.width + 1e-3f) << "line " << i;
    }
    for (const std::u32string& line : Lines(layout)) {
        ASSERT_FALSE(line.empty());
        EXPECT_NE(line.front(), U'。') << "a closing mark never starts a line";
        joined += line;
    }
    EXPECT_EQ(joined, U"所有已建造的塔射程+2。") << "every character kept, the space dropped";
    EXPECT_EQ(Lines(layout).front(), U"所有已建造");
}

TEST_F(FontWrapTest, AClosingMarkStaysWithTheCharacterBeforeIt) {
    // Exactly four characters fit: "下一波海" then "怪来了！" would be fine, but "下一波海怪" and
    // "来了" with "！" are not, so the mark is checked where a break falls before it.
    const float size = 30.0f;
    const float four = atlas_->Measure("海怪来了", size).x;
    const TextLayout layout = atlas_->Layout("海怪来！了", size, Rect{0.0f, 0.0f, four, 200.0f},
                                             TextAlignment::UpperLeft, 1.0f, true);
    const auto lines = Lines(layout);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], U"海怪来！");
    EXPECT_EQ(lines[1], U"了");
    const TextLayout tight =
        atlas_->Layout("海怪来！了", size, Rect{0.0f, 0.0f, four - 1.0f, 200.0f},
                       TextAlignment::UpperLeft, 1.0f, true);
    const auto tightLines = Lines(tight);
    ASSERT_EQ(tightLines.size(), 2u);
    EXPECT_EQ(tightLines[0], U"海怪") << "来 goes down with its mark";
    EXPECT_EQ(tightLines[1], U"来！了");
}

TEST_F(FontWrapTest, EnglishStillBreaksAtSpacesOnly) {
    const TextLayout layout =
        atlas_->Layout("Arrow Towers deal +3 damage per arrow.", 30.0f,
                       Rect{0.0f, 0.0f, 300.0f, 400.0f}, TextAlignment::UpperLeft, 1.0f, true);
    for (const std::u32string& line : Lines(layout)) {
        EXPECT_NE(line.back(), U' ');
    }
    // Each line is whole words: the words, in order, fill the lines exactly.
    const std::vector<std::u32string> words = {U"Arrow",  U"Towers", U"deal",  U"+3",
                                               U"damage", U"per",    U"arrow."};
    const auto lines = Lines(layout);
    ASSERT_GE(lines.size(), 2u);
    std::size_t word = 0;
    for (const std::u32string& line : lines) {
        std::u32string filled;
        while (word < words.size() && filled.size() < line.size()) {
            filled += words[word++];
        }
        EXPECT_EQ(filled, line) << "a word was cut";
    }
    EXPECT_EQ(word, words.size());
    EXPECT_FALSE(CanBreakBetween(U'a', U'b'));
    EXPECT_FALSE(CanBreakBetween(U'a', U' '));
    EXPECT_TRUE(CanBreakBetween(U'塔', U'射'));
    EXPECT_TRUE(CanBreakBetween(U'塔', U'+'));
    EXPECT_FALSE(CanBreakBetween(U'塔', U'。'));
    EXPECT_FALSE(CanBreakBetween(U'（', U'替'));
}

// A text that does not fit its box is cut where the box ends, with "…"; one that fits is laid
// out as it is. Sizes of 30: a letter is 15 wide, a Chinese character and "…" 30, a line 30 high.
TEST_F(FontWrapTest, TextCutToItsBoxEndsInAnEllipsis) {
    struct Case {
        const char* what;
        const char* text;
        Rect box;
        bool wrap;
        float lineSpacing;
        std::vector<std::u32string> lines;  // as Lines() reads them: spaces draw nothing
    };
    const Case cases[] = {
        {"two lines fit",
         "Arrow Towers deal +3 damage per arrow.",
         Rect{0, 0, 300, 60},
         true,
         1.0f,
         {U"ArrowTowersdeal+3", U"damageperarrow."}},
        {"one line of two",
         "Arrow Towers deal +3 damage per arrow.",
         Rect{0, 0, 300, 59},
         true,
         1.0f,
         {U"ArrowTowersdeal\u2026"}},
        {"spaced lines",
         "Arrow Towers deal +3 damage per arrow.",
         Rect{0, 0, 300, 64},
         true,
         1.15f,
         {U"ArrowTowersdeal\u2026"}},
        {"spaced lines that fit",
         "Arrow Towers deal +3 damage per arrow.",
         Rect{0, 0, 300, 65},
         true,
         1.15f,
         {U"ArrowTowersdeal+3", U"damageperarrow."}},
        {"a line too wide",
         "High-Explosive Shells",
         Rect{0, 0, 200, 40},
         false,
         1.0f,
         {U"High-Explos\u2026"}},
        {"Chinese",
         "所有已建造的塔射程 +2。",
         Rect{0, 0, 150, 60},
         true,
         1.0f,
         {U"所有已建造", U"的塔射程\u2026"}},
        {"a box lower than a line", "Bounty", Rect{0, 0, 200, 10}, true, 1.0f, {U"Bounty"}},
        {"a line of its own",
         "Gain 5 coins\nat once.",
         Rect{0, 0, 300, 30},
         false,
         1.0f,
         {U"Gain5coins\u2026"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const TextLayout cut = atlas_->Layout(c.text, 30.0f, c.box, TextAlignment::UpperLeft,
                                              c.lineSpacing, c.wrap, true);
        EXPECT_EQ(Lines(cut), c.lines);
        for (const Rect& line : cut.lines) {
            EXPECT_LE(line.width, c.box.width + 1e-3f);
        }
        const float bottom = cut.bounds.y + cut.bounds.height;
        if (c.lines.size() > 1) {
            EXPECT_LE(bottom, c.box.y + c.box.height + 1e-3f);
        }
    }
    // Without the ellipsis the same text overflows its box whole.
    const TextLayout whole =
        atlas_->Layout("Arrow Towers deal +3 damage per arrow.", 30.0f, Rect{0, 0, 300, 59},
                       TextAlignment::UpperLeft, 1.0f, true);
    EXPECT_EQ(Lines(whole),
              (std::vector<std::u32string>{U"ArrowTowersdeal+3", U"damageperarrow."}));
}

}  // namespace
}  // namespace engine
